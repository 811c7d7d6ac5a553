#include "objects/Cylinder.h"

#include "core/ObjectEdit.h"
#include "core/Quadratic.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

#include <cmath>
#include <numbers>

tCyl::tCyl(const tVector& center, Real rad) : Center(center), Rad(rad) {
  Kind = KindCylinder;
  DragState = 0;
  Modified = false;
}

std::int32_t tCyl::Intersect(const tRay& ray) {
  // Local copy.
  // The caller's ray stays as it is.
  const tRay r = ray;
  const tVector& d = r.Dir;
  const tVector& s = r.Start;

  // Early rejection.
  // A ray parallel to the axis never meets the side.
  // Deliberate: a ray parallel to the z axis is a miss that keeps the previous hit, as for every
  // solid, because the pinned drawings depend on it; it also keeps a above 0 below.
  if (d.x == 0 && d.y == 0) return 0;

  tVector o;
  VecSub(s, Center, o);

  // Coefficients.
  // a·t² + b·t + c = 0 in the horizontal plane only: z takes no part.
  // Deliberate: a, b and c stay extended, not stored as Reals as the other solids' are, because
  // rounding them would move the cylinder's roots in the last bits, and its pinned drawings with them.
  const long double a = d.x * d.x + d.y * d.y;
  const long double b = 2 * d.x * o.x + 2 * d.y * o.y;
  const long double c = o.x * o.x + o.y * o.y - Rad * Rad;

  // Roots.
  // Each stored as a Real.
  auto [disc, t1, t2, count] = QuadraticRoots(a, b, c);

  // Root choice.
  // The nearer root when it lies in front of the start, else the farther one, so a start inside
  // the cylinder gets the exit point.
  if (t2 < t1 && t2 > 0) t1 = t2;
  // Both meetings behind the start are a miss (t2 stays 0 unless there are two roots).
  // Deliberate: a tangent ray counts as a hit wherever it touches, behind the start too, because
  // the pinned drawings with a cylinder depend on it.
  if (t1 < 0 && t2 < 0) count = 0;

  // Hit point.
  // o + t1·d + Center, that is s + t1·d; also on a miss (disc < 0 leaves the start).
  VecAddScaled(d, o, t1, HitPoint);
  VecAdd(HitPoint, Center, HitPoint);

  // Normal.
  // Horizontal, from the axis outwards, whatever the sign of Rad.
  VecSub(HitPoint, Center, HitNormal);
  HitNormal.z = 0;
  VecNormalize(HitNormal);
  return count;
}

void tCyl::GetNormal(tVector& n) { n = HitNormal; }

void tCyl::GetSurfaceCoords(Real& u, Real& v) {
  const tVector& h = HitPoint;
  v = h.z - Center.z;

  // The angle from +x towards +y, first folded into [0, pi/2] and then put into its quadrant.
  // The differences stay extended: a tiny dx must not vanish before the division.
  const long double dx = h.x - Center.x;
  const long double dy = h.y - Center.y;
  constexpr long double pi = std::numbers::pi_v<long double>;
  long double alpha;
  if (h.x == Center.x) alpha = pi / 2;
  else alpha = std::atan(std::fabs(Div(dy, dx)));

  if (dx < 0 && dy < 0) alpha = alpha - pi;
  else if (dx >= 0 && dy < 0) alpha = -alpha;
  else if (dx < 0 && dy >= 0) alpha = pi - alpha;  // the seam: the -x side itself gives +pi

  u = alpha * std::fabs((long double)Rad);
}

void tCyl::Draw() {
  const tViewOpt& o = *ViewOpt;
  // The left line first, then the right one (swapped for a negative radius). The sums are passed
  // on unrounded.
  for (const long double w : {Center.y - Rad, Center.y + Rad}) {
    const std::int32_t px = ToPixelX(o, w);
    o.Canvas->MoveTo(px, 0);
    o.Canvas->LineTo(px, o.Height);
  }
}

void tCyl::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t hy = ToPixelY(o, Center.z);
  DrawHandle(ToPixelX(o, Center.y), hy, *o.Canvas);
  DrawHandle(ToPixelX(o, Center.y + Rad), hy, *o.Canvas);
}

bool tCyl::HitTest(std::int32_t x, std::int32_t) {
  // The open strip between the two lines, whatever the row.
  const long double sy = ToSceneY(*ViewOpt, x);
  if (sy <= Center.y - Rad) return false;
  if (sy >= Center.y + Rad) return false;
  return true;
}

std::array<tHandle, 2> tCyl::Handles() const {
  const tViewOpt& o = *ViewOpt;
  const std::int32_t hy = ToPixelY(o, Center.z);
  return {{{RadiusHandle, ToPixelX(o, Center.y + Rad), hy}, {CenterHandle, ToPixelX(o, Center.y), hy}}};
}

void tCyl::MoveHandle(std::int32_t x, std::int32_t y) {
  if (DragState == RadiusHandle) {
    // The horizontal distance from the axis to the pointer, negative left of it.
    Rad = ToSceneY(*ViewOpt, x) - Center.y;
  } else if (DragState == CenterHandle) {
    Center.y = ToSceneY(*ViewOpt, x);
    Center.z = ToSceneZ(*ViewOpt, y);
  }
}

bool tCyl::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  return tSolidDrag::Drag(*this, x, y, phase);
}

void tCyl::EditProperties() {
  OpenPropertiesForm(
      *this, {Center.x, Center.y, Center.z, Rad}, -1,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tCyl::ReadProperties(const std::vector<std::string>& texts, int /*choice*/,
                                           TextsFor /*use*/) {
  // Everything is converted, bounded (Sizes.h) and rounded to Real before anything changes.
  const std::vector<long double> values = ReadFields(texts, std::vector<long double>(4, MaxSceneSize));
  if (values.size() != 4) throw VarIraError("Der Zylinder braucht vier Werte: Mitte X, Y, Z und Radius.");
  const tVector center{values[0], values[1], values[2]};
  const Real rad = values[3];
  CheckSize(rad, RadiusMessages);

  return [this, center, rad] {
    Center = center;
    Rad = rad;
  };
}

void tCyl::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  StoreOutline(*this, ReadProperties(texts, choice, TextsFor::Ok));
}
