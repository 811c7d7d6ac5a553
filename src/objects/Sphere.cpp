#include "objects/Sphere.h"

#include "core/ObjectEdit.h"
#include "core/Quadratic.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

#include <cstdint>

tSphere::tSphere(const tVector& center, Real rad) : Center(center), Rad(rad) {
  Kind = KindSphere;
  DragState = 0;
  Modified = false;
}

std::int32_t tSphere::Intersect(const tRay& ray) {
  // Local copy.
  // The caller's ray stays as it is.
  const tRay r = ray;
  const tVector& d = r.Dir;
  const tVector& s = r.Start;

  // Early rejection.
  // Deliberate: a ray parallel to the z axis is a miss that keeps the previous hit, as for every
  // solid, because the pinned drawings depend on it; it also keeps a above 0 below.
  if (d.x == 0 && d.y == 0) return 0;

  tVector o;
  VecSub(s, Center, o);

  // Coefficients.
  // a·t² + b·t + c = 0 along s + t·d, each stored as a Real.
  const Real a = d.x * d.x + d.y * d.y + d.z * d.z;
  const Real b = 2 * o.x * d.x + 2 * o.y * d.y + 2 * o.z * d.z;
  const Real c = o.x * o.x + o.y * o.y + o.z * o.z - Rad * Rad;

  // Roots.
  auto [disc, t1, t2, count] = QuadraticRoots(a, b, c);

  // Root choice.
  // The nearer root when it lies in front of the start, else the farther one, so a start inside
  // the body (refraction re-entering it) gets the exit point.
  // Deliberate: roots behind the start count as hits too, because the pinned drawings with a
  // sphere depend on it.
  if (t2 < t1 && t2 > 0) t1 = t2;

  // Hit point.
  // o + t1·d + Center, that is s + t1·d; a miss leaves the start here.
  VecAddScaled(d, o, t1, HitPoint);
  VecAdd(HitPoint, Center, HitPoint);

  // Normal.
  // From the centre outwards, whatever the sign of Rad.
  VecSub(HitPoint, Center, HitNormal);
  VecNormalize(HitNormal);
  return count;
}

void tSphere::GetNormal(tVector& n) { n = HitNormal; }

void tSphere::Draw() {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t x1 = ToPixelX(o, Center.y + Rad);
  const std::int32_t y1 = ToPixelY(o, Center.z + Rad);
  const std::int32_t x2 = ToPixelX(o, Center.y - Rad);
  const std::int32_t y2 = ToPixelY(o, Center.z - Rad);
  o.Canvas->Ellipse(x1, y1, x2, y2);
}

void tSphere::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t cx = ToPixelX(o, Center.y);
  DrawHandle(cx, ToPixelY(o, Center.z), *o.Canvas);
  DrawHandle(cx, ToPixelY(o, Center.z + Rad), *o.Canvas);
}

bool tSphere::HitTest(std::int32_t x, std::int32_t y) {
  // The pixels of the outline's bounding square as Draw covers them (right and bottom excluded),
  // so a click on the outline itself hits. A radius not above 0 hits nowhere.
  if (!(Rad > 0)) return false;
  const tViewOpt& o = *ViewOpt;
  // A side beyond the pixels' range lies off the image: it bounds nothing a click can reach.
  const auto column = [&o](long double sy) -> std::int64_t {
    try {
      return ToPixelX(o, sy);
    } catch (const InvalidOperationError&) {
      return sy > o.CenterY ? INT64_MAX : INT64_MIN;
    }
  };
  const auto row = [&o](long double sz) -> std::int64_t {
    try {
      return ToPixelY(o, sz);
    } catch (const InvalidOperationError&) {
      return sz > o.CenterZ ? INT64_MIN : INT64_MAX;
    }
  };
  return x >= column(Center.y - Rad) && x < column(Center.y + Rad) && y >= row(Center.z + Rad) &&
         y < row(Center.z - Rad);
}

std::array<tHandle, 2> tSphere::Handles() const {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t hx = ToPixelX(o, Center.y);
  return {{{RadiusHandle, hx, ToPixelY(o, Center.z + Rad)}, {CenterHandle, hx, ToPixelY(o, Center.z)}}};
}

void tSphere::MoveHandle(std::int32_t x, std::int32_t y) {
  if (DragState == RadiusHandle) {
    Rad = ToSceneZ(*ViewOpt, y) - Center.z;
  } else if (DragState == CenterHandle) {
    Center.y = ToSceneY(*ViewOpt, x);
    Center.z = ToSceneZ(*ViewOpt, y);
  }
}

bool tSphere::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  return tSolidDrag::Drag(*this, x, y, phase);
}

void tSphere::EditProperties() {
  OpenPropertiesForm(
      *this, {Center.x, Center.y, Center.z, Rad}, -1,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tSphere::ReadProperties(const std::vector<std::string>& texts, int /*choice*/,
                                              TextsFor /*use*/) {
  // Everything is converted, bounded (Sizes.h) and rounded to Real before anything changes.
  const std::vector<long double> values = ReadFields(texts, std::vector<long double>(4, MaxSceneSize));
  if (values.size() != 4) throw VarIraError("Die Kugel braucht vier Werte: Mitte X, Y, Z und Radius.");
  const tVector center{values[0], values[1], values[2]};
  const Real rad = values[3];
  CheckSize(rad, RadiusMessages);

  return [this, center, rad] {
    Center = center;
    Rad = rad;
  };
}

void tSphere::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  StoreOutline(*this, ReadProperties(texts, choice, TextsFor::Ok));
}
