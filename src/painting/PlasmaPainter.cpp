#include "painting/PlasmaPainter.h"

#include <algorithm>
#include <cstdlib>

namespace {

TColor Channel(TColor c, int shift) { return (c >> shift) & 0xFFu; }

// Channel by channel (a + b) div 2.
TColor Mean2(TColor a, TColor b) {
  TColor mean = 0;
  for (int shift = 0; shift <= 16; shift += 8) mean |= ((Channel(a, shift) + Channel(b, shift)) / 2) << shift;
  return mean;
}

// Channel by channel (a + b + c + d) div 4.
TColor Mean4(TColor a, TColor b, TColor c, TColor d) {
  TColor mean = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    mean |= ((Channel(a, shift) + Channel(b, shift) + Channel(c, shift) + Channel(d, shift)) / 4) << shift;
  return mean;
}

// Whether the two pixels differ by at least n along either axis.
bool Apart(std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb, int n) {
  return std::abs(xa - xb) >= n || std::abs(ya - yb) >= n;
}

// sum div n rounded down: on a sheet a corner can lie left of or above the bitmap.
std::int32_t FloorDiv(std::int64_t sum, int n) {
  return std::int32_t(sum >= 0 ? sum / n : -((-sum + n - 1) / n));
}

}  // namespace

void tPlasmaPainter::ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                               std::int64_t& leftOut) const {
  for (int i = firstColumn; i < endColumn && i <= PictureWidth() - 2; ++i)
    for (int j = 0; j <= PictureHeight() - 2; ++j) {
      // Only with a sheet can a corner lie beyond the pixel range; such a cell is far off the sheet.
      if (!(corners.Has(i, j) && corners.Has(i, j + 1) && corners.Has(i + 1, j + 1) &&
            corners.Has(i + 1, j))) {
        ++leftOut;
        continue;
      }
      const TPoint a00 = corners.At(i, j), a01 = corners.At(i, j + 1), a11 = corners.At(i + 1, j + 1),
                   a10 = corners.At(i + 1, j);
      // A cell too large to fill keeps only its corner pixels: it counts as left out, on the
      // bitmap or off it.
      const bool tooLarge = TooLarge(a00.x, a00.y, a01.x, a01.y, a11.x, a11.y, a10.x, a10.y);
      if (tooLarge) ++leftOut;
      const std::int32_t top = std::min({a00.y, a01.y, a11.y, a10.y});
      const std::int32_t bottom = std::max({a00.y, a01.y, a11.y, a10.y});
      // A cell wholly off the bitmap changes nothing on it.
      if (!TouchesBitmap(std::min({a00.x, a01.x, a11.x, a10.x}), top, std::max({a00.x, a01.x, a11.x, a10.x}),
                         bottom))
        continue;
      cells.push_back({top, bottom, std::uint16_t(i), std::uint16_t(j),
                       tooLarge ? CellUse::CornersOnly : CellUse::Whole});
    }
}

void tPlasmaPainter::DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const {
  const int i = cell.I, j = cell.J;
  const TPoint a00 = corners.At(i, j), a01 = corners.At(i, j + 1), a11 = corners.At(i + 1, j + 1),
               a10 = corners.At(i + 1, j);
  canvas.SetPixel(a00.x, a00.y, SourceColor(i, j));
  canvas.SetPixel(a01.x, a01.y, SourceColor(i, j + 1));
  canvas.SetPixel(a11.x, a11.y, SourceColor(i + 1, j + 1));
  canvas.SetPixel(a10.x, a10.y, SourceColor(i + 1, j));
  if (cell.Use == CellUse::Whole) FillQuad(canvas, a00.x, a00.y, a01.x, a01.y, a11.x, a11.y, a10.x, a10.y);
}

bool tPlasmaPainter::TooLarge(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) const {
  // Size guard over the four edges and both diagonals, against the scale as a real: no two
  // corners more than one scene unit apart along either axis.
  // In 64 bits: far off a sheet the corners can be more than 2^31 pixels apart.
  const auto tooFar = [this](std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb) {
    return (long double)std::llabs(xa - xb) > ScaleX || (long double)std::llabs(ya - yb) > ScaleY;
  };
  return tooFar(x1, y1, x2, y2) || tooFar(x2, y2, x3, y3) || tooFar(x3, y3, x4, y4) ||
         tooFar(x4, y4, x1, y1) || tooFar(x1, y1, x3, y3) || tooFar(x2, y2, x4, y4);
}

bool tPlasmaPainter::FillQuad(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                              std::int32_t y2, std::int32_t x3, std::int32_t y3, std::int32_t x4,
                              std::int32_t y4) const {
  if (TooLarge(x1, y1, x2, y2, x3, y3, x4, y4)) return false;

  // Everything drawn here lies within the corners' bounding box: off the canvas (a band shows
  // only some rows) it changes nothing.
  const std::int64_t top = std::min({y1, y2, y3, y4}), bottom = std::max({y1, y2, y3, y4});
  if (std::max({x1, x2, x3, x4}) < 0 || std::min({x1, x2, x3, x4}) >= canvas.Width() ||
      bottom < canvas.BandTop() || top >= std::int64_t(canvas.BandTop()) + canvas.Height())
    return true;

  // Rounded down (the whole drawing has no negative coordinates, a sheet may).
  const std::int32_t x12 = FloorDiv(std::int64_t(x1) + x2, 2), y12 = FloorDiv(std::int64_t(y1) + y2, 2);
  const std::int32_t x23 = FloorDiv(std::int64_t(x2) + x3, 2), y23 = FloorDiv(std::int64_t(y2) + y3, 2);
  const std::int32_t x34 = FloorDiv(std::int64_t(x3) + x4, 2), y34 = FloorDiv(std::int64_t(y3) + y4, 2);
  const std::int32_t x41 = FloorDiv(std::int64_t(x4) + x1, 2), y41 = FloorDiv(std::int64_t(y4) + y1, 2);
  const std::int32_t xc = FloorDiv(std::int64_t(x1) + x2 + x3 + x4, 4);
  const std::int32_t yc = FloorDiv(std::int64_t(y1) + y2 + y3 + y4, 4);

  // Edge midpoints in this order; each reads its ends as they are now, so a midpoint that fell
  // on a corner changes what the later edges and the centre read.
  const auto midpoint = [&canvas](std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb,
                                  std::int32_t xm, std::int32_t ym) {
    if (!Apart(xa, ya, xb, yb, 1)) return;
    canvas.SetPixel(xm, ym, Mean2(canvas.Pixel(xa, ya), canvas.Pixel(xb, yb)));
  };
  midpoint(x1, y1, x2, y2, x12, y12);
  midpoint(x2, y2, x3, y3, x23, y23);
  midpoint(x3, y3, x4, y4, x34, y34);
  midpoint(x4, y4, x1, y1, x41, y41);

  if (Apart(x1, y1, x3, y3, 1) || Apart(x2, y2, x4, y4, 1))
    canvas.SetPixel(
        xc, yc,
        Mean4(canvas.Pixel(x1, y1), canvas.Pixel(x2, y2), canvas.Pixel(x3, y3), canvas.Pixel(x4, y4)));

  if (Apart(x1, y1, x3, y3, 3) || Apart(x2, y2, x4, y4, 3)) {
    FillQuad(canvas, x1, y1, x12, y12, xc, yc, x41, y41);
    FillQuad(canvas, x12, y12, x2, y2, x23, y23, xc, yc);
    FillQuad(canvas, x41, y41, xc, yc, x34, y34, x4, y4);
    FillQuad(canvas, xc, yc, x23, y23, x3, y3, x34, y34);
  }
  return true;
}
