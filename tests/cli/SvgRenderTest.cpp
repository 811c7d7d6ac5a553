// varira-render into an SVG file: lines of the sheet's true size, and no SVG with pages.
#include "support/ReadAll.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// Runs the renderer on a small scene with a spherical mirror and judges the result by exit code,
// error text and the file left behind. Scene hands the JSON to Write and returns its path, which
// each test puts at the front of its command line.
class SvgRenderTest : public RendererFixture {
protected:
  SvgRenderTest() : RendererFixture("varira-svg-") {}

  fs::path Scene() {
    return Write("scene.json", R"({"objects": [
   {"name": "eye", "kind": "camera", "eye": [0,-8,4], "dir": [0,1,-0.4], "up": [1,0,0]},
   {"name": "mirror", "kind": "sphere", "center": [0,0,1], "radius": 1},
   {"name": "paper", "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "picture.bmp"},
 "drawing": {"painter": "Rechteck", "dpi": 30}})");
  }
};

TEST_F(SvgRenderTest, LinesOfTheSheetsSize) {
  // The ending in capitals must pick the SVG format as well.
  const fs::path out = Dir / "lines.SVG";
  const RunResult r = Run(Scene().string() + " -o " + out.string() + " --sheet A4-landscape");
  ASSERT_EQ(r.Code, 0) << r.Err;
  const std::string svg = ReadAll(out);
  // The viewBox repeats the size in centimetres, so one drawing unit is one centimetre on paper.
  EXPECT_NE(svg.find(R"(width="29.7cm" height="21cm" viewBox="0 0 29.7 21")"), std::string::npos)
      << svg.substr(0, 300);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  // The picture must come as paths, with no embedded pixel image.
  EXPECT_EQ(svg.find("<image"), std::string::npos);
}

TEST_F(SvgRenderTest, PagesAreRefused) {
  const fs::path out = Dir / "lines.svg";
  const RunResult r = Run(Scene().string() + " -o " + out.string() + " --pages A4");
  EXPECT_EQ(r.Code, 2);
  EXPECT_NE(r.Err.find("-o: Seiten gibt es nur als PDF-Datei."), std::string::npos) << r.Err;
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
