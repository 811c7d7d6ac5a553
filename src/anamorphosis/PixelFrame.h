#pragma once
// tPixelFrame: where the paper lies on a bitmap. The painters paint through it, the marks draw
// through it, and the eye-view simulation samples a finished drawing through it.
#include "platform/Real.h"

#include <cstdint>

// The paper point (u, v) is in pixel column Round(u·Scale) − Left and row Top − Round(v·Scale) of
// a bitmap of Width × Height pixels: u grows to the right, v upwards. A band of rows r0 .. r1 − 1
// of it is the frame with Top − r0 and Height r1 − r0.
struct tPixelFrame {
  Real Scale;  // pixels per cm
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  // The unrounded position: pixel (x, y) has its centre at X = x, Y = y.
  long double X(long double u) const { return u * Scale - Left; }
  long double Y(long double v) const { return Top - v * Scale; }

  // The pixel the eye-view simulation samples at paper point (u, v): column floor(X(u)), row
  // floor(Y(v)), so pixel (x, y) holds the points with x ≤ X < x + 1 and y ≤ Y < y + 1. False when
  // that lies outside Width × Height, or for a point that is not a number.
  bool PixelAt(long double u, long double v, int& x, int& y) const {
    const long double fx = X(u);
    const long double fy = Y(v);
    // Written so that a NaN fails too.
    if (!(fx >= 0 && fx < Width && fy >= 0 && fy < Height)) return false;
    // Both are at least 0 here, where truncation is the floor.
    x = int(fx);
    y = int(fy);
    return true;
  }
};
