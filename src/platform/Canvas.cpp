#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// All coordinates are widened to 64 bits before any arithmetic, and the products that can pass
// 2^63 (line and edge intersections, the ellipse equation) are formed in 128 bits, so that a
// coordinate anywhere in the int range gives the exact pixels. Loops run over visible rows and
// columns only.

namespace {

using i64 = std::int64_t;
using u64 = std::uint64_t;
using i128 = __int128;
using u128 = unsigned __int128;

template <class T>
T FloorDiv(T n, T d) {  // d > 0
  T q = n / d;
  if (n % d != 0 && n < 0) --q;
  return q;
}

template <class T>
T CeilDiv(T n, T d) {  // d > 0
  return -FloorDiv<T>(-n, d);
}

// Largest r with r * r <= n.
u64 ISqrt(u64 n) {
  u64 r = static_cast<u64>(std::sqrt(static_cast<long double>(n)));
  while (static_cast<u128>(r) * r > n) --r;
  while (static_cast<u128>(r + 1) * (r + 1) <= n) ++r;
  return r;
}

// Pixels xa..xb (inclusive) of row y, clipped.
void FillSpan(Bitmap& bm, i64 y, i64 xa, i64 xb, std::uint32_t argb) {
  const i64 w = bm.Width();
  if (y < 0 || y >= bm.Height()) return;
  xa = std::max<i64>(xa, 0);
  xb = std::min<i64>(xb, w - 1);
  if (xa > xb) return;
  std::uint32_t* row = bm.Bits() + y * w;
  std::fill(row + xa, row + xb + 1, argb);
}

// Steps first .. last of a line from (x0, y0) (see DrawLine), all inside the bitmap: at step first
// the minor offset is j with remainder rem of (2 k m + n) / (2 n).
void StepLine(Bitmap& bm, i64 x0, i64 y0, bool xMajor, i64 sp, i64 sq, i64 first, i64 last, i64 j, i64 rem,
              i64 n, i64 m, std::uint32_t argb) {
  const i64 w = bm.Width();
  const i64 twoN = 2 * n;  // below 2^34
  const i64 twoM = 2 * m;
  const i64 p = (xMajor ? x0 : y0) + sp * first;
  const i64 q = (xMajor ? y0 : x0) + sq * j;
  const i64 x = xMajor ? p : q;
  const i64 y = xMajor ? q : p;
  const i64 pStride = xMajor ? sp : sp * w;
  const i64 qStride = xMajor ? sq * w : sq;
  std::uint32_t* pixel = bm.Bits() + y * w + x;
  for (i64 k = first;; ++k) {
    *pixel = argb;
    if (k == last) break;
    pixel += pStride;
    rem += twoM;
    if (rem >= twoN) {
      rem -= twoN;
      pixel += qStride;
    }
  }
}

// The line from (x0, y0) towards (x1, y1) without its end pixel. Step k = 0 .. n-1 along the
// major axis (n = the larger of |dx| and |dy|) sets the pixel at major offset k and minor offset
// floor((2 k m + n) / (2 n)) with m the smaller of |dx| and |dy|: the ideal line rounded to the
// nearest pixel, an exact half going away from the start. Only the steps whose pixels lie inside
// the bitmap are visited.
void DrawLine(Bitmap& bm, i64 x0, i64 y0, i64 x1, i64 y1, std::uint32_t argb) {
  const i64 w = bm.Width();
  const i64 h = bm.Height();
  if (w == 0 || h == 0) return;
  const i64 dx = x1 - x0;
  const i64 dy = y1 - y0;
  const i64 adx = dx < 0 ? -dx : dx;
  const i64 ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const i64 n = xMajor ? adx : ady;
  if (n == 0) return;
  const i64 m = xMajor ? ady : adx;
  const i64 p0 = xMajor ? x0 : y0;  // major axis start
  const i64 q0 = xMajor ? y0 : x0;  // minor axis start
  const i64 sp = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const i64 sq = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const i64 pExtent = xMajor ? w : h;
  const i64 qExtent = xMajor ? h : w;

  // A line wholly inside draws every step: the clipping below (exact, in 128 bits) is not needed.
  if (x0 >= 0 && x1 >= 0 && y0 >= 0 && y1 >= 0 && x0 < w && x1 < w && y0 < h && y1 < h) {
    StepLine(bm, x0, y0, xMajor, sp, sq, 0, n - 1, 0, n, n, m, argb);
    return;
  }

  // Steps whose major coordinate p0 + sp k lies inside.
  i128 kLo = 0;
  i128 kHi = n - 1;
  if (sp > 0) {
    kLo = std::max<i128>(kLo, -p0);
    kHi = std::min<i128>(kHi, pExtent - 1 - p0);
  } else {
    kLo = std::max<i128>(kLo, p0 - (pExtent - 1));
    kHi = std::min<i128>(kHi, p0);
  }
  // Minor offsets j whose coordinate q0 + sq j lies inside.
  const i64 jLo = sq > 0 ? -q0 : q0 - (qExtent - 1);
  const i64 jHi = sq > 0 ? qExtent - 1 - q0 : q0;
  if (m == 0) {
    if (jLo > 0 || jHi < 0) return;
  } else {
    // The minor offset grows with k, so the steps with jLo <= j(k) <= jHi form one range:
    // j(k) >= jLo  <=>  2 k m + n >= 2 n jLo
    // j(k) <= jHi  <=>  2 k m + n <= 2 n (jHi + 1) - 1
    const i128 twoN = 2 * static_cast<i128>(n);
    const i128 twoM = 2 * static_cast<i128>(m);
    kLo = std::max<i128>(kLo, CeilDiv<i128>(twoN * jLo - n, twoM));
    kHi = std::min<i128>(kHi, FloorDiv<i128>(twoN * (static_cast<i128>(jHi) + 1) - n - 1, twoM));
  }
  if (kLo > kHi) return;

  const i64 first = static_cast<i64>(kLo);
  const i128 num = 2 * static_cast<i128>(first) * m + n;
  const i64 twoN = 2 * n;  // below 2^34
  StepLine(bm, x0, y0, xMajor, sp, sq, first, static_cast<i64>(kHi), static_cast<i64>(num / twoN),
           static_cast<i64>(num % twoN), n, m, argb);
}

// Half the width of an ellipse row, in half pixels. The ellipse goes through the centres of the
// outermost pixels of its box: semi-axes A/2 and B/2 pixels (A = box width - 1, B = box height - 1),
// u and v the offsets of a pixel centre from the centre in half pixels (u has A's parity, v B's).
// A pixel belongs to the figure when the horizontal or the vertical segment through its centre,
// reaching to the pixel's edges (u +- 1 resp. v +- 1), meets the closed ellipse
// u^2/A^2 + v^2/B^2 <= 1. For a row |v| <= B the answer is the largest such |u|; every row has one.
i64 EllipseRowHalf(u64 A, u64 B, u64 av) {
  if (B == 0) return static_cast<i64>(A);
  const u128 a2 = static_cast<u128>(A) * A;  // < 2^64, and so are the quotients below
  const u128 b2 = static_cast<u128>(B) * B;
  // Horizontal segment: |u| - 1 <= A sqrt(B^2 - v^2) / B.
  u64 half = std::min<u64>(A, 1 + ISqrt(static_cast<u64>(a2 * (b2 - static_cast<u128>(av) * av) / b2)));
  // Vertical segment: |v| - 1 <= B sqrt(A^2 - u^2) / A, always met when |v| <= 1.
  if (av <= 1) {
    half = A;
  } else {
    const u128 w = av - 1;
    half = std::max<u64>(half, ISqrt(static_cast<u64>(a2 * (b2 - w * w) / b2)));
  }
  if ((A - half) & 1) --half;
  return static_cast<i64>(half);
}

// Crossings of the scan line through the pixel centres of row y with the polygon's edges, each as
// the first pixel column whose centre lies at or right of the crossing. T must hold
// 2 |dy| |x| + 2 |y - y0| |dx| for the coordinates given.
template <class T>
int RowCrossings(std::span<const TPoint> pts, i64 y, i64* out) {
  const std::size_t n = pts.size();
  int count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint& a = pts[i];
    const TPoint& b = pts[i + 1 == n ? 0 : i + 1];
    if (a.y == b.y) continue;
    const TPoint& top = a.y < b.y ? a : b;
    const TPoint& bottom = a.y < b.y ? b : a;
    if (y < top.y || y >= bottom.y) continue;
    // Crossing X = x0 + (y + 1/2 - y0) dx / dy; first column with x + 1/2 >= X is ceil(X - 1/2).
    const T dy = T(bottom.y) - T(top.y);
    const T dx = T(bottom.x) - T(top.x);
    const T num = 2 * dy * T(top.x) + (2 * (T(y) - T(top.y)) + 1) * dx - dy;
    out[count++] = static_cast<i64>(CeilDiv<T>(num, 2 * dy));
  }
  return count;
}

}  // namespace

void TBrush::SetStyle(BrushStyle style) {
  CurrentStyle = style;
  if (style == BrushStyle::Clear) Color = clWhite;
}

void Canvas::MoveTo(int x, int y) { Pos = {x, y}; }

void Canvas::LineTo(int x, int y) {
  DrawLine(*Target, Pos.x, i64(Pos.y) - Top, x, i64(y) - Top, Bitmap::ToArgb(Pen.Color));
  Pos = {x, y};
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
  const i64 l = std::min(x1, x2);
  const i64 r = std::max(x1, x2);
  const i64 t = i64(std::min(y1, y2)) - Top;
  const i64 b = i64(std::max(y1, y2)) - Top;
  if (l == r || t == b) return;
  const std::uint32_t pen = Bitmap::ToArgb(Pen.Color);
  const std::uint32_t brush = Bitmap::ToArgb(Brush.Color);
  const bool solid = Brush.Style() == BrushStyle::Solid;
  const i64 yFirst = std::max<i64>(t, 0);
  const i64 yLast = std::min<i64>(b - 1, Target->Height() - 1);
  for (i64 y = yFirst; y <= yLast; ++y) {
    if (y == t || y == b - 1) {
      FillSpan(*Target, y, l, r - 1, pen);
      continue;
    }
    FillSpan(*Target, y, l, l, pen);
    FillSpan(*Target, y, r - 1, r - 1, pen);
    if (solid) FillSpan(*Target, y, l + 1, r - 2, brush);
  }
}

void Canvas::FillRect(int x1, int y1, int x2, int y2) {
  if (Brush.Style() != BrushStyle::Solid) return;
  const i64 l = std::min(x1, x2);
  const i64 r = std::max(x1, x2);
  const i64 t = i64(std::min(y1, y2)) - Top;
  const i64 b = i64(std::max(y1, y2)) - Top;
  const std::uint32_t brush = Bitmap::ToArgb(Brush.Color);
  const i64 yFirst = std::max<i64>(t, 0);
  const i64 yLast = std::min<i64>(b - 1, Target->Height() - 1);
  for (i64 y = yFirst; y <= yLast; ++y) FillSpan(*Target, y, l, r - 1, brush);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
  const i64 l = std::min(x1, x2);
  const i64 r = std::max(x1, x2);
  const i64 t = i64(std::min(y1, y2)) - Top;
  const i64 b = i64(std::max(y1, y2)) - Top;
  if (l == r || t == b) return;
  const u64 A = static_cast<u64>(r - l - 1);
  const u64 B = static_cast<u64>(b - t - 1);
  const i64 cx2 = l + r - 1;  // twice the centre
  const i64 cy2 = t + b - 1;
  const std::uint32_t pen = Bitmap::ToArgb(Pen.Color);
  const std::uint32_t brush = Bitmap::ToArgb(Brush.Color);
  const bool solid = Brush.Style() == BrushStyle::Solid;
  // Half width of row y in half pixels, -1 for rows outside the box.
  auto rowHalf = [&](i64 y) -> i64 {
    if (y < t || y >= b) return -1;
    const i64 v = 2 * y - cy2;
    return EllipseRowHalf(A, B, static_cast<u64>(v < 0 ? -v : v));
  };
  const i64 yFirst = std::max<i64>(t, 0);
  const i64 yLast = std::min<i64>(b - 1, Target->Height() - 1);
  if (yFirst > yLast) return;
  i64 above = rowHalf(yFirst - 1);
  i64 here = rowHalf(yFirst);
  for (i64 y = yFirst; y <= yLast; ++y) {
    const i64 below = rowHalf(y + 1);
    // The outline is every pixel of the figure with a 4-neighbour outside it. Rows are centred
    // runs, so the pixels with all four neighbours inside are those within the shorter of the
    // neighbouring rows and not at this row's ends.
    const i64 inner = std::min({above, below, here - 2});
    if (solid && inner >= 0) {
      FillSpan(*Target, y, (cx2 - here) / 2, (cx2 - inner) / 2 - 1, pen);
      FillSpan(*Target, y, (cx2 - inner) / 2, (cx2 + inner) / 2, brush);
      FillSpan(*Target, y, (cx2 + inner) / 2 + 1, (cx2 + here) / 2, pen);
    } else if (inner >= 0) {
      FillSpan(*Target, y, (cx2 - here) / 2, (cx2 - inner) / 2 - 1, pen);
      FillSpan(*Target, y, (cx2 + inner) / 2 + 1, (cx2 + here) / 2, pen);
    } else {
      FillSpan(*Target, y, (cx2 - here) / 2, (cx2 + here) / 2, pen);
    }
    above = here;
    here = below;
  }
}

void Canvas::Polygon(std::span<const TPoint> points) {
  const std::size_t n = points.size();
  if (n == 0) return;
  const std::uint32_t pen = Bitmap::ToArgb(Pen.Color);
  const bool onePoint = std::all_of(points.begin(), points.end(), [&](const TPoint& p) {
    return p.x == points[0].x && p.y == points[0].y;
  });
  if (onePoint) {
    // Every edge has length 0 and would draw nothing; the figure is that one pixel.
    SetPixel(points[0].x, points[0].y, Pen.Color);
    return;
  }

  if (Brush.Style() == BrushStyle::Solid) {
    i64 yMin = points[0].y;
    i64 yMax = points[0].y;
    i64 extent = 0;
    for (const TPoint& p : points) {
      yMin = std::min<i64>(yMin, p.y);
      yMax = std::max<i64>(yMax, p.y);
      extent = std::max({extent, std::abs(i64(p.x)), std::abs(i64(p.y))});
    }
    // Frame rows; the crossings depend on differences of rows only.
    const i64 yFirst = std::max<i64>(yMin, Top);
    const i64 yLast = std::min<i64>(yMax - 1, i64(Top) + Target->Height() - 1);
    if (yFirst <= yLast && Target->Width() > 0) {
      std::array<i64, 16> fixed;
      std::vector<i64> grown;
      i64* cross = fixed.data();
      if (n > fixed.size()) {
        grown.resize(n);
        cross = grown.data();
      }
      // With coordinates below 2^28 the crossing numerators stay below 2^62.
      const bool small = extent < (i64(1) << 28);
      const std::uint32_t brush = Bitmap::ToArgb(Brush.Color);
      for (i64 y = yFirst; y <= yLast; ++y) {
        const int count = small ? RowCrossings<i64>(points, y, cross) : RowCrossings<i128>(points, y, cross);
        std::sort(cross, cross + count);
        for (int i = 0; i + 1 < count; i += 2) FillSpan(*Target, y - Top, cross[i], cross[i + 1] - 1, brush);
      }
    }
  }

  for (std::size_t i = 0; i < n; ++i) {
    const TPoint& a = points[i];
    const TPoint& b = points[i + 1 == n ? 0 : i + 1];
    DrawLine(*Target, a.x, i64(a.y) - Top, b.x, i64(b.y) - Top, pen);
  }
}

TColor Canvas::Pixel(int x, int y) const {
  const i64 row = i64(y) - Top;
  if (row < 0 || row >= Target->Height()) return clWhite;
  return Target->Pixel(x, int(row));
}

void Canvas::SetPixel(int x, int y, TColor color) {
  const i64 row = i64(y) - Top;
  if (row < 0 || row >= Target->Height()) return;
  Target->SetPixel(x, int(row), color);
}

void Canvas::Draw(int x, int y, const Bitmap& source) {
  if (&source == Target) {
    const Bitmap copy(source);
    Draw(x, y, copy);
    return;
  }
  const i64 w = Target->Width();
  const i64 h = Target->Height();
  const i64 top = i64(y) - Top;
  const i64 sx0 = std::max<i64>(0, -i64(x));
  const i64 sx1 = std::min<i64>(source.Width(), w - x);
  const i64 sy0 = std::max<i64>(0, -top);
  const i64 sy1 = std::min<i64>(source.Height(), h - top);
  if (sx0 >= sx1 || sy0 >= sy1) return;
  for (i64 sy = sy0; sy < sy1; ++sy) {
    const std::uint32_t* from = source.Bits() + sy * source.Width();
    std::copy(from + sx0, from + sx1, Target->Bits() + (sy + top) * w + (sx0 + x));
  }
}
