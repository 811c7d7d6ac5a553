#include "objects/Plane.h"

#include "core/ObjectEdit.h"
#include "objects/Sizes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {
const char* const ZeroNormalMessage = "Die Normale darf nicht die Länge 0 haben.";

// The frame of the plane and the trace both switch on the same rule: the normal counts as
// "mostly along z" when |N.z| > 0.5.
bool MostlyAlongZ(const tVector& n) { return std::fabs(static_cast<long double>(n.z)) > 0.5L; }

// The trace: the line in which the plane meets the plane x = P.x, seen along the x axis.
// Rows: |N.z| > 0.5, the line is closer to horizontal and gives a pixel row for every column.
// Columns: |N.z| <= 0.5 and N.y != 0, closer to vertical, a pixel column for every row.
// None: N.y = 0 and |N.z| <= 0.5 (the plane seen face-on or nearly, or a zero normal); no line
// can be described, and the plane shows only its handles.
struct tTrace {
  enum { None, Rows, Columns } Regime = None;
  Real m;  // slope and offset are stored as Reals; the intermediate k is not
  Real s;
};

tTrace TraceOf(const tVector& n, const tVector& p, const tViewOpt& opt) {
  // The line through the view's centre (CenterY, CenterZ): at centre 0, 0 the terms of the centre
  // add exact zeros, so the trace is the same to the bit.
  tTrace t;
  if (MostlyAlongZ(n)) {
    t.Regime = tTrace::Rows;
    t.m = Div(-n.y, n.z);
    const long double k = p.z - t.m * p.y;
    t.s = opt.Scale * (k + t.m * opt.CenterY - opt.CenterZ);
  } else if (n.y != 0) {
    t.Regime = tTrace::Columns;
    t.m = Div(-n.z, n.y);
    const long double k = p.y - t.m * p.z;
    t.s = opt.Scale * (k + t.m * opt.CenterZ - opt.CenterY);
  }
  return t;
}

std::int32_t CheckedPixel(std::int64_t p) {
  if (p < std::numeric_limits<std::int32_t>::min() || p > std::numeric_limits<std::int32_t>::max())
    throw InvalidOperationError();
  return std::int32_t(p);
}

// Rows: the pixel row of the line in column x. Width * 0.5 is the exact real half, Height / 2
// the integer one.
std::int32_t RowAt(const tTrace& t, const tViewOpt& opt, std::int32_t x) {
  return CheckedPixel(std::int64_t(opt.Height / 2) - Round(t.s + t.m * (x - opt.Width * 0.5L)));
}

// Columns: the pixel column of the line in row y.
std::int32_t ColumnAt(const tTrace& t, const tViewOpt& opt, std::int32_t y) {
  return CheckedPixel(std::int64_t(opt.Width / 2) + Round(t.s + t.m * (opt.Height * 0.5L - y)));
}

// One line from edge to edge of the image with the current pen (end pixel excluded).
void DrawTrace(const tVector& n, const tVector& p, const tViewOpt& opt) {
  const tTrace t = TraceOf(n, p, opt);
  Canvas& canvas = *opt.Canvas;
  switch (t.Regime) {
    case tTrace::Rows:
      canvas.MoveTo(0, RowAt(t, opt, 0));
      canvas.LineTo(opt.Width, RowAt(t, opt, opt.Width));
      break;
    case tTrace::Columns:
      canvas.MoveTo(ColumnAt(t, opt, 0), 0);
      canvas.LineTo(ColumnAt(t, opt, opt.Height), opt.Height);
      break;
    case tTrace::None:
      break;
  }
}

// n normalised in place, or false (n unchanged) when its length is 0.
bool Normalized(tVector& n) {
  if (VecLength(n) == 0) return false;
  VecNormalize(n);
  return true;
}

// What releasing the handle `state` at pixel (x, y) makes of the normal n and the anchor p.
// False when the tip would give a normal of length 0; n and p are then unusable.
bool ReleasedAt(std::int32_t state, std::int32_t x, std::int32_t y, const tViewOpt& opt, tVector& n,
                tVector& p) {
  if (state == tPlane::TipHandle) {
    // The normal turns so that the projection of its tip follows the pointer; N.x stays.
    n.y = ToSceneY(opt, x) - p.y;
    n.z = ToSceneZ(opt, y) - p.z;
    return Normalized(n);
  }
  if (state == tPlane::AnchorHandle) {
    p.y = ToSceneY(opt, x);
    p.z = ToSceneZ(opt, y);
  }
  return true;
}
}  // namespace

tPlane::tPlane(const tVector& point, const tVector& normal) {
  Kind = KindPlane;
  Anchor = point;
  HitNormal = normal;
}

std::int32_t tPlane::Intersect(const tRay& ray) {
  // Local copy.
  // The ray may be one of this plane's own fields.
  const tVector d = ray.Dir;
  const tVector s0 = ray.Start;
  const tVector& n = HitNormal;

  // Roots.
  // The one t where s0 + t·d meets the plane; a ray parallel to it has none.
  std::int32_t result = 0;
  Real t = 0;
  const Real den = VecDot(d, n);
  if (den != 0) {
    tVector w;
    VecSub(Anchor, s0, w);
    t = Div(VecDot(n, w), den);
    result = 1;
  }

  // Root choice.
  // The plane behind the start is a miss; a start on the plane is a hit.
  if (t < 0) result = 0;

  // Hit point.
  // Written in every case: a parallel ray leaves the start, a plane behind leaves the point behind.
  VecAddScaled(d, s0, t, HitPoint);
  return result;
}

void tPlane::GetNormal(tVector& n) { n = HitNormal; }

void tPlane::Draw() { DrawTrace(HitNormal, Anchor, *ViewOpt); }

void tPlane::DrawSelected() {
  const tViewOpt& opt = *ViewOpt;
  DrawHandle(ToPixelX(opt, Anchor.y), ToPixelY(opt, Anchor.z), *opt.Canvas);
  DrawHandle(ToPixelX(opt, Anchor.y + HitNormal.y), ToPixelY(opt, Anchor.z + HitNormal.z), *opt.Canvas);
}

bool tPlane::HitTest(std::int32_t x, std::int32_t y) {
  const tViewOpt& opt = *ViewOpt;
  const tTrace t = TraceOf(HitNormal, Anchor, opt);
  switch (t.Regime) {
    case tTrace::Rows: {
      const std::int64_t row = RowAt(t, opt, x);
      return row - 3 < y && y < row + 3;
    }
    case tTrace::Columns: {
      const std::int64_t column = ColumnAt(t, opt, y);
      return column - 3 < x && x < column + 3;
    }
    case tTrace::None:
      break;
  }
  // Without a trace the plane can still be picked by its anchor.
  return HandleHit(ToPixelX(opt, Anchor.y), ToPixelY(opt, Anchor.z), x, y);
}

bool tPlane::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  const tViewOpt& opt = *ViewOpt;
  switch (phase) {
    case DragPress:
      Modified = true;
      if (HandleHit(ToPixelX(opt, Anchor.y + HitNormal.y), ToPixelY(opt, Anchor.z + HitNormal.z), x, y))
        DragState = TipHandle;
      // Where both handles are near, the anchor wins.
      if (HandleHit(ToPixelX(opt, Anchor.y), ToPixelY(opt, Anchor.z), x, y)) DragState = AnchorHandle;
      break;
    case DragRelease: {
      const std::int32_t state = DragState;
      if (state != TipHandle && state != AnchorHandle) break;
      DragState = 0;  // the drag ends even when the new normal is refused
      tVector n = HitNormal;
      tVector p = Anchor;
      if (!ReleasedAt(state, x, y, opt, n, p)) throw VarIraError(ZeroNormalMessage);
      HitNormal = n;
      Anchor = p;
      break;
    }
    case DragMove: {
      // Only a preview on top of the fresh redraw; nothing is stored.
      tVector n = HitNormal;
      tVector p = Anchor;
      if (ReleasedAt(DragState, x, y, opt, n, p)) DrawTrace(n, p, opt);
      break;
    }
    default:
      break;
  }
  return DragState != 0;
}

void tPlane::EditProperties() {
  OpenPropertiesForm(
      *this, {Anchor.x, Anchor.y, Anchor.z, HitNormal.x, HitNormal.y, HitNormal.z}, -1,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tPlane::ReadProperties(const std::vector<std::string>& texts, int, TextsFor) {
  // All or nothing: every text is converted and the normal checked before the plane changes.
  // The anchor is bounded (Sizes.h); the normal is stored as a unit vector, its length needs none.
  const std::vector<long double> values = ReadFields(texts, std::vector<long double>(3, MaxSceneSize));
  const tVector p{values.at(0), values.at(1), values.at(2)};
  tVector n{values.at(3), values.at(4), values.at(5)};
  if (!Normalized(n)) throw VarIraError(ZeroNormalMessage);
  return [this, p, n] {
    Anchor = p;
    HitNormal = n;
  };
}

void tPlane::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  ReadProperties(texts, choice, TextsFor::Ok)();
  if (tPropertiesForm* form = PropertiesFormOf(Kind)) form->Dismiss();
  Modified = true;
  SceneChanged();
}

void tPlane::GetSurfaceCoords(Real& u, Real& v) {
  const tVector& n = HitNormal;
  const tVector h0 = HitPoint;
  const auto same = [](const tVector& a, const tVector& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (!Frame.Valid || !same(Frame.Anchor, Anchor) || !same(Frame.Normal, n)) {
    // The plane's "up" e1 is the projection of a fixed axis onto the plane, "right" e2 = e1 x N.
    const tVector& g = MostlyAlongZ(n) ? YAxis : ZAxis;
    tRay toPlane;
    toPlane.Dir = n;
    VecAdd(Anchor, g, toPlane.Start);
    Intersect(toPlane);  // leaves the foot of the perpendicular in HitPoint
    tVector e1;
    VecSub(HitPoint, Anchor, e1);
    VecNormalize(e1);
    tVector e2;
    VecCross(e1, n, e2);
    VecNormalize(e2);
    Frame = {true, Anchor, n, e1, e2};
  }
  tVector w;
  VecSub(h0, Anchor, w);
  u = VecDot(w, Frame.E2);
  v = VecDot(w, Frame.E1);
  HitPoint = h0;
}
