#include "objects/Ellipsoid.h"

#include "core/ObjectEdit.h"
#include "core/Quadratic.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

#include <initializer_list>

tEllips::tEllips(const tVector& center, Real xrad, Real yrad, Real zrad)
    : Center(center), XRad(xrad), YRad(yrad), ZRad(zrad) {
  Kind = KindEllipsoid;
  DragState = 0;
  Modified = false;
}

std::int32_t tEllips::Intersect(const tRay& ray) {
  // Local copy.
  // The caller's ray stays as it is.
  const tRay r = ray;
  const tVector& d = r.Dir;
  const tVector& s = r.Start;

  // Early rejection.
  // The reciprocal squares come first: a zero semi-axis fails here, vertical rays included.
  const Real qx = Div(1, XRad * XRad);
  const Real qy = Div(1, YRad * YRad);
  const Real qz = Div(1, ZRad * ZRad);
  // Deliberate: a ray parallel to the z axis is a miss that keeps the previous hit, as for every
  // solid, because the pinned drawings depend on it; it also keeps a above 0 below.
  if (d.x == 0 && d.y == 0) return 0;

  tVector o;
  VecSub(s, Center, o);

  // Coefficients.
  // a·t² + b·t + c = 0 along s + t·d in the axis-scaled space, each stored as a Real.
  const Real a = qx * d.x * d.x + qy * d.y * d.y + qz * d.z * d.z;
  const Real b = 2 * qx * o.x * d.x + 2 * qy * o.y * d.y + 2 * qz * o.z * d.z;
  const Real c = qx * o.x * o.x + qy * o.y * o.y + qz * o.z * o.z - 1;

  // Roots.
  auto [disc, t1, t2, count] = QuadraticRoots(a, b, c);

  // Root choice.
  // As the sphere's: the nearer root when it lies in front of the start, else the farther one,
  // so a start inside the body gets the exit point.
  // Deliberate: roots behind the start count as hits too, because the ellipsoid answers as the
  // sphere does, and the pinned drawings with an ellipsoid depend on it.
  if (t2 < t1 && t2 > 0) t1 = t2;

  // Hit point.
  // o + t1·d + Center, that is s + t1·d; a miss leaves the start here.
  VecAddScaled(d, o, t1, HitPoint);
  VecAdd(HitPoint, Center, HitPoint);

  // Normal.
  // Outward: the gradient of the surface equation, not the direction from the centre.
  HitNormal.x = (HitPoint.x - Center.x) * qx;
  HitNormal.y = (HitPoint.y - Center.y) * qy;
  HitNormal.z = (HitPoint.z - Center.z) * qz;
  VecNormalize(HitNormal);
  return count;
}

void tEllips::GetNormal(tVector& n) { n = HitNormal; }

void tEllips::Draw() {
  // The outline seen along the x axis: XRad plays no part.
  const tViewOpt& o = *ViewOpt;
  const std::int32_t x1 = ToPixelX(o, Center.y + YRad);
  const std::int32_t y1 = ToPixelY(o, Center.z + ZRad);
  const std::int32_t x2 = ToPixelX(o, Center.y - YRad);
  const std::int32_t y2 = ToPixelY(o, Center.z - ZRad);
  o.Canvas->Ellipse(x1, y1, x2, y2);
}

void tEllips::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t cx = ToPixelX(o, Center.y);
  const std::int32_t cy = ToPixelY(o, Center.z);
  DrawHandle(cx, cy, *o.Canvas);
  DrawHandle(cx, ToPixelY(o, Center.z + ZRad), *o.Canvas);
  DrawHandle(ToPixelX(o, Center.y + YRad), cy, *o.Canvas);
}

bool tEllips::HitTest(std::int32_t x, std::int32_t y) {
  // The open bounding rectangle of the outline, in scene units.
  const long double sy = ToSceneY(*ViewOpt, x);
  const long double sz = ToSceneZ(*ViewOpt, y);
  if (sy >= Center.y + YRad) return false;
  if (sy <= Center.y - YRad) return false;
  if (sz >= Center.z + ZRad) return false;
  if (sz <= Center.z - ZRad) return false;
  return true;
}

std::array<tHandle, 3> tEllips::Handles() const {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t cx = ToPixelX(o, Center.y);
  const std::int32_t cy = ToPixelY(o, Center.z);
  return {{{TopHandle, cx, ToPixelY(o, Center.z + ZRad)},
           {SideHandle, ToPixelX(o, Center.y + YRad), cy},
           {CenterHandle, cx, cy}}};
}

void tEllips::MoveHandle(std::int32_t x, std::int32_t y) {
  if (DragState == CenterHandle) {
    Center.y = ToSceneY(*ViewOpt, x);
    Center.z = ToSceneZ(*ViewOpt, y);
  } else if (DragState == TopHandle) {
    ZRad = ToSceneZ(*ViewOpt, y) - Center.z;
  } else if (DragState == SideHandle) {
    YRad = ToSceneY(*ViewOpt, x) - Center.y;
  }
}

bool tEllips::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  return tSolidDrag::Drag(*this, x, y, phase);
}

void tEllips::EditProperties() {
  OpenPropertiesForm(
      *this, {Center.x, Center.y, Center.z, XRad, YRad, ZRad}, -1,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tEllips::ReadProperties(const std::vector<std::string>& texts, int /*choice*/,
                                              TextsFor /*use*/) {
  // Everything is converted, bounded (Sizes.h) and rounded to Real before anything changes.
  const std::vector<long double> values = ReadFields(texts, std::vector<long double>(6, MaxSceneSize));
  if (values.size() != 6)
    throw VarIraError("Das Ellipsoid braucht sechs Werte: Mitte X, Y, Z und Radien X, Y, Z.");
  const tVector center{values[0], values[1], values[2]};
  const Real xrad = values[3];
  const Real yrad = values[4];
  const Real zrad = values[5];
  for (const Real r : {xrad, yrad, zrad}) CheckSize(r, RadiiMessages);

  return [this, center, xrad, yrad, zrad] {
    Center = center;
    XRad = xrad;
    YRad = yrad;
    ZRad = zrad;
  };
}

void tEllips::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  StoreOutline(*this, ReadProperties(texts, choice, TextsFor::Ok));
}
