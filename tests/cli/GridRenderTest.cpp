// varira-render with the drawing grid: a PDF ends with the grid's page, an SVG holds the grid's
// lines and labels instead of the border, and bad grid values are refused before any work.
#include "support/PdfInspect.h"
#include "support/ReadAll.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Runs the renderer on a small cylinder scene and judges it by its exit code, its error text and
// the bytes of the file it leaves. A grid can reach the program by two ways, keys spliced into the
// scene's drawing block or options on the command line, and the case tables go through both.
// Scene() writes under the same name at each call, so a scene has to be run before the next one is
// made.
class GridRenderTest : public RendererFixture {
protected:
  GridRenderTest() : RendererFixture("varira-grid-") {}

  // The cylinder scene with these keys added to its drawing block.
  fs::path Scene(const std::string& drawingKeys) {
    // The keys are pasted in as raw text right after "dpi", so a non-empty string has to begin
    // with a comma; an empty one leaves the block valid.
    return Write("scene.json", R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,5], "dir": [0,1,-0.6], "up": [1,0,0]},
   {"name": "mirror", "kind": "cylinder", "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 30)" +
                                   drawingKeys + "}}");
  }
};

TEST_F(GridRenderTest, APdfWithAGridEndsWithTheGridsPage) {
  struct Case {
    std::string keys, args;
    int pages;
  };
  // A grid adds exactly one page: 1 becomes 2, and the 5 of an A3 sheet on A4 pages become 6, so
  // the grid's page is not itself split. With --grid-only the PDF still counts 2.
  const Case cases[] = {
      {"", "", 1},
      {R"(, "grid": [8, 6])", "", 2},
      {"", "--grid 8x6 --grid-only", 2},
      {R"(, "sheet": "A3", "pages": "A4")", "", 5},
      {R"(, "sheet": "A3", "pages": "A4")", "--grid 3x2", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args);
    const fs::path out = Dir / "grid.pdf";
    const RunResult r = Run(Scene(c.keys).string() + " -o " + out.string() + " " + c.args);
    // The cases share one output name, so going on after a failed run could count the pages of the
    // previous case's PDF.
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(pdf_inspect::PageCount(ReadAll(out)), c.pages);
  }
}

// The grid's page shows the picture's pixels as sharp squares, as the drawing's page does: no
// image of the file is smoothed.
TEST_F(GridRenderTest, TheGridsPageShowsThePictureSharp) {
  const fs::path out = Dir / "grid.pdf";
  const RunResult r = Run(Scene(R"(, "sheet": "A4", "grid": [8, 6])").string() + " -o " + out.string());
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string pdf = ReadAll(out);
  ASSERT_EQ(pdf_inspect::PageCount(pdf), 2);
  // The absence alone would also hold for a PDF without images; the second search proves that at
  // least one is there and says so.
  EXPECT_EQ(pdf.find("/Interpolate true"), std::string::npos);
  EXPECT_NE(pdf.find("/Interpolate false"), std::string::npos);
}

TEST_F(GridRenderTest, AnSvgHoldsTheGridAndItsLabels) {
  const fs::path border = Dir / "border.svg", grid = Dir / "grid.svg";
  // This run has to finish before the next Scene() call replaces scene.json.
  ASSERT_EQ(Run(Scene("").string() + " -o " + border.string()).Code, 0);
  const RunResult r = Run(Scene(R"(, "sheet": "A4")").string() + " -o " + grid.string() + " --grid 8x6");
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string a = ReadAll(border), b = ReadAll(grid);
  EXPECT_NE(b.find(R"(width="21cm" height="29.7cm")"), std::string::npos);
  // The labels' glyphs; the border alone has no text.
  EXPECT_EQ(a.find("<symbol"), std::string::npos);
  EXPECT_NE(b.find("<symbol"), std::string::npos);
  // Nine column lines and seven row lines in place of the border's four edges.
  const auto count = [](const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // At one path a line, 9 + 7 = 16 lines less the border's 4 make 12 more; the bound asks for at
  // least 11.
  EXPECT_GT(count(b, "<path"), count(a, "<path") + 10);
}

TEST_F(GridRenderTest, BadGridValuesGiveExitCodeTwoAndNoFile) {
  struct Case {
    std::string keys, args, message;
  };
  // A count too large for 32 bits still gets the range message, while 1e12 is refused as no whole
  // number because of how it is written. The message's start names the source, option or scene
  // key.
  const Case cases[] = {
      {"", "--grid 0x3", "--grid: Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {"", "--grid 201x3", "--grid: Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {"", "--grid 99999999999x3", "--grid: Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {"", "--grid 8", "--grid: „8“ sind nicht zwei ganze Zahlen SPALTENxZEILEN"},
      {"", "--grid achtx6", "--grid: „achtx6“ sind nicht zwei ganze Zahlen SPALTENxZEILEN"},
      {"", "--grid 2.5x3", "--grid: „2.5x3“ sind nicht zwei ganze Zahlen SPALTENxZEILEN"},
      {"", "--grid-only", "--grid-only: nur zusammen mit --grid oder „grid“"},
      {R"(, "grid": [0, 3])", "", "drawing.grid: Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {R"(, "grid": [1e12, 3])", "", "drawing.grid: zwei ganze Zahlen [Spalten, Zeilen] erwartet"},
      {R"(, "grid": [2.5, 3])", "", "drawing.grid: zwei ganze Zahlen [Spalten, Zeilen] erwartet"},
      {R"(, "grid": "8x6")", "", "drawing.grid: zwei ganze Zahlen [Spalten, Zeilen] erwartet"},
      {R"(, "grid": [99999999999, 3])", "", "drawing.grid: Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {R"(, "grid_only": true)", "", "drawing.grid_only: nur zusammen mit „grid“"},
      {R"(, "grid": [8, 6], "grid_only": "ja")", "", "drawing.grid_only: true oder false erwartet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args);
    const fs::path out = Dir / "out.png";
    // Without this, a file left by an earlier case would be blamed on this one; removing a file
    // that does not exist is no error.
    fs::remove(out);
    const RunResult r = Run(Scene(c.keys).string() + " -o " + out.string() + " " + c.args);
    EXPECT_EQ(r.Code, 2) << r.Err;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
