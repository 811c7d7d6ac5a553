#include "print/Footprint.h"

#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "print/MeshShadow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <utility>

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
  tEllipseOutline e;
  if (a > 0) {
    const long double ra = std::sqrt(a);
    e.AxisA = {ra, b / ra};
    e.AxisB = {0, std::sqrt(std::fmax(d - b * b / a, 0.0L))};
  } else {
    e.AxisB = {0, std::sqrt(d)};
  }
  return tFootprint{c, e};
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

// The outline of the mesh's shadow (MeshShadow.h), its centre the middle of its extent; a mesh
// without a shape stands on its centre alone.
tFootprint MeshFootprint(const tRayObject& mirror, tRayObject& paper) {
  const auto& mesh = dynamic_cast<const tMesh&>(mirror);
  const tMeshShape* shape = mesh.Shape();
  if (shape == nullptr) return tFootprint{PaperCoords(paper, mesh.Center), {}};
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
  const tPaperPoint mid{(lu + hu) / 2, (lv + hv) / 2};
  const long double reach = std::max(hu - lu, hv - lv) / 2;
  return tFootprint{mid, tRingsOutline{MeshShadowRings(*shape, std::move(points), mid, reach)}};
}

// One row per mirror kind (objects/ObjectKinds.h); a plane mirror has no outline to stand on.
const tMirrorFootprint Footprints[] = {
    {KindCylinder, CylinderFootprint},   {KindCone, ConeFootprint}, {KindSphere, SphereFootprint},
    {KindEllipsoid, EllipsoidFootprint}, {KindMesh, MeshFootprint}, {KindPlane, nullptr},
};

}  // namespace

namespace {
// The farthest a ring's point lies from c along u (across) or v.
long double FarthestAlong(const tRingsOutline& o, const tPaperPoint& c, bool across) {
  long double h = 0;
  for (const auto& ring : o.Rings)
    for (const tPaperPoint& p : ring) h = std::max(h, std::fabs(across ? p.U - c.U : p.V - c.V));
  return h;
}

// The outline point along d solves x = ρ d with the ellipse's coordinates (cos t, sin t):
// ρ = 1 / |M⁻¹ d| for M = [A B].
long double ReachOf(const tEllipseOutline& e, const tPaperPoint&, long double du, long double dv) {
  const long double det = e.AxisA.U * e.AxisB.V - e.AxisB.U * e.AxisA.V;
  if (det == 0) return 0;
  const long double cs = (e.AxisB.V * du - e.AxisB.U * dv) / det;
  const long double sn = (e.AxisA.U * dv - e.AxisA.V * du) / det;
  return 1 / std::hypot(cs, sn);
}

// The farthest crossing of the ray c + ρ·d with an edge of the polygons.
long double ReachOf(const tRingsOutline& o, const tPaperPoint& c, long double du, long double dv) {
  long double reach = 0;
  for (const auto& ring : o.Rings)
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const tPaperPoint& a = ring[i];
      const tPaperPoint& b = ring[(i + 1) % ring.size()];
      const long double eu = b.U - a.U, ev = b.V - a.V;
      const long double det = du * ev - dv * eu;
      if (det == 0) continue;
      const long double au = a.U - c.U, av = a.V - c.V;
      const long double rho = (au * ev - av * eu) / det;
      const long double s = (au * dv - av * du) / det;
      if (s >= 0 && s <= 1 && rho > reach) reach = rho;
    }
  return reach;
}

std::vector<std::vector<tPaperPoint>> PolylinesOf(const tEllipseOutline& e, const tPaperPoint& c) {
  std::vector<tPaperPoint> line;
  line.reserve(OutlineSegments + 1);
  for (int k = 0; k <= OutlineSegments; ++k) {
    const long double t = 2 * std::numbers::pi_v<long double> * k / OutlineSegments;
    line.push_back({c.U + e.AxisA.U * std::cos(t) + e.AxisB.U * std::sin(t),
                    c.V + e.AxisA.V * std::cos(t) + e.AxisB.V * std::sin(t)});
  }
  return {line};
}

std::vector<std::vector<tPaperPoint>> PolylinesOf(const tRingsOutline& o, const tPaperPoint&) {
  std::vector<std::vector<tPaperPoint>> lines;
  for (const auto& ring : o.Rings) {
    lines.push_back(ring);
    lines.back().push_back(ring.front());
  }
  return lines;
}
}  // namespace

long double tFootprint::HalfWidth() const {
  if (const auto* e = std::get_if<tEllipseOutline>(&Outline)) return std::hypot(e->AxisA.U, e->AxisB.U);
  return FarthestAlong(std::get<tRingsOutline>(Outline), Center, true);
}

long double tFootprint::HalfHeight() const {
  if (const auto* e = std::get_if<tEllipseOutline>(&Outline)) return std::hypot(e->AxisA.V, e->AxisB.V);
  return FarthestAlong(std::get<tRingsOutline>(Outline), Center, false);
}

long double tFootprint::Reach(long double du, long double dv) const {
  return std::visit([&](const auto& o) { return ReachOf(o, Center, du, dv); }, Outline);
}

std::vector<std::vector<tPaperPoint>> tFootprint::Polylines() const {
  return std::visit([&](const auto& o) { return PolylinesOf(o, Center); }, Outline);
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
