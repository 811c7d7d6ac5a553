#include "painting/PlasmaPainter.h"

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

}  // namespace

void tPlasmaPainter::Paint() {
  Canvas& canvas = Bitmap.GetCanvas();
  const tLattice<bool>& hit = Source.PaperHit;
  PaintColumns(PictureWidth() - 2, PictureHeight() - 2, [&](int i, int j) {
    if (!(hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1])) {
      ++CellsLeftOut;
      return;
    }
    const TPoint a00 = OutPixel(i, j);
    const TPoint a01 = OutPixel(i, j + 1);
    const TPoint a11 = OutPixel(i + 1, j + 1);
    const TPoint a10 = OutPixel(i + 1, j);
    canvas.SetPixel(a00.x, a00.y, SourceColor(i, j));
    canvas.SetPixel(a01.x, a01.y, SourceColor(i, j + 1));
    canvas.SetPixel(a11.x, a11.y, SourceColor(i + 1, j + 1));
    canvas.SetPixel(a10.x, a10.y, SourceColor(i + 1, j));
    // A cell too large to fill keeps only its corner pixels: it counts as left out.
    if (!FillQuad(a00.x, a00.y, a01.x, a01.y, a11.x, a11.y, a10.x, a10.y)) ++CellsLeftOut;
  });
}

bool tPlasmaPainter::TooLarge(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) const {
  // Size guard over the four edges and both diagonals, against the scale as a real: no two
  // corners more than one scene unit apart along either axis.
  const auto tooFar = [this](std::int32_t xa, std::int32_t ya, std::int32_t xb, std::int32_t yb) {
    return (long double)std::abs(xa - xb) > ScaleX || (long double)std::abs(ya - yb) > ScaleY;
  };
  return tooFar(x1, y1, x2, y2) || tooFar(x2, y2, x3, y3) || tooFar(x3, y3, x4, y4) ||
         tooFar(x4, y4, x1, y1) || tooFar(x1, y1, x3, y3) || tooFar(x2, y2, x4, y4);
}

bool tPlasmaPainter::FillQuad(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                              std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) {
  if (TooLarge(x1, y1, x2, y2, x3, y3, x4, y4)) return false;

  Canvas& canvas = Bitmap.GetCanvas();
  // Coordinates are never negative, so / rounds down.
  const std::int32_t x12 = (x1 + x2) / 2, y12 = (y1 + y2) / 2;
  const std::int32_t x23 = (x2 + x3) / 2, y23 = (y2 + y3) / 2;
  const std::int32_t x34 = (x3 + x4) / 2, y34 = (y3 + y4) / 2;
  const std::int32_t x41 = (x4 + x1) / 2, y41 = (y4 + y1) / 2;
  const std::int32_t xc = (x1 + x2 + x3 + x4) / 4, yc = (y1 + y2 + y3 + y4) / 4;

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
    FillQuad(x1, y1, x12, y12, xc, yc, x41, y41);
    FillQuad(x12, y12, x2, y2, x23, y23, xc, yc);
    FillQuad(x41, y41, xc, yc, x34, y34, x4, y4);
    FillQuad(xc, yc, x23, y23, x3, y3, x34, y34);
  }
  return true;
}
