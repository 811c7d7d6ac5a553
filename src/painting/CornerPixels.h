#pragma once
// tCornerPixels: the output pixel of every lattice point of a drawing, rounded once. A corner is
// shared by up to four cells and every band a cell reaches into; rounding it once keeps the
// painters' work per cell down to reading four entries.
#include "core/Progress.h"
#include "platform/Canvas.h"
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <vector>

class tPainter;

class tCornerPixels {
public:
  // Every lattice point (0 ≤ i ≤ W, 0 ≤ j ≤ H) that reached the paper and has a pixel in the 32-bit
  // range (tPainter::CornerPixel), the columns split between threads; watch looks for a stop after
  // every column and raises CancelledError.
  tCornerPixels(const tPainter& painter, const tStopWatch& watch);

  // False for a point that missed the paper or lies beyond the pixel range.
  bool Has(int i, int j) const { return Known[Index(i, j)] != 0; }
  // The pixel of a point that Has one.
  const TPoint& At(int i, int j) const { return Pixels[Index(i, j)]; }

private:
  std::size_t Index(int i, int j) const { return std::size_t(i) * Rows + std::size_t(j); }

  std::size_t Rows;  // H + 1
  std::vector<TPoint, tLargeAllocator<TPoint>> Pixels;
  std::vector<std::uint8_t, tLargeAllocator<std::uint8_t>> Known;
};
