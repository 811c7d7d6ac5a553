#include "objects/Cone.h"

#include "core/ObjectEdit.h"
#include "core/Quadratic.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

tCone::tCone(const tVector& center, Real rad, Real height) : Center(center), Rad(rad), Height(height) {
  Kind = KindCone;
  DragState = 0;
  Modified = false;
}

std::int32_t tCone::Intersect(const tRay& ray) {
  // Local copy.
  // The caller's ray stays as it is; r becomes the ray relative to Center below.
  tRay r = ray;
  const tVector d = r.Dir;
  const tVector s = r.Start;

  // Early rejection.
  // Deliberate: a ray parallel to the z axis is a miss that keeps the previous hit, as for every
  // solid, because the pinned drawings depend on it (a may still be 0 below).
  if (d.x == 0 && d.y == 0) return 0;

  tVector o;
  VecSub(s, Center, o);
  r.Start = o;

  // Coefficients.
  // The side relative to Center: x² + y² − k²·z² + (2R²/H)·z − R² = 0 with k = R/H, on the line
  // o + t·d. k and 2R²/H stay extended; a zero height raises here.
  const long double k = Div(Rad, Height);
  const long double q = Div(2 * Rad * Rad, Height);  // 2R²/H
  const Real a = (d.x * d.x + d.y * d.y) - (d.z * k) * (d.z * k);
  const Real b = 2 * (o.x * d.x + o.y * d.y) + q * d.z - 2 * k * k * d.z * o.z;
  const Real c = (o.x * o.x + o.y * o.y - Rad * Rad) + q * o.z - (k * o.z) * (k * o.z);

  // Roots.
  // a = 0 (a ray parallel to a line of the side) raises here.
  auto [disc, t1, t2, count] = QuadraticRoots(a, b, c);

  // Root choice.
  // Height window: only the part of the double cone between the base plane and the apex plane.
  // HitPoint serves as scratch for the point under test.
  const auto inWindow = [&](long double t) {
    RayPoint(r, t, HitPoint);
    VecAdd(HitPoint, Center, HitPoint);
    return Center.z <= HitPoint.z && HitPoint.z <= Center.z + Height;
  };
  if (count == 1) {
    if (!inWindow(t1)) count = 0;
  } else if (count == 2) {
    // Deliberate: count stays 2 when t1 passes, though t2 (stored below) may lie outside the
    // window, because the pinned drawings of conical mirrors depend on this count.
    if (!inWindow(t1)) {
      t1 = t2;
      count = 1;
      if (!inWindow(t1)) count = 0;
    }
  }

  // Deliberate: the smaller root wins whatever the window and the signs say, roots behind the
  // start included, because the pinned drawings of conical mirrors depend on this choice.
  if (disc > 0 && t2 < t1) t1 = t2;

  // Hit point.
  // o + t1·d + Center, that is s + t1·d; also written when nothing was hit.
  VecAddScaled(d, o, t1, HitPoint);
  VecAdd(HitPoint, Center, HitPoint);

  // Normal.
  // The gradient of the side's equation, outward below the apex for a positive height.
  // At the apex it is the zero vector, and normalising raises.
  HitNormal.x = 2 * (HitPoint.x - Center.x);
  HitNormal.y = 2 * (HitPoint.y - Center.y);
  HitNormal.z = q - 2 * k * k * (HitPoint.z - Center.z);
  VecNormalize(HitNormal);
  return count;
}

void tCone::GetNormal(tVector& n) { n = HitNormal; }

void tCone::Draw() {
  // The side outline seen along the x axis, without the base line.
  const tViewOpt& o = *ViewOpt;
  const std::int32_t baseY = ToPixelY(o, Center.z);
  const std::int32_t left = ToPixelX(o, Center.y - Rad);
  const std::int32_t apexX = ToPixelX(o, Center.y);
  const std::int32_t apexY = ToPixelY(o, Center.z + Height);
  const std::int32_t right = ToPixelX(o, Center.y + Rad);
  o.Canvas->MoveTo(left, baseY);
  o.Canvas->LineTo(apexX, apexY);
  o.Canvas->LineTo(right, baseY);
}

void tCone::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t cx = ToPixelX(o, Center.y);
  const std::int32_t baseY = ToPixelY(o, Center.z);
  DrawHandle(cx, baseY, *o.Canvas);
  DrawHandle(ToPixelX(o, Center.y + Rad), baseY, *o.Canvas);
  DrawHandle(cx, ToPixelY(o, Center.z + Height), *o.Canvas);
}

bool tCone::HitTest(std::int32_t x, std::int32_t y) {
  // The open rectangle spanned by the base and the apex height, in scene units.
  const long double sy = ToSceneY(*ViewOpt, x);
  const long double sz = ToSceneZ(*ViewOpt, y);
  if (sy >= Center.y + Rad) return false;
  if (sy <= Center.y - Rad) return false;
  if (sz >= Center.z + Height) return false;
  if (sz <= Center.z) return false;
  return true;
}

std::array<tHandle, 3> tCone::Handles() const {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t cx = ToPixelX(o, Center.y);
  const std::int32_t baseY = ToPixelY(o, Center.z);
  return {{{RadiusHandle, ToPixelX(o, Center.y + Rad), baseY},
           {ApexHandle, cx, ToPixelY(o, Center.z + Height)},
           {CenterHandle, cx, baseY}}};
}

void tCone::MoveHandle(std::int32_t x, std::int32_t y) {
  if (DragState == RadiusHandle) {
    Rad = ToSceneY(*ViewOpt, x) - Center.y;
  } else if (DragState == ApexHandle) {
    Height = ToSceneZ(*ViewOpt, y) - Center.z;
  } else if (DragState == CenterHandle) {
    Center.y = ToSceneY(*ViewOpt, x);
    Center.z = ToSceneZ(*ViewOpt, y);
  }
}

bool tCone::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  return tSolidDrag::Drag(*this, x, y, phase);
}

void tCone::EditProperties() {
  OpenPropertiesForm(
      *this, {Center.x, Center.y, Center.z, Rad, Height}, -1,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tCone::ReadProperties(const std::vector<std::string>& texts, int /*choice*/,
                                            TextsFor /*use*/) {
  // Everything is converted, bounded (Sizes.h) and rounded to Real before anything changes.
  const std::vector<long double> values = ReadFields(texts, std::vector<long double>(5, MaxSceneSize));
  if (values.size() != 5) throw VarIraError("Der Kegel braucht fünf Werte: Mitte X, Y, Z, Radius und Höhe.");
  const tVector center{values[0], values[1], values[2]};
  const Real rad = values[3];
  const Real height = values[4];
  CheckSize(rad, RadiusMessages);
  CheckSize(height, HeightMessages);

  return [this, center, rad, height] {
    Center = center;
    Rad = rad;
    Height = height;
  };
}

void tCone::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  StoreOutline(*this, ReadProperties(texts, choice, TextsFor::Ok));
}
