#include "painting/Marks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The x (as a closed interval) where a·x + b lies in [lo, hi]; false when none.
bool Between(long double a, long double b, long double lo, long double hi, long double& x0, long double& x1) {
  if (a == 0) {
    x0 = -INFINITY;
    x1 = INFINITY;
    return b >= lo && b <= hi;
  }
  x0 = (lo - b) / a;
  x1 = (hi - b) / a;
  if (x0 > x1) std::swap(x0, x1);
  return true;
}

// The x of row y within half of the segment: the union of the band along it and the two end
// discs, which is one interval since the figure is convex.
bool RowSpan(long double x0, long double y0, long double x1, long double y1, long double half, long double y,
             long double& from, long double& to) {
  from = INFINITY;
  to = -INFINITY;
  const auto take = [&](long double a, long double b) {
    from = std::min(from, a);
    to = std::max(to, b);
  };
  for (const auto& [px, py] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
    const long double dy = y - py;
    if (std::fabs(dy) <= half) {
      const long double s = std::sqrt(half * half - dy * dy);
      take(px - s, px + s);
    }
  }
  const long double dx = x1 - x0, dy = y1 - y0;
  const long double len2 = dx * dx + dy * dy;
  if (len2 > 0) {
    // Across: dx·(y − y0) − dy·(x − x0) within half·len; along: dx·(x − x0) + dy·(y − y0) in [0, len²].
    const long double reach = half * std::sqrt(len2);
    long double a0, a1, b0, b1;
    if (Between(-dy, dx * (y - y0) + dy * x0, -reach, reach, a0, a1) &&
        Between(dx, dy * (y - y0) - dx * x0, 0, len2, b0, b1) && std::max(a0, b0) <= std::min(a1, b1))
      take(std::max(a0, b0), std::min(a1, b1));
  }
  return from <= to;
}

// A line of a mark between two paper points.
struct tPaperSegment {
  long double U0, V0, U1, V1;
};

// The footprint's marks: the outline, the cross at its centre and, when the viewer's side is
// known, the arrow toward it.
std::vector<tPaperSegment> FootprintSegments(const tAnamorph& anamorph, const tFootprint& f) {
  std::vector<tPaperSegment> lines;
  const auto at = [&f](int k, long double& u, long double& v) {
    const long double t = 2 * std::numbers::pi_v<long double> * k / OutlineSegments;
    u = f.Center.U + f.AxisA.U * std::cos(t) + f.AxisB.U * std::sin(t);
    v = f.Center.V + f.AxisA.V * std::cos(t) + f.AxisB.V * std::sin(t);
  };
  // Polygons' outline is their edges.
  for (const auto& ring : f.Rings)
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const tPaperPoint& a = ring[k];
      const tPaperPoint& b = ring[(k + 1) % ring.size()];
      lines.push_back({a.U, a.V, b.U, b.V});
    }
  long double u0, v0;
  at(0, u0, v0);
  for (int k = 1; k <= OutlineSegments && f.Rings.empty(); ++k) {
    long double u1, v1;
    at(k, u1, v1);
    lines.push_back({u0, v0, u1, v1});
    u0 = u1;
    v0 = v1;
  }
  const tPaperPoint& c = f.Center;
  lines.push_back({c.U - CrossArmCm, c.V, c.U + CrossArmCm, c.V});
  lines.push_back({c.U, c.V - CrossArmCm, c.U, c.V + CrossArmCm});

  const auto d = ViewerDirection(anamorph, c);
  if (!d) return lines;
  const long double length = f.Reach(d->U, d->V) + ArrowBeyondCm;
  const long double tipU = c.U + d->U * length, tipV = c.V + d->V * length;
  lines.push_back({c.U, c.V, tipU, tipV});
  // The head: two strokes back from the tip, 30° either side of the shaft.
  const long double cs = std::cos(std::numbers::pi_v<long double> / 6), sn = 0.5L;
  for (const long double side : {1.0L, -1.0L}) {
    const long double bu = -d->U * cs - side * d->V * sn;
    const long double bv = -d->V * cs + side * d->U * sn;
    lines.push_back({tipU, tipV, tipU + bu * ArrowHeadCm, tipV + bv * ArrowHeadCm});
  }
  return lines;
}

// Along the frame's bottom edge, in pixels from its lower-left corner: the corner of pixel (0,
// Height − 1) lies at X = −0.5, Y = Height − 0.5.
void ScaleBarLines(const tPixelFrame& frame, std::vector<tMarkLine>& lines) {
  const long double s = frame.Scale;
  const long double x0 = -0.5L + ScaleBarInsetCm * s;
  const long double y0 = frame.Height - 0.5L - ScaleBarInsetCm * s;
  lines.push_back({x0, y0, x0 + ScaleBarCm * s, y0});
  for (int cm = 0; cm <= int(ScaleBarCm); ++cm) {
    const long double tick = (cm == 0 || cm == int(ScaleBarCm)) ? EndTickCm : TickCm;
    lines.push_back({x0 + cm * s, y0, x0 + cm * s, y0 - tick * s});
  }
}

}  // namespace

long double HalfLinePixels(const tPixelFrame& frame) {
  return std::max(MarkLineCm * frame.Scale / 2, MinHalfLinePixels);
}

long double HalfLineCm(long double scale) { return std::max(MarkLineCm / 2, MinHalfLinePixels / scale); }

tPaperBox MarksBox(const tAnamorph& anamorph, const tFootprint& footprint, long double halfLineCm) {
  tPaperBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const tPaperSegment& line : FootprintSegments(anamorph, footprint))
    for (const auto& [u, v] : {std::pair{line.U0, line.V0}, std::pair{line.U1, line.V1}}) {
      box.MinU = std::min(box.MinU, u - halfLineCm);
      box.MaxU = std::max(box.MaxU, u + halfLineCm);
      box.MinV = std::min(box.MinV, v - halfLineCm);
      box.MaxV = std::max(box.MaxV, v + halfLineCm);
    }
  return box;
}

void ThickSegment(Canvas& canvas, long double x0, long double y0, long double x1, long double y1,
                  long double half) {
  // Only the rows the canvas holds (a band holds a part of the frame's).
  const long double top = std::max(std::ceil(std::min(y0, y1) - half), (long double)canvas.BandTop());
  const long double bottom =
      std::min(std::floor(std::max(y0, y1) + half), (long double)canvas.BandTop() + canvas.Height() - 1);
  for (long double y = top; y <= bottom; ++y) {
    long double from, to;
    if (!RowSpan(x0, y0, x1, y1, half, y, from, to)) continue;
    // Clamped before the conversion: a segment may reach far beyond the canvas.
    const long double left = std::max(std::ceil(from), -1.0L);
    const long double right = std::min(std::floor(to), (long double)canvas.Width());
    if (left > right) continue;
    canvas.FillRect(int(left), int(y), int(right) + 1, int(y) + 1);
  }
}

std::vector<tMarkLine> MarkLines(const tPixelFrame& frame, const tAnamorph& anamorph,
                                 const std::optional<tFootprint>& footprint) {
  std::vector<tMarkLine> lines;
  if (footprint && anamorph.Paper && anamorph.Paper->Kind == KindPlane)
    for (const tPaperSegment& line : FootprintSegments(anamorph, *footprint))
      lines.push_back({frame.X(line.U0), frame.Y(line.V0), frame.X(line.U1), frame.Y(line.V1)});
  ScaleBarLines(frame, lines);
  return lines;
}

void DrawMarkLines(Canvas& canvas, const tPixelFrame& frame, const std::vector<tMarkLine>& lines) {
  if (frame.Width == 0 || frame.Height == 0) return;
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  const long double half = HalfLinePixels(frame);
  for (const tMarkLine& line : lines) ThickSegment(canvas, line.X0, line.Y0, line.X1, line.Y1, half);
}

void DrawMarks(Canvas& canvas, const tPixelFrame& frame, const tAnamorph& anamorph,
               const std::optional<tFootprint>& footprint) {
  DrawMarkLines(canvas, frame, MarkLines(frame, anamorph, footprint));
}
