#pragma once
// The base of every scene object, the view settings it draws with, the projection between scene
// and image pixels, and the handle rule and mark shared by all objects.
#include "core/VecMath.h"
#include "platform/Canvas.h"

#include <cstdint>

// The view settings. Height comes before Width, as the view stores them.
struct tViewOpt {
  Real Scale;    // pixels per scene unit
  Real CenterY;  // scene y shown at the image centre
  Real CenterZ;  // scene z shown at the image centre
  ::Canvas* Canvas = nullptr;  // the main window's image; not owned
  std::int32_t Height = 0;
  std::int32_t Width = 0;
};

// Kind codes.
enum : std::int32_t {
  KindCone = 0,
  KindSphere = 1,
  KindCylinder = 2,
  KindPlane = 3,
  KindCamera = 4,
  KindAnamorph = 5,
  KindEllipsoid = 6,
};

// Phases of Drag.
enum : std::int32_t { DragPress = 0, DragRelease = 1, DragMove = 2 };

class tRayObject {
public:
  virtual ~tRayObject() = default;

  // Every operation raises AbstractError unless the object's class provides it.
  virtual std::int32_t Intersect(const tRay& ray);
  virtual void GetNormal(tVector& n);
  virtual void Draw();
  virtual void DrawSelected();
  virtual bool HitTest(std::int32_t x, std::int32_t y);
  virtual bool Drag(std::int32_t x, std::int32_t y, std::int32_t phase);
  virtual void EditProperties();
  virtual void GetSurfaceCoords(Real& u, Real& v);

  // Paints the outline over in white, as a properties form's OK does before it stores the new
  // values. The pen is black afterwards, also when the drawing fails. Nothing happens before the
  // object was first drawn.
  void PaintOver();

  bool Modified = false;
  std::int32_t Kind = 0;
  std::int32_t Id = 0;
  std::int32_t DragState = 0;
  tVector HitPoint;
  tVector HitNormal;
  tViewOpt* ViewOpt = nullptr;  // set by the scene view before every Draw; not owned
  tRayObject* Prev = nullptr;   // scene list, maintained by the scene view
  tRayObject* Next = nullptr;
};

// Projection along the scene x axis: scene y to the right, scene z upwards. The argument may be
// an extended sum; it is not rounded to Real before it is scaled. A pixel outside the 32-bit
// range raises the invalid operation.
std::int32_t ToPixelX(const tViewOpt& opt, long double y);
std::int32_t ToPixelY(const tViewOpt& opt, long double z);
long double ToSceneY(const tViewOpt& opt, std::int32_t px);
long double ToSceneZ(const tViewOpt& opt, std::int32_t py);

// True when the pointer (x, y) lies in the 5 x 5 pixels centred on the handle (hx, hy).
bool HandleHit(std::int32_t hx, std::int32_t hy, std::int32_t x, std::int32_t y);

// The handle mark: 6 x 6 black pixels from (x - 3, y - 3) to (x + 2, y + 2), outlined with the
// current pen. Leaves the brush clear (and so white).
void DrawHandle(std::int32_t x, std::int32_t y, Canvas& canvas);
