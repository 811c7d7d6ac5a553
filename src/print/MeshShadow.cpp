#include "print/MeshShadow.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace {

// The convex outline of points (Andrew's monotone chain), counter-clockwise from the lowest u
// (then v).
std::vector<tPaperPoint> ConvexOutline(std::vector<tPaperPoint> points) {
  std::sort(points.begin(), points.end(),
            [](const tPaperPoint& a, const tPaperPoint& b) { return a.U != b.U ? a.U < b.U : a.V < b.V; });
  const auto turn = [](const tPaperPoint& o, const tPaperPoint& a, const tPaperPoint& b) {
    return (a.U - o.U) * (b.V - o.V) - (a.V - o.V) * (b.U - o.U);
  };
  std::vector<tPaperPoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const tPaperPoint& p : points) {
    while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

// The borders of a sum of triangles, each triangle turned counter-clockwise on the paper: the
// edges whose two directions do not cancel (a closed mesh's inner edges do), as closed loops.
// Their winding number is the triangles' at every point, so the union of the triangles is where
// it is positive, and clipper need only see the borders instead of every triangle.
std::vector<std::vector<std::uint32_t>> BorderLoops(
    const std::vector<std::array<std::uint32_t, 3>>& triangles, std::size_t pointCount) {
  // Each edge under its lower point first, +1 when it runs from the lower point, -1 otherwise.
  std::vector<std::pair<std::uint64_t, int>> halves;
  halves.reserve(3 * triangles.size());
  for (const auto& t : triangles)
    for (int c = 0; c < 3; ++c) {
      const std::uint64_t a = t[std::size_t(c)], b = t[std::size_t((c + 1) % 3)];
      halves.push_back(a < b ? std::pair{a << 32 | b, 1} : std::pair{b << 32 | a, -1});
    }
  std::sort(halves.begin(), halves.end());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;  // from, to
  for (std::size_t k = 0; k < halves.size();) {
    int net = 0;
    std::size_t e = k;
    for (; e < halves.size() && halves[e].first == halves[k].first; ++e) net += halves[e].second;
    const auto lower = std::uint32_t(halves[k].first >> 32), upper = std::uint32_t(halves[k].first);
    for (int n = 0; n < std::abs(net); ++n)
      edges.push_back(net > 0 ? std::pair{lower, upper} : std::pair{upper, lower});
    k = e;
  }
  // Every point has as many border edges in as out: a walk along unused edges from a point comes
  // back to it.
  std::sort(edges.begin(), edges.end());
  std::vector<std::size_t> next(pointCount + 1, edges.size());  // a point's first unused edge out
  for (std::size_t k = edges.size(); k-- > 0;) next[edges[k].first] = k;
  const auto takeFrom = [&](std::uint32_t p) -> std::optional<std::uint32_t> {
    std::size_t& k = next[p];
    if (k >= edges.size() || edges[k].first != p) return std::nullopt;
    return edges[k++].second;
  };
  std::vector<std::vector<std::uint32_t>> loops;
  for (const auto& edge : edges) {
    const std::uint32_t start = edge.first;
    std::vector<std::uint32_t> loop{start};
    std::optional<std::uint32_t> at = takeFrom(start);
    while (at && *at != start) {
      loop.push_back(*at);
      at = takeFrom(*at);
    }
    if (at && loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

// The shadow of a mesh that is not convex: the union of its triangles' shadows (clipper, on
// integers, over the borders of BorderLoops). The points are taken relative to the middle of
// their extent and scaled by a power of two that puts the farthest at about 2^50, so every point
// converts back exactly where its coordinates allow, and clipper's 128-bit sums stay far from
// their limits. Of a closed mesh only the triangles facing one way along the paper's normal are
// needed: a line along it enters and leaves the body alike often.
std::vector<std::vector<tPaperPoint>> ShadowRings(const tMeshShape& shape,
                                                  const std::vector<tPaperPoint>& points,
                                                  const tPaperPoint& mid, long double reach) {
  int exponent = 0;
  std::frexp(reach, &exponent);
  const long double scale = std::ldexp(1.0L, 50 - exponent);
  std::vector<ClipperLib::IntPoint> grid;
  grid.reserve(points.size());
  for (const tPaperPoint& p : points)
    grid.emplace_back(ClipperLib::cInt(std::llround((p.U - mid.U) * scale)),
                      ClipperLib::cInt(std::llround((p.V - mid.V) * scale)));
  const bool closed = shape.Model->Closed;
  std::vector<std::array<std::uint32_t, 3>> facing;
  for (const tMeshTriangle& t : shape.Model->Data.Triangles) {
    const ClipperLib::IntPoint &a = grid[t.P[0]], &b = grid[t.P[1]], &c = grid[t.P[2]];
    const long double area = (long double)(b.X - a.X) * (long double)(c.Y - a.Y) -
                             (long double)(b.Y - a.Y) * (long double)(c.X - a.X);
    if (area == 0 || (closed && area < 0)) continue;
    facing.push_back(area > 0 ? std::array{t.P[0], t.P[1], t.P[2]} : std::array{t.P[0], t.P[2], t.P[1]});
  }
  ClipperLib::Clipper clipper;
  for (const std::vector<std::uint32_t>& loop : BorderLoops(facing, points.size())) {
    ClipperLib::Path path;
    path.reserve(loop.size());
    for (std::uint32_t p : loop) path.push_back(grid[p]);
    clipper.AddPath(path, ClipperLib::ptSubject, true);
  }
  ClipperLib::Paths union_;
  clipper.Execute(ClipperLib::ctUnion, union_, ClipperLib::pftPositive, ClipperLib::pftPositive);
  std::vector<std::vector<tPaperPoint>> rings;
  for (const ClipperLib::Path& path : union_) {
    if (path.size() < 3) continue;
    std::vector<tPaperPoint> ring;
    for (const ClipperLib::IntPoint& q : path)
      ring.push_back({mid.U + (long double)q.X / scale, mid.V + (long double)q.Y / scale});
    // From the lowest u (then v), so the rings do not depend on where clipper began them.
    std::rotate(ring.begin(),
                std::min_element(ring.begin(), ring.end(),
                                 [](const tPaperPoint& a, const tPaperPoint& b) {
                                   return a.U != b.U ? a.U < b.U : a.V < b.V;
                                 }),
                ring.end());
    rings.push_back(std::move(ring));
  }
  std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) {
    return a[0].U != b[0].U ? a[0].U < b[0].U : a[0].V < b[0].V;
  });
  return rings;
}

}  // namespace

std::vector<std::vector<tPaperPoint>> MeshShadowRings(const tMeshShape& shape,
                                                      std::vector<tPaperPoint> points, const tPaperPoint& mid,
                                                      long double reach) {
  std::vector<std::vector<tPaperPoint>> rings;
  if (!shape.Model->Convex && reach > 0) rings = ShadowRings(shape, points, mid, reach);
  if (rings.empty()) rings.push_back(ConvexOutline(std::move(points)));
  return rings;
}
