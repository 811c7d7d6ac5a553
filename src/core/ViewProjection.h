#pragma once
// tViewOpt, the view settings every scene object draws with; the projection between scene and
// image pixels; the handle rule and mark shared by all objects.
#include "platform/Canvas.h"
#include "platform/Real.h"

#include <cstdint>

// The view settings. Height comes before Width, as the view stores them.
struct tViewOpt {
  Real Scale;                  // pixels per scene unit
  Real CenterY;                // scene y shown at the image centre
  Real CenterZ;                // scene z shown at the image centre
  ::Canvas* Canvas = nullptr;  // the main window's image; not owned
  std::int32_t Height = 0;
  std::int32_t Width = 0;
};

// Projection along the scene x axis: scene y to the right, scene z upwards. The argument may be
// an extended sum; it is not rounded to Real before it is scaled. A pixel outside the 32-bit
// range raises the invalid operation.
std::int32_t ToPixelX(const tViewOpt& opt, long double y);
std::int32_t ToPixelY(const tViewOpt& opt, long double z);
long double ToSceneY(const tViewOpt& opt, std::int32_t px);
long double ToSceneZ(const tViewOpt& opt, std::int32_t py);

// True when the pointer (x, y) lies in the 5 x 5 pixels centred on the handle (hx, hy).
bool HandleHit(std::int32_t hx, std::int32_t hy, std::int32_t x, std::int32_t y);

// The handle mark: 6 x 6 black pixels from (x - 3, y - 3) to (x + 2, y + 2), outlined with the
// current pen. Leaves the brush clear (and so white).
void DrawHandle(std::int32_t x, std::int32_t y, Canvas& canvas);
