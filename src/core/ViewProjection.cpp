/*
 * Maps scene coordinates to pixels and back around the image centre, with the vertical axis
 * flipped. Both directions halve the image size in integers, so they agree on the centre pixel for
 * odd sizes too. Pixel sums are formed in 64 bits and then either checked, for projection, or
 * clamped, for drawing.
 */
#include "core/ViewProjection.h"

#include "platform/Errors.h"

#include <algorithm>
#include <limits>

namespace {
std::int32_t CheckedPixel(std::int64_t p) {
  if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max())
    throw InvalidOperationError();
  return std::int32_t(p);
}

// A pixel handed to the canvas; beyond the 32-bit range it is off the image anyway.
int Clamped(std::int64_t p) {
  return int(std::clamp<std::int64_t>(p, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

std::int32_t ToPixelX(const tViewOpt& opt, long double y) {
  const std::int64_t w2 = opt.Width / 2;
  return CheckedPixel(w2 + Round((y - opt.CenterY) * opt.Scale));
}

std::int32_t ToPixelY(const tViewOpt& opt, long double z) {
  const std::int64_t h2 = opt.Height / 2;
  // With Height 100, centre 0 and scale 2, z = 10 lands on row 50 - 20 = 30, above the middle.
  return CheckedPixel(h2 - Round((z - opt.CenterZ) * opt.Scale));
}

long double ToSceneY(const tViewOpt& opt, std::int32_t px) {
  return Div(px - opt.Width / 2, opt.Scale) + opt.CenterY;
}

long double ToSceneZ(const tViewOpt& opt, std::int32_t py) {
  return Div(opt.Height / 2 - py, opt.Scale) + opt.CenterZ;
}

bool HandleHit(std::int32_t hx, std::int32_t hy, std::int32_t x, std::int32_t y) {
  // Widened first, since the difference of two far-apart 32-bit pixels can overflow.
  const std::int64_t dx = std::int64_t(x) - hx;
  const std::int64_t dy = std::int64_t(y) - hy;
  return -3 < dx && dx < 3 && -3 < dy && dy < 3;
}

void DrawHandle(std::int32_t x, std::int32_t y, Canvas& canvas) {
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  // The right and bottom bounds are exclusive, hence + 3 for a mark that ends at + 2.
  canvas.Rectangle(Clamped(std::int64_t(x) - 3), Clamped(std::int64_t(y) - 3), Clamped(std::int64_t(x) + 3),
                   Clamped(std::int64_t(y) + 3));
  canvas.Brush.SetStyle(BrushStyle::Clear);
}
