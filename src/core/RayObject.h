#pragma once
// tRayObject: the base of every scene object. The view settings it draws with and the projection
// to image pixels are in core/ViewProjection.h.
#include "core/VecMath.h"
#include "core/ViewProjection.h"

#include <cstdint>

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

// The German word for a kind, as the setup dialog labels a picked object and a scene file names
// an object it was given no name for ("Kugel", "Anamorphose", ...); null for an unknown code.
const char* KindWord(std::int32_t kind);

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
