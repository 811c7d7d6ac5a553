// The projection between scene and image pixels, the handle rule and the handle mark.
#include "core/ViewProjection.h"

#include "core/SceneView.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {
// A null canvas is enough for the projection tests, which need numbers alone. With both centres at
// 0, the scene origin falls on pixel (226, 193).
tViewOpt MakeOpt(Canvas* canvas, long double scale = 20) {
  tViewOpt opt;
  opt.Scale = scale;
  opt.CenterY = 0;
  opt.CenterZ = 0;
  opt.Canvas = canvas;
  opt.Width = SceneImageWidth;
  opt.Height = SceneImageHeight;
  return opt;
}
}  // namespace

TEST(Projection, KnownPoints) {
  const tViewOpt opt = MakeOpt(nullptr);
  for (long double x : {-5.0L, 0.0L, 3.0L}) {
    (void)x;  // scene x is not shown
    EXPECT_EQ(ToPixelX(opt, 0), 226);
    EXPECT_EQ(ToPixelY(opt, 0), 193);
  }
  // Scale is pixels per scene unit: 226 + 20·1 = 246. Pixel rows count downwards, so a larger z
  // gives a smaller row: 193 - 20 = 173.
  EXPECT_EQ(ToPixelX(opt, 1), 246);
  EXPECT_EQ(ToPixelY(opt, 1), 173);
  // The box of a unit sphere at the origin.
  EXPECT_EQ(ToPixelX(opt, 0 - 1), 206);
  EXPECT_EQ(ToPixelY(opt, 0 + 1), 173);
  EXPECT_EQ(ToPixelX(opt, 0 + 1), 246);
  EXPECT_EQ(ToPixelY(opt, 0 - 1), 213);
}

TEST(Projection, HalfPixelsRoundToEven) {
  const tViewOpt opt = MakeOpt(nullptr, 2);
  EXPECT_EQ(ToPixelX(opt, 0.25L), 226);  // 0.5 pixel
  // 0.75·2 = 1.5 rounds to 2, while 0.5 above rounds to 0; rounding halves up would give 227
  // there.
  EXPECT_EQ(ToPixelX(opt, 0.75L), 228);  // 1.5 pixels
  EXPECT_EQ(ToPixelY(opt, 0.25L), 193);
  EXPECT_EQ(ToPixelY(opt, 0.75L), 191);
}

TEST(Projection, InverseGivesTheNearestPixelsValue) {
  const tViewOpt opt = MakeOpt(nullptr);
  EXPECT_EQ(ToSceneY(opt, ToPixelX(opt, 0.5L)), 0.5L);
  // 0.52·20 = 10.4 rounds to pixel 236, and (236 - 226)/20 is 0.5, so the way back loses what lies
  // below a pixel.
  EXPECT_EQ(ToSceneY(opt, ToPixelX(opt, 0.52L)), 0.5L);
  EXPECT_EQ(ToSceneZ(opt, ToPixelY(opt, -1)), -1);
  EXPECT_EQ(ToSceneZ(opt, 193), 0);
  EXPECT_EQ(ToSceneY(opt, 0), -226.0L / 20);
}

TEST(Projection, ExtremeZoomRaisesInvalidOperation) {
  const tViewOpt opt = MakeOpt(nullptr, 0x1p40L);
  EXPECT_THROW(ToPixelX(opt, 1), InvalidOperationError);
  EXPECT_THROW(ToPixelY(opt, -1), InvalidOperationError);
  // Inside the rounding range, but the centre offset would leave 32 bits.
  const tViewOpt edge = MakeOpt(nullptr, 2147483647.0L);
  EXPECT_THROW(ToPixelX(edge, 1), InvalidOperationError);
}

TEST(HandleHit, FivePixelSquare) {
  struct Case {
    int dx, dy;
    bool hit;
  };
  // Offsets from -2 to 2 on both axes hit; a 3 on either axis alone is a miss.
  const Case cases[] = {{0, 0, true},  {-2, 0, true},  {-3, 0, false}, {2, 2, true},
                        {3, 0, false}, {0, -3, false}, {2, -2, true},  {-2, 3, false}};
  for (const auto& c : cases)
    EXPECT_EQ(HandleHit(100, 50, 100 + c.dx, 50 + c.dy), c.hit) << c.dx << "," << c.dy;
}

TEST(DrawHandle, SixBySixBlackThenClearBrush) {
  Bitmap bmp(20, 20);
  Canvas& canvas = bmp.GetCanvas();
  canvas.Brush.Color = 0x123456;
  DrawHandle(10, 10, canvas);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      // Six pixels have no middle one: around 10 the square runs from 10 - 3 to 10 + 2.
      const bool inside = x >= 7 && x <= 12 && y >= 7 && y <= 12;
      EXPECT_EQ(bmp.Pixel(x, y), inside ? clBlack : clWhite) << x << "," << y;
    }
  // The caller's brush is not restored, so code that fills something after a handle must set the
  // brush again.
  EXPECT_EQ(canvas.Brush.Style(), BrushStyle::Clear);
  EXPECT_EQ(canvas.Brush.Color, clWhite);
  // An ellipse drawn next is only outlined: its centre stays white.
  Bitmap fresh(40, 40);
  Canvas& c2 = fresh.GetCanvas();
  // Black, so that a brush left as it was would fill the ellipse and show at its centre.
  c2.Brush.Color = clBlack;
  DrawHandle(3, 3, c2);
  c2.Pen.Color = 0x0000FF;
  c2.Ellipse(10, 10, 30, 30);
  EXPECT_EQ(fresh.Pixel(20, 20), clWhite);
  EXPECT_EQ(fresh.Pixel(10, 20), 0x0000FFu);
}
