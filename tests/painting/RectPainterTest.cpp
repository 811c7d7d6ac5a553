// The rectangle painter: one filled polygon per picture pixel.
#include "painting/RectPainter.h"

#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {
using namespace paintfix;

using RectPainterTest = PaintingTest;

// The polygon a cell should be: corners (i, j), (i, j + 1), (i + 1, j + 1), (i + 1, j) as pixels.
struct Cell {
  std::array<TPoint, 4> corners;
  TColor color;
};

// A white bitmap of that size with the cells drawn in order, pen and brush in the cell's colour.
Bitmap Drawn(int width, int height, const std::vector<Cell>& cells) {
  Bitmap expected(width, height);
  Canvas& canvas = expected.GetCanvas();
  for (const Cell& cell : cells) {
    canvas.Brush.Color = cell.color;
    canvas.Pen.Color = cell.color;
    canvas.Polygon(cell.corners);
  }
  return expected;
}
}  // namespace

TEST_F(RectPainterTest, OnePixelPictureIsOnePolygonInItsColor) {
  MakePicture(1, 1);
  SetSourceColor(0, 0, Rgb(200, 40, 90));
  // Only (0, 0) is scanned for the extent, so it lies at the far corner: a 6 x 6 bitmap.
  Place(0, 0, 6, 6);
  Place(0, 1, 5, 1);
  Place(1, 1, 1, 2);
  Place(1, 0, 2, 5);
  tRectPainter painter(*Ana, Scale);
  painter.Paint();

  const Bitmap expected = Drawn(6, 6, {{{{{6, 6}, {5, 1}, {1, 2}, {2, 5}}}, Rgb(200, 40, 90)}});
  EXPECT_TRUE(SamePixels(painter.Bitmap, expected));
  EXPECT_EQ(painter.Bitmap.Pixel(3, 3), Rgb(200, 40, 90));
  EXPECT_EQ(painter.Bitmap.Pixel(0, 0), clWhite);
}

// Two cells side by side on a 9 x 5 bitmap: cell 0 over x 5 .. 9, cell 1 over x 1 .. 5. A cell
// with any one corner off the paper stays white; its neighbour is drawn as before.
TEST_F(RectPainterTest, CellWithACornerOffThePaperIsNotDrawn) {
  const TColor red = Rgb(255, 0, 0);
  const TColor blue = Rgb(0, 0, 255);
  const Cell cell0{{{{9, 5}, {9, 1}, {5, 1}, {5, 5}}}, red};
  const Cell cell1{{{{5, 5}, {5, 1}, {1, 1}, {1, 5}}}, blue};
  struct Case {
    int missI, missJ;  // the lattice point that missed the paper; −1: none
    int width;
    std::vector<Cell> drawn;
  };
  const Case cases[] = {
      {-1, -1, 9, {cell0, cell1}},
      {2, 0, 9, {cell0}},
      {2, 1, 9, {cell0}},
      {0, 1, 9, {cell1}},
      {0, 0, 5, {cell1}},  // also gone from the extent
      {1, 1, 9, {}},       // shared by both cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.missI) + "," + std::to_string(c.missJ));
    MakePicture(2, 1);
    SetSourceColor(0, 0, red);
    SetSourceColor(1, 0, blue);
    for (int i = 0; i <= 2; ++i) {
      Place(i, 0, 9 - 4 * i, 5);
      Place(i, 1, 9 - 4 * i, 1);
    }
    if (c.missI >= 0) Ana->PaperHit[c.missI][c.missJ] = false;
    tRectPainter painter(*Ana, Scale);
    painter.Paint();
    ASSERT_EQ(painter.OutWidth, c.width);
    ASSERT_EQ(painter.OutHeight, 5);
    EXPECT_TRUE(SamePixels(painter.Bitmap, Drawn(c.width, 5, c.drawn)));
  }
}

// Lattice rows count up from the picture's bottom: the top picture row fills the cell of the
// highest lattice row, here the upper half of the output.
TEST_F(RectPainterTest, PictureIsTurnedUpsideDownOnce) {
  const TColor top = Rgb(255, 0, 0);
  const TColor bottom = Rgb(0, 0, 255);
  MakePicture(1, 2);
  Ana->Picture.SetPixel(0, 0, top);
  Ana->Picture.SetPixel(0, 1, bottom);
  for (int j = 0; j <= 2; ++j) {
    Place(0, j, 5, 9 - 4 * j);
    Place(1, j, 1, 9 - 4 * j);
  }
  tRectPainter painter(*Ana, Scale);
  painter.Paint();

  ASSERT_EQ(painter.OutWidth, 5);
  ASSERT_EQ(painter.OutHeight, 9);
  EXPECT_EQ(painter.Bitmap.Pixel(3, 3), top);     // cell of lattice row 1 = H − 1
  EXPECT_EQ(painter.Bitmap.Pixel(3, 7), bottom);  // cell of lattice row 0
  // Cell 0 first, then cell 1 over the shared edge.
  const Bitmap expected =
      Drawn(5, 9, {{{{{5, 9}, {5, 5}, {1, 5}, {1, 9}}}, bottom}, {{{{5, 5}, {5, 1}, {1, 1}, {1, 5}}}, top}});
  EXPECT_TRUE(SamePixels(painter.Bitmap, expected));
}

// A cell whose corners lie on both sides of a break in the light paths spans the gap with one flat
// patch; it is left out when all eight cells around it reached the paper and its area is more than
// 16 times the median of theirs. Cells that grow steadily (a coarse picture) are all drawn, and so
// are cells at the edge, which have no full ring of neighbours. A 5 x 3 picture; lattice column i
// at x = X[i], lattice row j at y = 13 − 4j.
TEST_F(RectPainterTest, CellAcrossAGapIsLeftOut) {
  struct Case {
    const char* name;
    int x[6];
    int leftOutI, leftOutJ;  // −1: none
  };
  const Case cases[] = {
      {"steady growth", {0, 2, 5, 10, 20, 40}, -1, -1},
      {"break after column 2", {0, 4, 8, 212, 216, 220}, 2, 1},
      {"break after column 1", {0, 4, 204, 208, 212, 216}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePicture(5, 3);
    for (int i = 0; i <= 5; ++i)
      for (int j = 0; j <= 3; ++j) Place(i, j, c.x[i], 13 - 4 * j);
    tRectPainter painter(*Ana, Scale);
    painter.Paint();
    std::vector<Cell> cells;
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 3; ++j) {
        if (i == c.leftOutI && j == c.leftOutJ) continue;
        const int y0 = 13 - 4 * j, y1 = 13 - 4 * (j + 1);
        cells.push_back(
            {{{{c.x[i], y0}, {c.x[i], y1}, {c.x[i + 1], y1}, {c.x[i + 1], y0}}}, SourceColorOf(i, j)});
      }
    EXPECT_TRUE(SamePixels(painter.Bitmap, Drawn(painter.OutWidth, painter.OutHeight, cells)));
    EXPECT_EQ(painter.CellsLeftOut, c.leftOutI < 0 ? 0 : 1);
  }
}

// The last lattice column lies outside the extent; a corner there beyond the 32-bit pixel range
// leaves its cell out instead of ending the drawing.
TEST_F(RectPainterTest, CornerBeyondThePixelRangeLeavesItsCellOut) {
  MakePicture(2, 1);
  SetSourceColor(0, 0, Rgb(255, 0, 0));
  for (int j = 0; j <= 1; ++j) {
    Place(0, j, 1, 9 - 8 * j);
    Place(1, j, 5, 9 - 8 * j);
    Hit(2, j, 1e12L, -(9 - 8 * j) / (long double)Scale);
  }
  tRectPainter painter(*Ana, Scale);
  ASSERT_NO_THROW(painter.Paint());
  EXPECT_TRUE(SamePixels(painter.Bitmap, Drawn(painter.OutWidth, painter.OutHeight,
                                               {{{{{1, 9}, {1, 1}, {5, 1}, {5, 9}}}, Rgb(255, 0, 0)}})));
  EXPECT_EQ(painter.CellsLeftOut, 1);
}
