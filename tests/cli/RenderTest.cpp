// The batch renderer as a user runs it: scene files in, a BMP and a report out, exit codes.
#include "anamorphosis/EyeView.h"
#include "cli/Interrupt.h"
#include "cli/Render.h"
#include "formats/BmpFile.h"
#include "formats/PictureFile.h"
#include "formats/PngFile.h"
#include "platform/Errors.h"
#include "platform/Real.h"
#include "support/PdfInspect.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Checks the renderer from the outside: a test writes a scene into the fixture's folder, runs the
// renderer with a command line, and compares exit code, report, error text and the files left
// behind. Good runs are read back through the format loaders or the PDF inspector, so the report
// and the written file are checked against each other. Failed runs must give code 2 and leave no
// drawing. The interrupt test differs: it calls the render function directly, because the signal
// and the progress hook belong to the test's own process.
class RenderTest : public RendererFixture {
protected:
  RenderTest() : RendererFixture("varira-render-") {}
};

// The common good scene, with an 8 × 6 picture and only 10 dots per inch, so a run stays small.
// Tests rely on its details: the name picture.bmp is replaced in one of them, and options override
// its painter and resolution in others.
const char* const SphereScene = R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
   {"name": "mirror", "kind": "sphere", "center": [0,0,1], "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 10}})";
}  // namespace

TEST_F(RenderTest, ValidSceneGivesReportAndPicture) {
  const fs::path scene = Write("scene.json", SphereScene);
  const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto report = nlohmann::json::parse(r.Out);
  EXPECT_EQ(report["picture"]["width"], 8);
  EXPECT_EQ(report["picture"]["height"], 6);
  const Bitmap out = LoadBmpFile((Dir / "out.bmp").string());
  EXPECT_EQ(out.Width(), report["out_width"].get<int>());
  EXPECT_EQ(out.Height(), report["out_height"].get<int>());
  EXPECT_GT(out.Width(), 0);
  // A BMP stores its resolution as whole pixels per metre, so 10 DPI does not come back exactly:
  // 393.7 is stored as 394, which reads as 10.008. The rounding can shift the value by up to
  // 0.0127 DPI, hence the tolerance.
  EXPECT_NEAR(out.DotsPerInch, 10, 0.02);
  EXPECT_GT(report["lattice_hits"].get<int>(), 0);
  // The lattice points are the corners of the picture's cells, so 8 × 6 cells have at most 9 × 7 =
  // 63 of them.
  EXPECT_LE(report["lattice_hits"].get<int>(), 9 * 7);
  EXPECT_DOUBLE_EQ(report["width_cm"].get<double>(),
                   report["max_u"].get<double>() - report["min_u"].get<double>());
  // The scale is pixels per centimetre: 10 DPI divided by 2.54 is about 3.937. The expected value
  // goes through Real and back to double so that it is rounded the same way as the reported one.
  EXPECT_DOUBLE_EQ(report["scale"].get<double>(), double((long double)Real(10 * 0.3937007874015748L)));
  // Rays past the sphere's rim miss the paper: some cells are left out, never more than all 8 x 6.
  EXPECT_GT(report["cells_left_out"].get<int>(), 0);
  EXPECT_LE(report["cells_left_out"].get<int>(), 8 * 6);
}

TEST_F(RenderTest, OptionsOverrideTheDrawingBlock) {
  const fs::path scene = Write("scene.json", SphereScene);
  const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string() + " --painter Punkt --dpi 20");
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto report = nlohmann::json::parse(r.Out);
  // The scene says 10 DPI, so a scale of about 7.874 instead of 3.937 shows that the option won.
  EXPECT_DOUBLE_EQ(report["scale"].get<double>(), double((long double)Real(20 * 0.3937007874015748L)));
  EXPECT_NEAR(LoadBmpFile((Dir / "out.bmp").string()).DotsPerInch, 20, 0.03);
}

TEST_F(RenderTest, BadInputGivesExitCodeTwoAndNoFile) {
  // The name ends in .bmp but the bytes begin like a PNG file. The message expected below speaks
  // of a PNG file, so the content decides how a picture is read, not its extension.
  Write("notabmp.bmp", "\x89PNG\r\n\x1a\n not a bitmap at all");
  {
    // One pixel wider than the 1000 that the refusal names, so this picture sits just past the
    // limit.
    Bitmap wide(1001, 1);
    SaveBmpFile(wide, (Dir / "wide.bmp").string());
  }
  // Only the object list, without the outer braces: each case adds them together with its own
  // anamorphosis block, so that one thing is wrong at a time.
  const std::string objects = R"("objects": [
     {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
     {"name": "ball", "kind": "sphere", "center": [0,0,1]},
     {"name": "paper", "kind": "plane"}])";
  struct Case {
    const char* name;
    std::string scene;
    std::string args;
    const char* message;  // a part of the message
  };
  // The two oversized radii fail at different stages. 1e400 does not fit a double, so the JSON
  // parser already refuses it; 1e300 does fit, passes the parser and is refused by the scene's own
  // range check.
  const Case cases[] = {
      {"malformed JSON", "{\"objects\": [", "", "kein gültiges JSON"},
      {"unknown key", "{" + objects + R"(, "extra": 1})", "", "unbekannter Schlüssel „extra“"},
      {"unknown kind", R"({"objects": [{"name": "x", "kind": "torus"}], "anamorphosis": {}})", "",
       "unbekannte Art „torus“"},
      {"unknown object key",
       R"({"objects": [{"name": "x", "kind": "sphere", "colour": 1}], "anamorphosis": {}})", "",
       "unbekannter Schlüssel „colour“"},
      {"missing camera", "{" + objects + R"(, "anamorphosis": {"paper": "paper", "picture": "picture.bmp"}})",
       "", "Keine Kamera gewählt!"},
      {"missing paper", "{" + objects + R"(, "anamorphosis": {"camera": "eye", "picture": "picture.bmp"}})",
       "", "Keine Papier gewählt!"},
      {"camera is no camera",
       "{" + objects + R"(, "anamorphosis": {"camera": "ball", "paper": "paper", "picture": "picture.bmp"}})",
       "", "Als Kamera eignet sich nur eine Kamera."},
      {"undefined name",
       "{" + objects + R"(, "anamorphosis": {"camera": "eye", "paper": "sheet", "picture": "picture.bmp"}})",
       "", "kein Objekt heißt „sheet“"},
      {"missing picture file",
       "{" + objects + R"(, "anamorphosis": {"camera": "eye", "paper": "paper", "picture": "gone.bmp"}})", "",
       "gone.bmp"},
      {"picture not a BMP",
       "{" + objects + R"(, "anamorphosis": {"camera": "eye", "paper": "paper", "picture": "notabmp.bmp"}})",
       "", "Die PNG-Datei ist"},
      {"picture too large",
       "{" + objects + R"(, "anamorphosis": {"camera": "eye", "paper": "paper", "picture": "wide.bmp"}})", "",
       "1000"},
      {"paper not plane or cylinder",
       "{" + objects + R"(, "anamorphosis": {"camera": "eye", "paper": "ball", "picture": "picture.bmp"}})",
       "", "Papier"},
      {"non-numeric number", R"({"objects": [{"name": "b", "kind": "sphere", "radius": "1"}]})", "",
       "eine Zahl erwartet"},
      {"non-finite number", R"({"objects": [{"name": "b", "kind": "sphere", "radius": 1e400}]})", "", "JSON"},
      {"number too large", R"({"objects": [{"name": "b", "kind": "sphere", "radius": 1e300}]})", "",
       "zu groß"},
      {"bad painter option", SphereScene, "--painter Kreis", "Kreis"},
      {"bad dpi option", SphereScene, "--dpi zwei", "zwei"},
      {"dpi not above 0", SphereScene, "--dpi 0", "Auflösung"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path scene = Write("scene.json", c.scene);
    const fs::path out = Dir / "out.bmp";
    const RunResult r = Run(scene.string() + " -o " + out.string() + " " + c.args);
    EXPECT_EQ(r.Code, 2) << r.Err;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    // Standard output carries the report, so a refused run must leave it empty; a script reading
    // it never gets half a report.
    EXPECT_TRUE(r.Out.empty()) << r.Out;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST_F(RenderTest, MissingArgumentsShowUsage) {
  const RunResult r = Run("");
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("Aufruf: varira-render"), std::string::npos);
}

// An arithmetic error says what was being done: here the light paths drawn while the scene is
// built refract with an index of 10^-30, whose ratio to the air's squared is too large for a Real,
// which is bad input.
TEST_F(RenderTest, ArithmeticErrorSaysWhatWasBeingDone) {
  const fs::path scene = Write("scene.json", R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0, -8, 4], "dir": [0, 1, -0.4], "up": [1, 0, 0]},
   {"name": "ball", "kind": "sphere", "center": [0, 0, 1]},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "ball", "paper": "paper", "picture": "picture.bmp",
                  "mode": "refraction", "ior": 1e-30}})");
  const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string());
  EXPECT_EQ(r.Code, 2);
  // The whole error text is compared, not a part of it: program name, the step under way, then the
  // cause. Any further line would fail here.
  EXPECT_EQ(r.Err, "varira-render: beim Zeichnen der Szene: Gleitkommaüberlauf\n");
  EXPECT_FALSE(fs::exists(Dir / "out.bmp"));
}

// --preview writes "Im Spiegel" at the picture's size and scores it in the report; --scene-view
// writes "Szene" at 800 pixels along the picture's longer side. Without --preview the report has
// no score.
TEST_F(RenderTest, PreviewAndSceneViewAreWrittenAndScored) {
  const fs::path scene = Write("scene.json", SphereScene);
  const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string() + " --preview " +
                          (Dir / "preview.bmp").string() + " --scene-view " + (Dir / "scene.bmp").string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto report = nlohmann::json::parse(r.Out);
  const Bitmap picture = LoadBmpFile((Dir / "picture.bmp").string());
  const Bitmap preview = LoadBmpFile((Dir / "preview.bmp").string());
  const Bitmap sceneView = LoadBmpFile((Dir / "scene.bmp").string());
  EXPECT_EQ(preview.Width(), 8);
  EXPECT_EQ(preview.Height(), 6);
  // The picture is 8 × 6, so its longer side grows by 100 to 800 and the height follows to 600.
  EXPECT_EQ(sceneView.Width(), 800);
  EXPECT_EQ(sceneView.Height(), 600);
  // The score is worked out again from the two files on disk. Exact equality is right here: BMP
  // keeps the pixels without loss, and the JSON library writes doubles so that they read back to
  // the same value.
  const tPreviewScore score = ScorePreview(picture, preview);
  EXPECT_EQ(report["preview_match"].get<double>(), score.Match);
  EXPECT_EQ(report["preview_mean_abs_diff"].get<double>(), score.MeanAbsDiff);

  const RunResult plain = Run(scene.string() + " -o " + (Dir / "plain.bmp").string());
  ASSERT_EQ(plain.Code, 0) << plain.Err;
  EXPECT_FALSE(nlohmann::json::parse(plain.Out).contains("preview_match"));
}

// --scene-widen reaches "Szene": 3 is the default, 1 shows less around the mirror; values outside
// 1 to 100 are refused before any file is written.
TEST_F(RenderTest, SceneWidenChangesTheSceneView) {
  const fs::path scene = Write("scene.json", SphereScene);
  // Renders with the given widen option and returns the bytes of the scene view, so that two
  // settings can be compared as whole files.
  const auto sceneView = [&](const std::string& name, const std::string& widen) {
    const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string() + " --scene-view " +
                            (Dir / name).string() + widen);
    EXPECT_EQ(r.Code, 0) << r.Err;
    return ReadAll(Dir / name);
  };
  const std::string standard = sceneView("standard.bmp", "");
  EXPECT_EQ(sceneView("three.bmp", " --scene-widen 3"), standard);
  EXPECT_NE(sceneView("one.bmp", " --scene-widen 1"), standard);

  // One value below the range, one that is no number and one just above the range.
  for (const char* bad : {"0.5", "x", "101"}) {
    SCOPED_TRACE(bad);
    // These names are new on purpose: out.bmp already exists from the good runs above, so looking
    // for it would prove nothing.
    const RunResult r = Run(scene.string() + " -o " + (Dir / "bad.bmp").string() + " --scene-view " +
                            (Dir / "bad-scene.bmp").string() + " --scene-widen " + bad);
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Err,
              std::string("varira-render: --scene-widen: „") + bad + "“ ist keine Zahl von 1 bis 100\n");
    EXPECT_FALSE(fs::exists(Dir / "bad.bmp"));
    EXPECT_FALSE(fs::exists(Dir / "bad-scene.bmp"));
  }
}

// A view that cannot be written leaves no file behind, the drawing included.
TEST_F(RenderTest, UnwritableViewLeavesNoFile) {
  const fs::path scene = Write("scene.json", SphereScene);
  for (const char* option : {"--preview", "--scene-view"}) {
    // The folder "missing" is never created, so the view cannot be opened for writing although the
    // drawing's own path is fine.
    const RunResult r = Run(scene.string() + " -o " + (Dir / "out.bmp").string() + " " + option + " " +
                            (Dir / "missing" / "view.bmp").string());
    EXPECT_EQ(r.Code, 2) << option;
    EXPECT_FALSE(fs::exists(Dir / "out.bmp")) << option;
  }
}

// OUT's extension chooses the format; a picture of the scene may be a PNG or a JPEG file.
TEST_F(RenderTest, OutputFormatByExtensionAndPicturesInEveryFormat) {
  SavePngFile(LoadBmpFile((Dir / "picture.bmp").string()), (Dir / "picture.png").string());
  std::string scene = SphereScene;
  // 11 is the length of "picture.bmp", which occurs once in the scene; the key "picture" before it
  // does not match.
  scene.replace(scene.find("picture.bmp"), 11, "picture.png");
  const fs::path path = Write("scene.json", scene);
  // The upper-case out.PNG shows that the extension is matched without regard to case. The first
  // bytes of the file prove the format, since the name alone would not.
  const struct {
    const char* Out;
    const char* Start;  // of the written file
  } cases[] = {{"out.bmp", "BM"}, {"out.PNG", "\x89PNG"}, {"out.pdf", "%PDF-"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Out);
    const RunResult r = Run(path.string() + " -o " + (Dir / c.Out).string());
    ASSERT_EQ(r.Code, 0) << r.Err;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(ReadAll(Dir / c.Out).rfind(c.Start, 0), 0u);
  }
  EXPECT_NEAR(LoadPictureFile((Dir / "out.PNG").string()).DotsPerInch, 10, 0.03);

  // A known format that is not offered for output, no extension at all, and a name where only the
  // last extension counts.
  for (const char* out : {"out.jpg", "out", "out.pdf.txt"}) {
    SCOPED_TRACE(out);
    const RunResult r = Run(path.string() + " -o " + (Dir / out).string());
    EXPECT_EQ(r.Code, 2);
    EXPECT_EQ(r.Err, "varira-render: -o: „" + (Dir / out).string() +
                         "“ endet nicht auf .bmp, .png, .pdf oder .svg\n");
    EXPECT_TRUE(r.Out.empty());
    EXPECT_FALSE(fs::exists(Dir / out));
  }
}

// The example prints at true size: the PDF's one page is the drawing's size in cm, from its
// pixels and resolution.
TEST_F(RenderTest, PdfPageIsTheDrawingsSize) {
  const fs::path out = Dir / "out.pdf";
  const RunResult r =
      Run((fs::path(VARIRA_EXAMPLES_DIR) / "cylinder-mirror.json").string() + " -o " + out.string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  const auto report = nlohmann::json::parse(r.Out);
  const std::string pdf = ReadAll(out);
  const auto box = pdf_inspect::MediaBox(pdf);
  ASSERT_TRUE(box);
  // At 72 DPI one pixel is one point, or 0.035 cm. The tolerance of 0.01 cm below is smaller than
  // that, so a page off by a single pixel fails.
  const double dpi = 72;  // the example's drawing block
  EXPECT_NEAR(box->first / 72 * 2.54, report["out_width"].get<int>() * 2.54 / dpi, 0.01);
  EXPECT_NEAR(box->second / 72 * 2.54, report["out_height"].get<int>() * 2.54 / dpi, 0.01);
  EXPECT_EQ(pdf_inspect::PageCount(pdf), 1);
  const std::string image = pdf_inspect::ImageDictionary(pdf);
  EXPECT_NE(image.find("/Width " + std::to_string(report["out_width"].get<int>())), std::string::npos);
  EXPECT_NE(image.find("/Height " + std::to_string(report["out_height"].get<int>())), std::string::npos);
}

// A drawing on a sheet prints as that sheet: the PDF's page is A4 to the hundredth of a millimetre.
TEST_F(RenderTest, PdfPageOfASheetIsTheSheet) {
  const fs::path out = Dir / "a4.pdf";
  const RunResult r =
      Run((fs::path(VARIRA_EXAMPLES_DIR) / "cylinder-mirror-a4.json").string() + " -o " + out.string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string pdf = ReadAll(out);
  const auto box = pdf_inspect::MediaBox(pdf);
  ASSERT_TRUE(box);
  // The expected size is the sheet's own and not a number of whole pixels, so the tolerance is ten
  // times tighter than for a drawing without a sheet.
  EXPECT_NEAR(box->first / 72 * 2.54, 21.0, 0.001);
  EXPECT_NEAR(box->second / 72 * 2.54, 29.7, 0.001);
}

// Ctrl+C: the handler only notes it, the next step of the computation stops the work, and the
// ordinary error path leaves no file. Without the note the same request renders.
TEST_F(RenderTest, InterruptStopsTheWorkAndLeavesNoFile) {
  const fs::path scene = Write("scene.json", SphereScene);
  RenderRequest request;
  request.ScenePath = scene.string();
  request.OutPath = (Dir / "out.bmp").string();
  // Progress() gives access to a pointer shared by the whole process. It is kept here and put back
  // at the end, so that later tests find it as it was.
  tProgress* const saved = Progress();
  CatchInterrupt();
  // The handler must be installed before this, since by default SIGINT ends the process. raise
  // returns only after the handler has run, so the note can be checked on the next line.
  std::raise(SIGINT);
  EXPECT_TRUE(Interrupted());
  EXPECT_THROW(RenderScene(request), CancelledError);
  EXPECT_FALSE(fs::exists(Dir / "out.bmp"));

  // The note stays set until it is cleared here; otherwise the second call would be cancelled like
  // the first.
  ForgetInterrupt();
  EXPECT_NO_THROW(RenderScene(request));
  EXPECT_TRUE(fs::exists(Dir / "out.bmp"));
  // Ctrl+C ends the test program again from here on. The checks above are EXPECT and not ASSERT,
  // so a failed one does not skip this clean-up.
  std::signal(SIGINT, SIG_DFL);
  Progress() = saved;
}
