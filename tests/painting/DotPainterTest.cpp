// The dot painter: one output pixel per lattice point that reached the paper.
#include "painting/DotPainter.h"

#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace paintfix;

using DotPainterTest = PaintingTest;
}  // namespace

// A 3 x 3 picture: (2, 2) on the far margin widens the bitmap and is clipped; (2, 0), (2, 1),
// (0, 2) and (1, 2) missed the paper. That leaves four dots of the nine picture pixels. The points
// of the last lattice column and row land on those dots after them and change nothing.
TEST_F(DotPainterTest, OneDotPerPicturePixelOnThePaper) {
  MakePicture(3, 3);
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 1; ++j) Place(i, j, 1 + 2 * i, 1 + 2 * j);
  Place(2, 2, 9, 9);
  for (int k = 0; k <= 3; ++k) {
    Place(3, k, 1 + 2 * (k % 2), 1 + 2 * (k / 2));
    Place(k, 3, 1 + 2 * (k % 2), 1 + 2 * (k / 2));
  }
  tDotPainter painter(*Ana, Scale);
  painter.Paint();

  ASSERT_EQ(painter.OutWidth, 9);
  ASSERT_EQ(painter.OutHeight, 9);
  EXPECT_EQ(CountSet(painter.Bitmap), 4);
  for (int i = 0; i <= 1; ++i)
    for (int j = 0; j <= 1; ++j) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      EXPECT_EQ(painter.Bitmap.Pixel(1 + 2 * i, 1 + 2 * j), Ana->Picture.Pixel(i, 2 - j));
    }
}

// Both points of a 1 x 2 picture land on one pixel: the later, with the larger j, stays. With u
// below 0 and v above 0 the origin is the right bottom corner of the extent, so (0, 0) is inside.
TEST_F(DotPainterTest, LaterPointOnTheSamePixelStays) {
  MakePicture(1, 2);
  Hit(0, 0, -2 / 16.0L, 2 / 16.0L);
  Hit(0, 1, -2 / 16.0L, 2 / 16.0L);
  tDotPainter painter(*Ana, Scale);
  painter.Paint();
  ASSERT_EQ(painter.OutWidth, 2);
  ASSERT_EQ(painter.OutHeight, 2);
  EXPECT_EQ(CountSet(painter.Bitmap), 1);
  EXPECT_EQ(painter.Bitmap.Pixel(0, 0), Ana->Picture.Pixel(0, 0));  // lattice row 1 = picture row 0
  EXPECT_NE(Ana->Picture.Pixel(0, 0), Ana->Picture.Pixel(0, 1));
}
