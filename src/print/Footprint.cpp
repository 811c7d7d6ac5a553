#include "print/Footprint.h"

#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// The plane paper's coordinates of a point, taken along its normal: GetSurfaceCoords drops the
// normal's part of the offset from the anchor, so any point projects straight onto the paper.
tPaperPoint PaperCoords(tRayObject& paper, const tVector& p) {
  const tVector saved = paper.HitPoint;
  paper.HitPoint = p;
  Real u, v;
  paper.GetSurfaceCoords(u, v);
  paper.HitPoint = saved;
  return {u, v};
}

// The paper offset of the step from p along the scene vector (dx, dy, dz).
tPaperPoint PaperStep(tRayObject& paper, const tVector& p, const tPaperPoint& at, long double dx,
                      long double dy, long double dz) {
  const tPaperPoint q = PaperCoords(paper, tVector{p.x + dx, p.y + dy, p.z + dz});
  return {q.U - at.U, q.V - at.V};
}

// The ellipse through centre c spanned by the steps: the shadow of {c + Σ s_k·step_k : |s| ≤ 1}.
// Its shape S = Σ step_k step_kᵀ, split into two conjugate semi-axes by Cholesky.
tFootprint Shadow(const tPaperPoint& c, std::initializer_list<tPaperPoint> steps) {
  long double a = 0, b = 0, d = 0;
  for (const tPaperPoint& s : steps) {
    a += s.U * s.U;
    b += s.U * s.V;
    d += s.V * s.V;
  }
  tFootprint f;
  f.Center = c;
  if (a > 0) {
    const long double ra = std::sqrt(a);
    f.AxisA = {ra, b / ra};
    f.AxisB = {0, std::sqrt(std::fmax(d - b * b / a, 0.0L))};
  } else {
    f.AxisB = {0, std::sqrt(d)};
  }
  return f;
}

bool IsPlane(const tRayObject* obj) { return obj && obj->Kind == KindPlane; }

// The footprints of the mirror kinds on the plane paper.

// The shadow of the ball.
tFootprint SphereFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& s = dynamic_cast<const tSphere&>(mirror);
  const long double r = std::fabs((long double)s.Rad);
  const tPaperPoint c = PaperCoords(paper, s.Center);
  return Shadow(c, {PaperStep(paper, s.Center, c, r, 0, 0), PaperStep(paper, s.Center, c, 0, r, 0),
                    PaperStep(paper, s.Center, c, 0, 0, r)});
}

// The cylinder is infinite along z: the circle of its radius around the point where its axis meets
// the paper (its centre when the axis runs along the paper).
tFootprint CylinderFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& cyl = dynamic_cast<const tCyl&>(mirror);
  const long double r = std::fabs((long double)cyl.Rad);
  // Where the axis Center + t·z meets the paper.
  tVector foot = cyl.Center;
  const tVector& n = paper.HitNormal;
  if (n.z != 0) {
    const auto& plane = dynamic_cast<const tPlane&>(paper);
    tVector w;
    VecSub(plane.Anchor, cyl.Center, w);
    foot.z = cyl.Center.z + VecDot(w, n) / (long double)n.z;
  }
  const tPaperPoint c = PaperCoords(paper, foot);
  return Shadow(c, {PaperStep(paper, foot, c, r, 0, 0), PaperStep(paper, foot, c, 0, r, 0)});
}

// The base circle.
tFootprint ConeFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& cone = dynamic_cast<const tCone&>(mirror);
  const long double r = std::fabs((long double)cone.Rad);
  const tPaperPoint c = PaperCoords(paper, cone.Center);
  return Shadow(c, {PaperStep(paper, cone.Center, c, r, 0, 0), PaperStep(paper, cone.Center, c, 0, r, 0)});
}

// The shadow of the ellipsoid.
tFootprint EllipsoidFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& e = dynamic_cast<const tEllips&>(mirror);
  const tPaperPoint c = PaperCoords(paper, e.Center);
  return Shadow(c, {PaperStep(paper, e.Center, c, std::fabs((long double)e.XRad), 0, 0),
                    PaperStep(paper, e.Center, c, 0, std::fabs((long double)e.YRad), 0),
                    PaperStep(paper, e.Center, c, 0, 0, std::fabs((long double)e.ZRad))});
}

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

// The outline of the mesh's shadow, its centre the middle of its extent: the convex outline of
// the points for a convex mesh, the union of the triangles' shadows otherwise.
tFootprint MeshFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& mesh = dynamic_cast<const tMesh&>(mirror);
  tFootprint f;
  const tMeshShape* shape = mesh.Shape();
  if (shape == nullptr) {
    f.Center = PaperCoords(paper, mesh.Center);
    return f;
  }
  std::vector<tPaperPoint> points;
  points.reserve(shape->Points.size());
  for (const tPoint3& p : shape->Points) points.push_back(PaperCoords(paper, tVector{p[0], p[1], p[2]}));
  long double lu = points[0].U, hu = lu, lv = points[0].V, hv = lv;
  for (const tPaperPoint& p : points) {
    lu = std::min(lu, p.U);
    hu = std::max(hu, p.U);
    lv = std::min(lv, p.V);
    hv = std::max(hv, p.V);
  }
  f.Center = {(lu + hu) / 2, (lv + hv) / 2};
  const long double reach = std::max(hu - lu, hv - lv) / 2;
  if (!shape->Model->Convex && reach > 0) f.Rings = ShadowRings(*shape, points, f.Center, reach);
  // A convex mesh, or a shadow without area (a flat mesh seen edge on): the convex outline.
  if (f.Rings.empty()) f.Rings.push_back(ConvexOutline(std::move(points)));
  return f;
}

// One row per mirror kind (objects/ObjectKinds.h); a plane mirror has no outline to stand on.
const tMirrorFootprint Footprints[] = {
    {KindCylinder, CylinderFootprint},   {KindCone, ConeFootprint}, {KindSphere, SphereFootprint},
    {KindEllipsoid, EllipsoidFootprint}, {KindMesh, MeshFootprint}, {KindPlane, nullptr},
};

}  // namespace

long double tFootprint::HalfWidth() const {
  if (Rings.empty()) return std::hypot(AxisA.U, AxisB.U);
  long double h = 0;
  for (const auto& ring : Rings)
    for (const tPaperPoint& p : ring) h = std::max(h, std::fabs(p.U - Center.U));
  return h;
}

long double tFootprint::HalfHeight() const {
  if (Rings.empty()) return std::hypot(AxisA.V, AxisB.V);
  long double h = 0;
  for (const auto& ring : Rings)
    for (const tPaperPoint& p : ring) h = std::max(h, std::fabs(p.V - Center.V));
  return h;
}

long double tFootprint::Reach(long double du, long double dv) const {
  if (!Rings.empty()) {
    // The farthest crossing of the ray Center + ρ·d with an edge of the polygons.
    long double reach = 0;
    for (const auto& ring : Rings)
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const tPaperPoint& a = ring[i];
        const tPaperPoint& b = ring[(i + 1) % ring.size()];
        const long double eu = b.U - a.U, ev = b.V - a.V;
        const long double det = du * ev - dv * eu;
        if (det == 0) continue;
        const long double au = a.U - Center.U, av = a.V - Center.V;
        const long double rho = (au * ev - av * eu) / det;
        const long double s = (au * dv - av * du) / det;
        if (s >= 0 && s <= 1 && rho > reach) reach = rho;
      }
    return reach;
  }
  // The outline point along d solves x = ρ d with the ellipse's coordinates (cos t, sin t):
  // ρ = 1 / |M⁻¹ d| for M = [A B].
  const long double det = AxisA.U * AxisB.V - AxisB.U * AxisA.V;
  if (det == 0) return 0;
  const long double cs = (AxisB.V * du - AxisB.U * dv) / det;
  const long double sn = (AxisA.U * dv - AxisA.V * du) / det;
  return 1 / std::hypot(cs, sn);
}

std::span<const tMirrorFootprint> MirrorFootprints() { return Footprints; }

std::optional<tFootprint> MirrorFootprint(const tAnamorph& anamorph) {
  tRayObject* mirror = anamorph.Mirror;
  if (!mirror || !IsPlane(anamorph.Paper)) return std::nullopt;
  if (anamorph.Mode != ModeReflection && anamorph.Mode != ModeRefraction) return std::nullopt;
  for (const tMirrorFootprint& row : Footprints)
    if (row.Kind == mirror->Kind && row.Outline) return row.Outline(*mirror, *anamorph.Paper);
  return std::nullopt;
}

std::optional<tPaperPoint> ViewerDirection(const tAnamorph& anamorph, const tPaperPoint& from) {
  if (!IsPlane(anamorph.Paper) || !anamorph.Camera) return std::nullopt;
  tRayObject& paper = *anamorph.Paper;
  const tcamera& cam = *anamorph.Camera;
  const tPaperPoint eye = PaperCoords(paper, cam.Eye);
  tPaperPoint d;
  if (cam.ProjType == ProjParallel) {
    const tPaperPoint ahead = PaperStep(paper, cam.Eye, eye, cam.Dir.x, cam.Dir.y, cam.Dir.z);
    d = {-ahead.U, -ahead.V};
  } else {
    d = {eye.U - from.U, eye.V - from.V};
  }
  const long double len = std::hypot(d.U, d.V);
  // Below a thousandth of a millimetre the direction says nothing.
  if (!(len > 1e-4L)) return std::nullopt;
  return tPaperPoint{d.U / len, d.V / len};
}
