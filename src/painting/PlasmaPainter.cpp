#include "painting/PlasmaPainter.h"

#include "platform/LargeBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using i64 = std::int64_t;

// Channel by channel (a + b) div 2, on pixels as the bitmap stores them (0xFFRRGGBB): the mean
// of each byte on its own, so the alpha byte stays 0xFF and the order of the channels does not
// matter. (a & b) + ((a ^ b) >> 1) is the floor of the mean of two bytes; the mask keeps each
// byte's shifted-out bit out of the byte below.
std::uint32_t Mean2(std::uint32_t a, std::uint32_t b) { return (a & b) + (((a ^ b) >> 1) & 0x7F7F7F7Fu); }

// Channel by channel (a + b + c + d) div 4 on stored pixels, from the means of the pairs: with
// a + b = 2·m1 + r1 and c + d = 2·m2 + r2 (r1, r2 the low bits), (a + b + c + d) div 4 is
// (m1 + m2 + (r1 and r2)) div 2, and (x + y + 1) div 2 exceeds (x + y) div 2 by the low bit of x + y.
std::uint32_t Mean4(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  const std::uint32_t m1 = Mean2(a, b), m2 = Mean2(c, d);
  const std::uint32_t bothOdd = (a ^ b) & (c ^ d) & 0x01010101u;
  return Mean2(m1, m2) + (bothOdd & (m1 ^ m2));
}

// Whether the two pixels differ by at least n along either axis.
bool Apart(i64 xa, i64 ya, i64 xb, i64 yb, int n) { return std::abs(xa - xb) >= n || std::abs(ya - yb) >= n; }

// The subdivision of a quadrilateral that lies wholly on the bitmap, so nothing needs clipping,
// in the bitmap's own coordinates (rows from its top, all at least 0 and below 65536). A point is
// one 64-bit word, y in the upper and x in the lower half: the halves add without carrying into
// each other, so the rounded-down means of the coordinates take one shift and one mask. Each
// point carries its pixel's address, worked out once.
class tInsideFill {
public:
  struct tPoint {
    std::uint64_t Xy;
    std::uint32_t* Pixel;
  };

  tInsideFill(std::uint32_t* bits, std::size_t width) : Bits(bits), Width(width) {}

  tPoint Point(i64 x, i64 y) const { return At(std::uint64_t(y) << 32 | std::uint64_t(x)); }

  // The quadrilateral P1 P2 P3 P4 and, while its diagonals are 3 or more apart, its parts.
  void Subdivide(tPoint p1, tPoint p2, tPoint p3, tPoint p4) const {
    const tParts m = Points(p1, p2, p3, p4);
    if (!Divides(p1, p2, p3, p4)) return;
    Part(p1, m.P12, m.Pc, m.P41);
    Part(m.P12, p2, m.P23, m.Pc);
    Part(m.P41, m.Pc, m.P34, p4);
    Part(m.Pc, m.P23, p3, m.P34);
  }

private:
  struct tParts {
    tPoint P12, P23, P34, P41, Pc;
  };

  tPoint At(std::uint64_t xy) const { return {xy, Bits + (xy >> 32) * Width + (xy & 0xFFFFFFFFu)}; }

  // Sets the edge midpoints and the centre of P1 P2 P3 P4 as the clipped subdivision below does; a
  // point is apart from another when it is not the same.
  [[gnu::always_inline]] tParts Points(tPoint p1, tPoint p2, tPoint p3, tPoint p4) const {
    constexpr std::uint64_t halves = 0x7FFFFFFF7FFFFFFFu, quarters = 0x3FFFFFFF3FFFFFFFu;
    const tParts m{At((p1.Xy + p2.Xy) >> 1 & halves), At((p2.Xy + p3.Xy) >> 1 & halves),
                   At((p3.Xy + p4.Xy) >> 1 & halves), At((p4.Xy + p1.Xy) >> 1 & halves),
                   At((p1.Xy + p2.Xy + p3.Xy + p4.Xy) >> 2 & quarters)};
    if (p1.Xy != p2.Xy) *m.P12.Pixel = Mean2(*p1.Pixel, *p2.Pixel);
    if (p2.Xy != p3.Xy) *m.P23.Pixel = Mean2(*p2.Pixel, *p3.Pixel);
    if (p3.Xy != p4.Xy) *m.P34.Pixel = Mean2(*p3.Pixel, *p4.Pixel);
    if (p4.Xy != p1.Xy) *m.P41.Pixel = Mean2(*p4.Pixel, *p1.Pixel);
    if (p1.Xy != p3.Xy || p2.Xy != p4.Xy) *m.Pc.Pixel = Mean4(*p1.Pixel, *p2.Pixel, *p3.Pixel, *p4.Pixel);
    return m;
  }

  // A part that is not divided further (most of them) is done here, without a call.
  [[gnu::always_inline]] void Part(tPoint p1, tPoint p2, tPoint p3, tPoint p4) const {
    if (Divides(p1, p2, p3, p4)) Subdivide(p1, p2, p3, p4);
    else Points(p1, p2, p3, p4);
  }

  // Whether a diagonal's ends lie 3 or more apart along either axis: the four differences at once
  // (x and y of P1 − P3 and of P2 − P4, in the lanes of a vector); d is 3 or more either way when
  // d + 2, taken as unsigned, exceeds 4.
  static bool Divides(tPoint p1, tPoint p2, tPoint p3, tPoint p4) {
    using tWords = std::uint64_t __attribute__((vector_size(16)));
    using tLanes = std::uint32_t __attribute__((vector_size(16)));
    const tLanes d = tLanes(tWords{p1.Xy, p2.Xy}) - tLanes(tWords{p3.Xy, p4.Xy}) + 2u;
    const tWords far = tWords(d > 4u);
    return (far[0] | far[1]) != 0;
  }

  std::uint32_t* Bits;
  std::size_t Width;
};

// Pixels as the fill reads and writes them, a window of the frame: frame coordinates, stored
// pixels, white outside the window, where a write is dropped.
struct tFillTarget {
  std::uint32_t* Bits;
  i64 Left;  // the frame column and row of the first pixel
  i64 Top;
  i64 Width;
  i64 Height;

  bool Inside(i64 x, i64 y) const { return x >= Left && x - Left < Width && y >= Top && y - Top < Height; }
  std::uint32_t& At(i64 x, i64 y) const { return Bits[(y - Top) * Width + (x - Left)]; }
  std::uint32_t Get(i64 x, i64 y) const { return Inside(x, y) ? At(x, y) : Bitmap::ToArgb(clWhite); }
  void Set(i64 x, i64 y, std::uint32_t pixel) const {
    if (Inside(x, y)) At(x, y) = pixel;
  }
};

// FillQuad's subdivision of P1 P2 P3 P4, the size guard passed. Everything drawn here lies within
// the corners' bounding box: a part off the bitmap changes nothing on it and is skipped, and a
// part wholly on it needs no clipping, nor do its parts.
void Subdivide(const tFillTarget& t, i64 x1, i64 y1, i64 x2, i64 y2, i64 x3, i64 y3, i64 x4, i64 y4) {
  const i64 left = std::min({x1, x2, x3, x4}), right = std::max({x1, x2, x3, x4});
  const i64 top = std::min({y1, y2, y3, y4}), bottom = std::max({y1, y2, y3, y4});
  if (right < t.Left || left - t.Left >= t.Width || bottom < t.Top || top - t.Top >= t.Height) return;
  if (t.Inside(left, top) && t.Inside(right, bottom)) {
    const tInsideFill inside(t.Bits, std::size_t(t.Width));
    inside.Subdivide(inside.Point(x1 - t.Left, y1 - t.Top), inside.Point(x2 - t.Left, y2 - t.Top),
                     inside.Point(x3 - t.Left, y3 - t.Top), inside.Point(x4 - t.Left, y4 - t.Top));
    return;
  }

  // Rounded down (the whole drawing has no negative coordinates, a sheet may): an arithmetic
  // shift is the floor of the quotient.
  const i64 x12 = (x1 + x2) >> 1, y12 = (y1 + y2) >> 1;
  const i64 x23 = (x2 + x3) >> 1, y23 = (y2 + y3) >> 1;
  const i64 x34 = (x3 + x4) >> 1, y34 = (y3 + y4) >> 1;
  const i64 x41 = (x4 + x1) >> 1, y41 = (y4 + y1) >> 1;
  const i64 xc = (x1 + x2 + x3 + x4) >> 2, yc = (y1 + y2 + y3 + y4) >> 2;

  // Edge midpoints in this order; each reads its ends as they are now, so a midpoint that fell
  // on a corner changes what the later edges and the centre read.
  const auto midpoint = [&t](i64 xa, i64 ya, i64 xb, i64 yb, i64 xm, i64 ym) {
    if (!Apart(xa, ya, xb, yb, 1)) return;
    t.Set(xm, ym, Mean2(t.Get(xa, ya), t.Get(xb, yb)));
  };
  midpoint(x1, y1, x2, y2, x12, y12);
  midpoint(x2, y2, x3, y3, x23, y23);
  midpoint(x3, y3, x4, y4, x34, y34);
  midpoint(x4, y4, x1, y1, x41, y41);

  if (Apart(x1, y1, x3, y3, 1) || Apart(x2, y2, x4, y4, 1))
    t.Set(xc, yc, Mean4(t.Get(x1, y1), t.Get(x2, y2), t.Get(x3, y3), t.Get(x4, y4)));

  // The parts lie within this quadrilateral's bounding box, so they pass the size guard too.
  if (Apart(x1, y1, x3, y3, 3) || Apart(x2, y2, x4, y4, 3)) {
    Subdivide(t, x1, y1, x12, y12, xc, yc, x41, y41);
    Subdivide(t, x12, y12, x2, y2, x23, y23, xc, yc);
    Subdivide(t, x41, y41, xc, yc, x34, y34, x4, y4);
    Subdivide(t, xc, yc, x23, y23, x3, y3, x34, y34);
  }
}

// A cell on t: its corner pixels, then, when whole, the fill between them.
void DrawOn(const tFillTarget& t, const TPoint (&c)[4], const TColor (&colors)[4], bool whole) {
  for (int k = 0; k < 4; ++k) t.Set(c[k].x, c[k].y, Bitmap::ToArgb(colors[k]));
  if (whole) Subdivide(t, c[0].x, c[0].y, c[1].x, c[1].y, c[2].x, c[2].y, c[3].x, c[3].y);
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

struct tPlasmaPainter::tOwnFill {
  std::once_flag Filled;
  std::vector<std::uint32_t, tLargeAllocator<std::uint32_t>> Pixels;  // 0 where the cell set none
  tFillTarget Box{};
  std::int64_t RowsLeft = 0;  // rows not yet copied into a band
};

void tPlasmaPainter::DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const {
  const int i = cell.I, j = cell.J;
  const TPoint c[4] = {corners.At(i, j), corners.At(i, j + 1), corners.At(i + 1, j + 1),
                       corners.At(i + 1, j)};
  const TColor colors[4] = {SourceColor(i, j), SourceColor(i, j + 1), SourceColor(i + 1, j + 1),
                            SourceColor(i + 1, j)};
  ::Bitmap& bitmap = canvas.Picture();
  const tFillTarget band{bitmap.Bits(), 0, canvas.BandTop(), bitmap.Width(), bitmap.Height()};
  const bool whole = cell.Use == CellUse::Whole;
  // The rows of the frame the cell reaches.
  const i64 top = std::max<i64>(0, cell.Top), bottom = std::min<i64>(OutHeight - 1, cell.Bottom);
  if (!whole || (top >= band.Top && bottom - band.Top < band.Height)) {
    DrawOn(band, c, colors, whole);
    return;
  }

  // A fill reads back only pixels it has set itself (the corners among them), all within the
  // cell's bounding box, and answers white off the frame. So the cell is filled on pixels of its
  // own, and the rows of the band take what it set there: the band needs no rows beyond its own,
  // and the cell is filled once however many bands it reaches.
  const std::shared_ptr<tOwnFill> fill = OwnFill(cell, c, colors, top, bottom);
  const tFillTarget& box = fill->Box;
  const i64 first = std::max(box.Top, band.Top), end = std::min(box.Top + box.Height, band.Top + band.Height);
  for (i64 y = first; y < end; ++y) {
    const std::uint32_t* from = &box.At(box.Left, y);
    std::uint32_t* to = &band.At(box.Left, y);
    for (i64 k = 0; k < box.Width; ++k)
      if (from[k] != 0) to[k] = from[k];
  }
  CopiedRows(cell, std::max<i64>(0, end - first));
}

std::shared_ptr<tPlasmaPainter::tOwnFill> tPlasmaPainter::OwnFill(const tCell& cell, const TPoint (&c)[4],
                                                                  const TColor (&colors)[4], std::int64_t top,
                                                                  std::int64_t bottom) const {
  std::shared_ptr<tOwnFill> fill;
  {
    const std::lock_guard lock(OwnFillsLock);
    std::shared_ptr<tOwnFill>& kept = OwnFills[std::uint32_t(cell.I) << 16 | cell.J];
    if (!kept) {
      // The bounding box on the frame; the frame's width is every band's.
      kept = std::make_shared<tOwnFill>();
      const i64 left = std::max<i64>(0, std::min({c[0].x, c[1].x, c[2].x, c[3].x}));
      const i64 right = std::min<i64>(OutWidth - 1, std::max({c[0].x, c[1].x, c[2].x, c[3].x}));
      kept->Box = {nullptr, left, top, right - left + 1, bottom - top + 1};
      kept->RowsLeft = kept->Box.Height;
    }
    fill = kept;
  }
  // The first band to reach the cell fills it; another one that reaches it meanwhile waits.
  std::call_once(fill->Filled, [&] {
    fill->Pixels.assign(std::size_t(fill->Box.Width) * std::size_t(fill->Box.Height), 0);
    fill->Box.Bits = fill->Pixels.data();
    DrawOn(fill->Box, c, colors, true);
  });
  return fill;
}

void tPlasmaPainter::CopiedRows(const tCell& cell, std::int64_t rows) const {
  const std::lock_guard lock(OwnFillsLock);
  const auto kept = OwnFills.find(std::uint32_t(cell.I) << 16 | cell.J);
  if (kept != OwnFills.end() && (kept->second->RowsLeft -= rows) <= 0) OwnFills.erase(kept);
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
  ::Bitmap& bitmap = canvas.Picture();
  Subdivide({bitmap.Bits(), 0, canvas.BandTop(), bitmap.Width(), bitmap.Height()}, x1, y1, x2, y2, x3, y3, x4,
            y4);
  return true;
}
