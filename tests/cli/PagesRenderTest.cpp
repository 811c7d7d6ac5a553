// varira-render with pages: one PDF of the tiles and the overview, each page exactly the page
// format, the report's pages, and the refusals of bad page values before any work.
#include "support/PdfInspect.h"
#include "support/ReadAll.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Runs the renderer on a small sphere scene whose drawing is split into pages, one test for a good
// result and one for refusals. Each case writes a scene, runs the renderer with the case's options
// and checks the exit code first, then the report or the error message, then the PDF or its
// absence. Page settings can come from keys in the drawing block or from options, and both case
// tables use both ways.
class PagesRenderTest : public RendererFixture {
protected:
  PagesRenderTest() : RendererFixture("varira-pages-") {}

  // The sphere scene with these keys added to its drawing block.
  fs::path Scene(const std::string& drawingKeys) {
    // The keys are pasted straight after the dpi value, so a non-empty argument must begin with a
    // comma. The two braces that follow close the drawing block and the scene, which keeps the
    // JSON valid for an empty argument too.
    return Write("scene.json", R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
   {"name": "mirror", "kind": "sphere", "center": [0,0,1], "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 30)" +
                                   drawingKeys + "}}");
  }
};

// An A3 sheet on A4 pages: 2 × 2 tiles and the overview, every page 595.28 × 841.89 points.
TEST_F(PagesRenderTest, A3SheetOnA4Pages) {
  struct Case {
    std::string keys, args;
  };
  const Case cases[] = {{R"(, "sheet": "A3", "pages": "A4")", ""},
                        {R"(, "sheet": "A3")", "--pages A4 --page-margin 0.5 --page-overlap 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args);
    const fs::path out = Dir / "pages.pdf";
    const RunResult r = Run(Scene(c.keys).string() + " -o " + out.string() + " " + c.args);
    ASSERT_EQ(r.Code, 0) << r.Err;
    const auto report = nlohmann::json::parse(r.Out);
    EXPECT_EQ(report["pages"], nlohmann::json::parse(R"({"rows": 2, "columns": 2, "count": 4})"));
    const std::string pdf = ReadAll(out);
    // The report counts the tiles alone, 2 × 2 = 4; the overview is the fifth page.
    EXPECT_EQ(pdf_inspect::PageCount(pdf), 5);
    // Every page's box: the first as the inspector reads it, and no other size anywhere.
    const auto box = pdf_inspect::MediaBox(pdf);
    ASSERT_TRUE(box);
    EXPECT_NEAR(box->first, 21 / 2.54 * 72, 1e-3);
    EXPECT_NEAR(box->second, 29.7 / 2.54 * 72, 1e-3);
    std::size_t boxes = 0;
    // Cutting the text at each hit makes the inspector read that box instead of the first one.
    // Searching on from at + 1 keeps the loop from finding the same hit again.
    for (std::size_t at = pdf.find("/MediaBox"); at != std::string::npos;
         at = pdf.find("/MediaBox", at + 1)) {
      ++boxes;
      EXPECT_EQ(pdf_inspect::MediaBox(pdf.substr(at)), box);
    }
    EXPECT_EQ(boxes, 5u);
  }
}

TEST_F(PagesRenderTest, BadPageValuesGiveExitCodeTwoAndNoFile) {
  struct Case {
    std::string keys, args, out, message;
  };
  const Case cases[] = {
      {"", "--pages A4", "out.bmp", "-o: Seiten gibt es nur als PDF-Datei."},
      {R"(, "pages": "A4")", "", "out.png", "-o: Seiten gibt es nur als PDF-Datei."},
      {"", "--pages A5", "out.pdf", "--pages: „A5“ ist kein Format"},
      {"", "--pages A4 --page-margin -1", "out.pdf",
       "--page-margin: „-1“ ist keine Länge von mindestens 0 cm"},
      {"", "--pages A4 --page-overlap x", "out.pdf",
       "--page-overlap: „x“ ist keine Länge von mindestens 0 cm"},
      {"", "--page-margin 1", "out.pdf", "--page-margin: nur zusammen mit --pages oder „pages“"},
      {"", "--pages A4 --page-margin 11", "out.pdf", "--pages: Der Rand der Seiten muss"},
      {"", "--pages A4 --page-overlap 20", "out.pdf", "--pages: Die Überlappung der Seiten muss"},
      {R"(, "pages": "B5")", "", "out.pdf", "drawing.pages: unbekanntes Format „B5“"},
      {R"(, "pages": "A4", "page_margin": 20)", "", "out.pdf", "drawing.pages: Der Rand der Seiten muss"},
      {R"(, "page_overlap": 1)", "", "out.pdf", "drawing.page_overlap: nur zusammen mit „pages“"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys + c.args);
    // The extension is part of the case: the first two fail only because pages need a PDF. Cases
    // that share a name do not clean up between them, so a file left by one also fails those after
    // it.
    const fs::path out = Dir / c.out;
    const RunResult r = Run(Scene(c.keys).string() + " -o " + out.string() + " " + c.args);
    EXPECT_EQ(r.Code, 2) << r.Err;
    EXPECT_NE(r.Err.find(c.message), std::string::npos) << r.Err;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
