// A drawing as lines: the picture's border runs through the paper points of its lattice
// points, placed as the drawing's pixels print, and the SVG file has the page's true size.
#include "print/VectorDrawing.h"

#include "objects/Camera.h"
#include "objects/Plane.h"
#include "print/Drawing.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
// The camera looking straight onto the paper without a mirror ("none"), a 6 × 4 picture, drawn on
// a 20 × 15 cm sheet at 50 DPI: every lattice point reaches the paper.
class VectorDrawingTest : public ::testing::Test {
protected:
  VectorDrawingTest() { Ana.Compute(); }

  tDrawingSettings Settings(bool marks) const {
    tDrawingSettings settings;
    settings.Dpi = 50;
    settings.Sheet = tSheetSize{20, 15};
    settings.Marks = marks;
    return settings;
  }

  tcamera Camera{tVector{0, -8, 5}, tVector{0, 1, -0.6L}, XAxis, NullVec};
  tPlane Paper{NullVec, ZAxis};
  tAnamorph Ana{&Camera, nullptr, &Paper, Bitmap(6, 4), ModeNone, 1.0L};
};

// The border: four edges from the lattice corners, each through its lattice points in order, at
// (X + 0.5) / Scale, (Y + 0.5) / Scale of the frame.
TEST_F(VectorDrawingTest, BorderRunsThroughTheLatticePoints) {
  tDrawing drawing(Ana, Settings(false));
  const tPixelFrame& frame = drawing.Frame();
  const auto lines = DrawingLines(Ana, frame, {});
  ASSERT_EQ(lines.size(), 4u);
  const auto at = [&](int i, int j) {
    return SvgPoint{double((frame.X((long double)Ana.PaperU[i][j]) + 0.5L) / frame.Scale),
                    double((frame.Y((long double)Ana.PaperV[i][j]) + 0.5L) / frame.Scale)};
  };
  const std::vector<std::vector<std::pair<int, int>>> edges = {
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}},
      {{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 4}},
      {{6, 4}, {5, 4}, {4, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}},
      {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}};
  for (std::size_t e = 0; e < edges.size(); ++e) {
    SCOPED_TRACE("edge " + std::to_string(e));
    ASSERT_EQ(lines[e].size(), edges[e].size());
    for (std::size_t k = 0; k < edges[e].size(); ++k) {
      const SvgPoint p = at(edges[e][k].first, edges[e][k].second);
      EXPECT_DOUBLE_EQ(lines[e][k].X, p.X);
      EXPECT_DOUBLE_EQ(lines[e][k].Y, p.Y);
    }
  }
  // With the marks (here the scale bar and its ticks), one line for each of theirs after the border.
  const auto marked = DrawingLines(Ana, frame, LayMarks(frame, Ana, std::nullopt, tPictureArea()).Lines());
  EXPECT_EQ(marked.size(), 4u + 7u);
}

TEST_F(VectorDrawingTest, SvgFileHasTheSheetsTrueSizeAndNoPixels) {
  const fs::path dir = fs::temp_directory_path() / ("varira-svg-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path path = dir / "lines.svg";
  tDrawing drawing(Ana, Settings(true));
  drawing.Save(path.string());
  const std::string svg = ReadAll(path);
  fs::remove_all(dir);
  EXPECT_NE(svg.find(R"(width="20cm" height="15cm" viewBox="0 0 20 15")"), std::string::npos)
      << svg.substr(0, 300);
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  EXPECT_NE(svg.find("stroke-width:0.025"), std::string::npos);
  EXPECT_TRUE(drawing.Painter().Bitmap.Empty());  // nothing painted
}

}  // namespace
