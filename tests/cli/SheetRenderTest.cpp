// varira-render with a sheet: its size, placement, marks and report, and the refusals of bad
// sheet values from the command line and the scene file.
#include "formats/BmpFile.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// The sphere scene over an 8 × 6 picture in which no pixel is black, so black pixels are marks.
class SheetRenderTest : public RendererFixture {
protected:
  SheetRenderTest() : RendererFixture("varira-sheet-") {}

  // The scene with these keys added to its drawing block.
  fs::path Scene(const std::string& drawingKeys) {
    const std::string text = R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
   {"name": "mirror", "kind": "sphere", "center": [0,0,1], "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 10)" +
                             drawingKeys + "}}";
    return Write("scene.json", text);
  }

  // varira-render with these arguments, drawing into Out().
  RunResult Run(const std::string& args) { return RendererFixture::Run(args + " -o " + Out().string()); }
  fs::path Out() const { return Dir / "out.bmp"; }

  static int CountBlack(const Bitmap& image) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) n += image.Pixel(x, y) == clBlack;
    return n;
  }
};

TEST_F(SheetRenderTest, A4At300DpiIsTheSheetWithMarksAndTheReport) {
  const RunResult r = Run(Scene("").string() + " --sheet A4 --dpi 300");
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto report = nlohmann::json::parse(r.Out);
  EXPECT_EQ(report["out_width"], 2480);
  EXPECT_EQ(report["out_height"], 3508);
  EXPECT_EQ(report["sheet"]["width_cm"], 21.0);
  EXPECT_EQ(report["sheet"]["height_cm"], 29.7);
  // The footprint (radius 1 around the paper's origin) lies wholly on the sheet.
  const double u = report["sheet"]["origin_u"], v = report["sheet"]["origin_v"];
  EXPECT_LE(u, -1);
  EXPECT_GE(u + 21, 1);
  EXPECT_LE(v, -1);
  EXPECT_GE(v + 29.7, 1);
  EXPECT_EQ(report["footprint"]["center_u"], 0.0);
  EXPECT_EQ(report["footprint"]["center_v"], 0.0);
  const double coverage = report["coverage"];
  EXPECT_GT(coverage, 0);
  EXPECT_LE(coverage, 1);
  const Bitmap out = LoadBmpFile(Out().string());
  EXPECT_EQ(out.Width(), 2480);
  EXPECT_EQ(out.Height(), 3508);
  EXPECT_NEAR(out.DotsPerInch, 300, 0.02);
  EXPECT_GT(CountBlack(out), 1000);  // marks are on by default with a sheet
}

// The drawing block's keys: a sheet of its own size at a given corner, without marks; the
// command line overrides them.
TEST_F(SheetRenderTest, SceneKeysAndTheirOverrides) {
  const fs::path scene = Scene(R"(, "sheet": [10, 8], "sheet_origin": [-5, -6.5], "marks": false)");
  RunResult r = Run(scene.string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  auto report = nlohmann::json::parse(r.Out);
  EXPECT_EQ(
      report["sheet"],
      nlohmann::json::parse(R"({"width_cm": 10.0, "height_cm": 8.0, "origin_u": -5.0, "origin_v": -6.5})"));
  EXPECT_EQ(report["out_width"], 39);  // 10 / 2.54 · 10 = 39.4
  EXPECT_EQ(report["out_height"], 31);
  EXPECT_EQ(CountBlack(LoadBmpFile(Out().string())), 0);

  r = Run(scene.string() + " --sheet A4-landscape --sheet-origin 1.5,-2 --marks true");
  ASSERT_EQ(r.Code, 0) << r.Err;
  report = nlohmann::json::parse(r.Out);
  EXPECT_EQ(
      report["sheet"],
      nlohmann::json::parse(R"({"width_cm": 29.7, "height_cm": 21.0, "origin_u": 1.5, "origin_v": -2.0})"));
  EXPECT_GT(CountBlack(LoadBmpFile(Out().string())), 0);
}

// Without a sheet the report has no sheet keys and the marks are off, unless asked for.
TEST_F(SheetRenderTest, WholeDrawingHasNoSheet) {
  RunResult r = Run(Scene("").string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  auto report = nlohmann::json::parse(r.Out);
  EXPECT_FALSE(report.contains("sheet"));
  EXPECT_FALSE(report.contains("coverage"));
  EXPECT_EQ(CountBlack(LoadBmpFile(Out().string())), 0);
  r = Run(Scene(R"(, "marks": true)").string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  EXPECT_GT(CountBlack(LoadBmpFile(Out().string())), 0);
}

TEST_F(SheetRenderTest, BadSheetValuesGiveExitCodeTwoAndNoFile) {
  const std::string size = "Breite und Höhe des Blatts müssen größer als 0 und höchstens 500 cm sein.";
  struct Case {
    std::string keys;  // added to the drawing block
    std::string args;  // added to the command line
    std::string message;
  };
  const Case cases[] = {
      {"", "--sheet A5",
       "--sheet: „A5“ ist kein Format (A4, A4-landscape, A3, A3-landscape, Letter, "
       "Letter-landscape oder BREITExHÖHE in cm)"},
      {"", "--sheet 0x10", "--sheet: " + size},
      {"", "--sheet 10x500.5", "--sheet: " + size},
      {"", "--sheet 10x", "--sheet: „10x“ ist kein Format"},
      {"", "--sheet-origin 1", "--sheet-origin: „1“ sind nicht zwei Zahlen U,V in cm"},
      {"", "--sheet-origin 1,nan", "--sheet-origin: „1,nan“ sind nicht zwei Zahlen U,V in cm"},
      {"", "--sheet-origin 1,1e999", "--sheet-origin: „1,1e999“ sind nicht zwei Zahlen U,V in cm"},
      {"", "--marks ja", "--marks: „ja“: true oder false erwartet"},
      {R"(, "sheet": "B5")", "", "drawing.sheet: unbekanntes Format „B5“ (A4, A4-landscape"},
      {R"(, "sheet": [21, -1])", "", "drawing.sheet: " + size},
      {R"(, "sheet": [501, 10])", "", "drawing.sheet: " + size},
      {R"(, "sheet": [21])", "", "drawing.sheet: ein Format oder zwei Zahlen [Breite, Höhe] in cm erwartet"},
      {R"(, "sheet_origin": [1])", "", "drawing.sheet_origin: zwei Zahlen [u, v] in cm erwartet"},
      {R"(, "sheet_origin": [1, "a"])", "", "drawing.sheet_origin: eine Zahl erwartet"},
      {R"(, "marks": 1)", "", "drawing.marks: true oder false erwartet"},
      {R"(, "sheet": "A4", "sheet_origin": [1e30, 0])", "",
       "Das Blatt liegt zu weit vom Nullpunkt des Papiers entfernt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args);
    fs::remove(Out());
    const RunResult r = Run(Scene(c.keys).string() + " " + c.args);
    EXPECT_EQ(r.Code, 2) << r.Err;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(Out()));
  }
}

// A mirror the camera's central ray misses leaves the picture no place on it, and a resolution
// too low leaves it less than a pixel: either is refused with its cause, before any file is made.
TEST_F(SheetRenderTest, APictureThatCannotBeDrawnGivesExitCodeTwoAndNoFile) {
  const std::string notFitted =
      "varira-render: Das Bild passt nicht auf den Spiegel: Der Mittelstrahl der Kamera verfehlt ihn.\n";
  const std::string belowPixel =
      "varira-render: Das Bild bedeckt in der Zeichnung weniger als ein Pixel: Die Auflösung ist zu klein.\n";
  struct Case {
    std::string keys, args, err;
    bool sideways;  // the mirror 1.5 to the side of the central ray
  };
  const Case cases[] = {
      {R"(, "sheet": "A4")", "", notFitted, true},
      {"", "", notFitted, true},
      {R"(, "sheet": "A4")", "--dpi 0.0001", belowPixel, false},
      {"", "--dpi 0.0001", belowPixel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args + (c.sideways ? " sideways" : ""));
    fs::remove(Out());
    std::string text = ReadAll(Scene(c.keys));
    if (c.sideways) text.replace(text.find("[0,0,1]"), 7, "[1.5,0,1]");
    const RunResult r = Run(Write("scene.json", text).string() + " " + c.args);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Err, c.err);
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(fs::exists(Out()));
  }
}

}  // namespace
