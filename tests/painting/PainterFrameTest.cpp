// Where the paper lies on a painter's bitmap, as the eye-view simulation samples it.
#include "painting/RectPainter.h"

#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

namespace {
using namespace paintfix;

using PainterFrameTest = PaintingTest;

// A 2 × 2 picture on a grid of 8-pixel cells left of and above the paper's origin: the extent runs
// from u = −20/16 to 0 and from v = 0 to 11/16, so the origin lies at bitmap point (20, 11). The
// paper point of each cell's centre is in the pixel the painter filled with that cell's colour.
// The upper cells start from lattice row 1, which lies above the extent: they are not on the
// drawing.
TEST_F(PainterFrameTest, CellCentresFallOnTheirPaintedPixels) {
  MakePicture(2, 2);
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) Place(i, j, -20 + 8 * i, -3 - 8 * j);
  tRectPainter painter(*Ana, Scale);
  painter.Paint();
  ASSERT_EQ(painter.OutWidth, 20);
  ASSERT_EQ(painter.OutHeight, 11);

  const tPixelFrame& frame = painter.Frame();
  EXPECT_EQ(frame.Scale, 16);
  EXPECT_EQ(frame.Left, -20);
  EXPECT_EQ(frame.Top, 11);
  EXPECT_EQ(frame.Width, 20);
  EXPECT_EQ(frame.Height, 11);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) {
      const long double u = (-16 + 8 * i) / 16.0L, v = (7 + 8 * j) / 16.0L;
      int x = -1, y = -1;
      const bool inside = frame.PixelAt(u, v, x, y);
      EXPECT_EQ(inside, j == 0) << i << ", " << j;
      if (!inside) continue;
      EXPECT_EQ(x, 4 + 8 * i);
      EXPECT_EQ(y, 4);
      EXPECT_EQ(painter.Bitmap.Pixel(x, y), SourceColorOf(i, j)) << i << ", " << j;
    }
  }
}

}  // namespace
