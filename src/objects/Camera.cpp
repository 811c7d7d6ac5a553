/*
 * Makes the viewing rays of the scene's camera and lets the camera be drawn, picked, dragged and
 * edited as a triangle from the eye to its picture frame. Side has to fit Dir, so dragging and the
 * form get a new side from SideFor and store it together with the new direction. Drawing and
 * dragging work in y and z; the x parts are set through the form. Input is checked in full before
 * a field changes.
 */
#include "objects/Camera.h"

#include "core/ObjectEdit.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

const char* const ParallelDirMessage = "Die Blickrichtung darf nicht parallel zur Hochachse sein.";
const char* const ZeroDirMessage = "Die Blickrichtung darf nicht 0 sein.";
const char* const ProjTypeMessage = "Bitte als Art \"Perspetivisch\" oder \"Parallel\" wählen.";

namespace {
bool IsZero(const tVector& v) { return v.x == 0 && v.y == 0 && v.z == 0; }
}  // namespace

// A zero side is replaced by the cross product of up and dir, which then must not be parallel. Dir
// is not normalized, because its length is the distance to the image plane.
tcamera::tcamera(const tVector& eye, const tVector& dir, const tVector& up, const tVector& side) {
  Kind = KindCamera;
  Eye = eye;
  Dir = dir;
  Up = up;
  Side = side;
  HalfHeight = 1.0L;
  if (IsZero(Side)) VecCross(Up, Dir, Side);
  VecNormalize(Side);
  VecNormalize(Up);
  Modified = false;
  ProjType = ProjPerspective;
}

// In perspective the rays leave the eye in directions spread by s and t, so a longer Dir narrows
// the view. In parallel projection the starting points are spread instead and the direction is
// shared, so Dir's length has no effect. For another ProjType ray is left as it was.
void tcamera::GetRay(Real s, Real t, tRay& ray) const {
  tVector p;
  switch (ProjType) {
    case ProjPerspective:
      VecLinear(Up, Side, s, t, p);
      VecAdd(p, Dir, ray.Dir);
      VecNormalize(ray.Dir);
      ray.Start = Eye;
      break;
    case ProjParallel:
      VecLinear(Up, Side, s, t, p);
      VecAdd(p, Eye, ray.Start);
      ray.Dir = Dir;
      VecNormalize(ray.Dir);
      break;
    default:
      break;
  }
}

// The product is zero for a dir parallel to Up but also for a zero dir, so callers with a separate
// message for that test it first. side is written only on success.
bool tcamera::SideFor(const tVector& dir, tVector& side) const {
  tVector cross;
  VecCross(Up, dir, cross);
  if (IsZero(cross)) return false;
  VecNormalize(cross);
  side = cross;
  return true;
}

void tcamera::Draw() {
  const tViewOpt& o = *ViewOpt;
  Canvas& canvas = *o.Canvas;
  // Each corner's sums run eye, side term, direction, unrounded.
  const std::int32_t f1x = ToPixelX(o, Eye.y + HalfHeight * Side.y + Dir.y);
  const std::int32_t f1y = ToPixelY(o, Eye.z + HalfHeight * Side.z + Dir.z);
  const std::int32_t ex = ToPixelX(o, Eye.y);
  const std::int32_t ey = ToPixelY(o, Eye.z);
  const std::int32_t f2x = ToPixelX(o, Eye.y - HalfHeight * Side.y + Dir.y);
  const std::int32_t f2y = ToPixelY(o, Eye.z - HalfHeight * Side.z + Dir.z);
  canvas.MoveTo(f1x, f1y);
  canvas.LineTo(ex, ey);
  canvas.LineTo(f2x, f2y);
  canvas.LineTo(f1x, f1y);
}

void tcamera::DrawSelected() {
  const tViewOpt& o = *ViewOpt;
  DrawHandle(ToPixelX(o, Eye.y), ToPixelY(o, Eye.z), *o.Canvas);
  DrawHandle(ToPixelX(o, Eye.y + Dir.y), ToPixelY(o, Eye.z + Dir.z), *o.Canvas);
}

// Hits when the point is no farther from the eye than a frame corner and its angle to Dir is
// smaller, that is, its cosine larger. With the eye at 0, Dir (0, 4, 0) and Side (0, 0, 1) the
// corner's cosine is 0.970: a click at y 3, z 0.5 gives 0.986 and hits, one at y 3, z 1 gives
// 0.949 and misses.
bool tcamera::HitTest(std::int32_t x, std::int32_t y) {
  const tViewOpt& o = *ViewOpt;
  const tVector p{0, ToSceneY(o, x), ToSceneZ(o, y)};
  tVector a, b;
  VecSub(p, Eye, a);
  VecAdd(Side, Dir, b);  // the frame corner at HalfHeight 1, whatever HalfHeight is
  const Real la = VecLength(a);
  const Real lb = VecLength(b);
  if (la > lb) return false;
  const Real ld = VecLength(Dir);
  // At the eye itself or with a zero direction there is no angle: no pick rather than 0/0.
  if (la == 0 || ld == 0) return false;
  const Real c1 = Div(VecDot(Dir, b), ld * lb);
  const Real c2 = Div(VecDot(Dir, a), ld * la);
  return c1 < c2;
}

bool tcamera::Drag(std::int32_t x, std::int32_t y, std::int32_t phase) {
  const tViewOpt& o = *ViewOpt;
  switch (phase) {
    case DragPress: {
      const std::int32_t ex = ToPixelX(o, Eye.y);
      const std::int32_t ey = ToPixelY(o, Eye.z);
      const std::int32_t dx = ToPixelX(o, Eye.y + Dir.y);
      const std::int32_t dy = ToPixelY(o, Eye.z + Dir.z);
      // The eye is tested last, so it wins where both overlap.
      const tHandle handles[] = {{TipHandle, dx, dy}, {EyeHandle, ex, ey}};
      PressHandles(*this, handles, x, y);
      break;
    }
    case DragRelease:
      if (DragState == EyeHandle) {
        // Dir is relative to the eye, so this shifts the camera without turning it.
        Eye.y = ToSceneY(o, x);
        Eye.z = ToSceneZ(o, y);
        DragState = 0;
      } else if (DragState == TipHandle) {
        DragState = 0;  // the drag ends here, also when its direction is refused
        // The copy keeps the x part, which the mouse does not give, and lets a refused direction
        // leave the camera unchanged.
        tVector dir = Dir;
        dir.y = ToSceneY(o, x) - Eye.y;
        dir.z = ToSceneZ(o, y) - Eye.z;
        if (IsZero(dir)) throw VarIraError(ZeroDirMessage);
        tVector side;
        if (!SideFor(dir, side)) throw VarIraError(ParallelDirMessage);
        Dir = dir;
        Side = side;
      }
      break;
    case DragMove: {
      tVector eye = Eye, dir = Dir, side = Side;
      if (DragState == EyeHandle) {
        eye.y = ToSceneY(o, x);
        eye.z = ToSceneZ(o, y);
      } else if (DragState == TipHandle) {
        dir.y = ToSceneY(o, x) - Eye.y;
        dir.z = ToSceneZ(o, y) - Eye.z;
        if (!SideFor(dir, side)) break;  // a direction the release would refuse shows nothing
      }
      // Has to be made before the fields change; it lives until this case ends, after Draw.
      const tKeepFields keep(Eye, Dir, Side);
      Eye = eye;
      Dir = dir;
      Side = side;
      Draw();
      break;
    }
    default:
      break;
  }
  return DragState != 0;
}

void tcamera::EditProperties() {
  // ReadProperties takes the texts back in this order: v[0] to v[2] the eye, v[3] to v[5] the
  // direction.
  OpenPropertiesForm(
      *this, {Eye.x, Eye.y, Eye.z, Dir.x, Dir.y, Dir.z}, ProjType,
      [this](const std::vector<std::string>& texts, int choice) { ApplyDialog(texts, choice); });
}

std::function<void()> tcamera::ReadProperties(const std::vector<std::string>& texts, int choice,
                                              TextsFor /*use*/) {
  // Everything is read and checked before the first change.
  // The direction's length is the distance to the image plane, drawn in the scene like a point.
  const std::vector<long double> v = ReadFields(texts, std::vector<long double>(6, MaxSceneSize));
  if (v.size() != 6) throw VarIraError("Das Eigenschaftenfenster passt nicht zur Kamera.");
  if (choice != ProjPerspective && choice != ProjParallel) throw VarIraError(ProjTypeMessage);
  const tVector eye{v[0], v[1], v[2]};
  const tVector dir{v[3], v[4], v[5]};
  if (IsZero(dir)) throw VarIraError(ZeroDirMessage);
  tVector side;
  if (!SideFor(dir, side)) throw VarIraError(ParallelDirMessage);
  // Holds copies of the checked values, so it no longer depends on texts; the camera itself must
  // still exist when it is called.
  return [this, eye, dir, choice, side] {
    Eye = eye;
    Dir = dir;
    ProjType = choice;
    Side = side;
  };
}

void tcamera::ApplyDialog(const std::vector<std::string>& texts, int choice) {
  // Comes first because it may raise, and then neither the picture nor the camera has changed.
  // PaintOver follows while the fields still describe the old frame, so it must stay ahead of
  // store.
  const std::function<void()> store = ReadProperties(texts, choice, TextsFor::Ok);
  PaintOver();  // the old frame goes
  store();
  Modified = true;
  if (tPropertiesForm* form = PropertiesFormOf(Kind)) form->Dismiss();
  Draw();
  SceneChanged();
}
