// The drawing grid: where its lines cut the picture, its labels, that its lines run through the
// paper points of the light paths, and how it is drawn over and without the picture.
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "print/Drawing.h"
#include "print/DrawingGrid.h"
#include "print/GlyphFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace {

TEST(GridRuleTest, PositionsRoundHalvesToEvenAndLabelsCountOn) {
  struct Case {
    int pixels, n;
    std::vector<int> at;
  };
  const Case cases[] = {
      {10, 4, {0, 2, 5, 8, 10}},  // 2.5 → 2 and 7.5 → 8
      {64, 8, {0, 8, 16, 24, 32, 40, 48, 56, 64}},
      {48, 6, {0, 8, 16, 24, 32, 40, 48}},
      {7, 3, {0, 2, 5, 7}},
      {3, 5, {0, 1, 1, 2, 2, 3}},  // more cells than pixels: lines fall together
      {1, 1, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(GridPositions(c.pixels, c.n), c.at) << c.pixels << "/" << c.n;

  const std::pair<int, const char*> labels[] = {{0, "A"},   {1, "B"},   {25, "Z"},  {26, "AA"},
                                                {27, "AB"}, {51, "AZ"}, {52, "BA"}, {199, "GR"}};
  for (const auto& [k, text] : labels) EXPECT_EQ(ColumnLabel(k), text) << k;

  for (const tGridSettings bad : {tGridSettings{0, 1}, tGridSettings{1, 0}, tGridSettings{201, 5},
                                  tGridSettings{5, 201}, tGridSettings{-3, 4}}) {
    try {
      CheckGridSettings(bad);
      ADD_FAILURE() << bad.Columns << "x" << bad.Rows;
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), "Das Raster braucht 1 bis 200 Spalten und Zeilen.");
    }
  }
  EXPECT_NO_THROW(CheckGridSettings({200, 1}));
}

// "1" at 7 pixels high: one pixel per font cell, centred on (10, 10).
TEST(GlyphFontTest, OneFontCellPerPixelAtSevenPixels) {
  Bitmap bits(20, 20);
  Canvas& canvas = bits.GetCanvas();
  canvas.Brush.Color = clBlack;
  DrawGlyphText(canvas, 10, 10, "1", 7);
  // The text is 5 cells wide: x 7.5 .. 12.5 and y 6.5 .. 13.5, so pixels 8 .. 12 and 7 .. 13.
  const char* expected[] = {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = x >= 8 && x <= 12 && y >= 7 && y <= 13;
      const bool set = inside && expected[y - 7][x - 8] == '#';
      EXPECT_EQ(bits.Pixel(x, y), set ? clBlack : clWhite) << x << "," << y;
    }
  EXPECT_EQ(GlyphTextWidth("AB", 7), 11);
}

// A 4 × 3 picture around a mirror cylinder at 300 DPI: a lattice cell spans many pixels, so the
// lines between lattice points are subdivided along the light's true paths.
class DrawingGridTest : public ::testing::Test {
protected:
  DrawingGridTest() { Ana.Compute(); }

  static Bitmap Picture() {
    Bitmap picture(4, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        picture.SetPixel(x, y, TColor(0x20 + 0x30 * x) | TColor(0x40 + 0x40 * y) << 8);
    return picture;
  }

  tDrawingSettings Settings(bool gridOnly) const {
    tDrawingSettings settings;
    settings.Dpi = 300;
    settings.Grid = tGridSettings{4, 3};
    settings.GridOnly = gridOnly;
    return settings;
  }

  // The frame position of the light of lattice position (i, j), followed now.
  std::optional<tFramePoint> Follow(const tPixelFrame& frame, long double i, long double j) {
    tLightPath path = Ana.Path();
    tRay ray{};
    if (!path.FollowToPaper(Ana.LatticeS(i), Ana.LatticeT(j), ray)) return std::nullopt;
    Real u, v;
    path.Paper->GetSurfaceCoords(u, v);
    return tFramePoint{frame.X(u), frame.Y(v)};
  }

  tcamera Camera{tVector{0, -8, 5}, tVector{0, 1, -0.6L}, XAxis, NullVec};
  tCyl Tube{NullVec, 1};
  tPlane Paper{NullVec, ZAxis};
  tAnamorph Ana{&Camera, &Tube, &Paper, Picture(), ModeReflection, 1};
};

TEST_F(DrawingGridTest, LinesRunThroughThePaperPointsOfTheirLightPaths) {
  tDrawing drawing(Ana, Settings(false));
  ASSERT_TRUE(drawing.Grid());
  const tPixelFrame& frame = drawing.Frame();
  const tGridDrawing& grid = *drawing.Grid();
  // The first line is the picture's left edge. Its lattice points all reach the paper, but the
  // light between the lowest two misses it, so the line breaks there and begins at j = 1.
  for (int j = 0; j <= 3; ++j) ASSERT_TRUE(Ana.PaperHit[0][j]) << j;
  EXPECT_FALSE(Follow(frame, 0, 0.5L));
  ASSERT_FALSE(grid.Lines.empty());
  // Every point of the line is the light of a position on that edge: a lattice point or one of
  // the halvings between two of them.
  std::map<std::pair<long double, long double>, int> onPath;  // the point and its k
  std::map<int, tFramePoint> byK;
  for (int k = 0; k <= 3 * 1024; ++k)
    if (const auto p = Follow(frame, 0, k / 1024.0L)) {
      onPath.insert({{p->X, p->Y}, k});
      byK[k] = *p;
    }
  const auto& line = grid.Lines[0];
  EXPECT_GT(line.size(), 3u) << "subdivided";
  for (const tFramePoint& p : line) EXPECT_TRUE(onPath.count({p.X, p.Y})) << p.X << "," << p.Y;
  // It starts at lattice point j = 1, ends at j = 3 and passes j = 2.
  const auto lattice = [&](int j) {
    return tFramePoint{frame.X(Ana.PaperU[0][j]), frame.Y(Ana.PaperV[0][j])};
  };
  const auto same = [](const tFramePoint& a, const tFramePoint& b) { return a.X == b.X && a.Y == b.Y; };
  EXPECT_TRUE(same(line.front(), lattice(1)));
  EXPECT_TRUE(same(line.back(), lattice(3)));
  EXPECT_TRUE(
      std::any_of(line.begin(), line.end(), [&](const tFramePoint& p) { return same(p, lattice(2)); }));
  // Between two neighbouring points the light of the position halfway lies within a pixel of
  // the segment.
  for (std::size_t n = 1; n < line.size(); ++n) {
    const int k0 = onPath[{line[n - 1].X, line[n - 1].Y}], k1 = onPath[{line[n].X, line[n].Y}];
    ASSERT_EQ((k0 + k1) % 2, 0);
    const tFramePoint a = line[n - 1], b = line[n], m = byK.at((k0 + k1) / 2);
    const long double dx = b.X - a.X, dy = b.Y - a.Y;
    const long double off = std::fabs((m.X - a.X) * dy - (m.Y - a.Y) * dx) / std::hypot(dx, dy);
    EXPECT_LE(off, 1) << n;
  }
  // Labels: A to D over the columns, 1 to 3 beside the rows, but not row 3's, whose place on the
  // left edge lies where the light misses the paper.
  std::vector<std::string> texts;
  for (const tGridLabel& label : grid.Labels) texts.push_back(label.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "C", "D", "1", "2"}));
  // 0.25 mm at 300 DPI.
  EXPECT_NEAR(double(grid.HalfLine), 0.025 / 2.54 * 300 / 2, 1e-9);
}

TEST_F(DrawingGridTest, TheGridCoversThePictureAndAloneLeavesItOut) {
  tDrawing over(Ana, Settings(false));
  over.Paint();
  tDrawing alone(Ana, Settings(true));
  alone.Paint();
  tDrawingSettings plain = Settings(false);
  plain.Grid.reset();
  tDrawing picture(Ana, plain);
  picture.Paint();
  const Bitmap& a = over.Painter().Bitmap;
  const Bitmap& b = alone.Painter().Bitmap;
  const Bitmap& c = picture.Painter().Bitmap;
  ASSERT_EQ(a.Width(), c.Width());
  ASSERT_EQ(b.Height(), c.Height());
  std::int64_t gridPixels = 0, pictureLeft = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      // Grid only: the grid's colour or white, nothing of the picture.
      EXPECT_TRUE(b.Pixel(x, y) == GridColor || b.Pixel(x, y) == clWhite) << x << "," << y;
      if (b.Pixel(x, y) == GridColor) {
        ++gridPixels;
        // The grid lies over the picture.
        EXPECT_EQ(a.Pixel(x, y), GridColor) << x << "," << y;
      } else {
        pictureLeft += a.Pixel(x, y) == c.Pixel(x, y);
        EXPECT_EQ(a.Pixel(x, y), c.Pixel(x, y)) << x << "," << y;
      }
    }
  EXPECT_GT(gridPixels, 1000);
}

}  // namespace
