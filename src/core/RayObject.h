#pragma once
// tRayObject: the base of every scene object. The view settings it draws with and the projection
// to image pixels are in core/ViewProjection.h.
#include "core/VecMath.h"
#include "core/ViewProjection.h"
#include "platform/Errors.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

// Kind codes: what each object is, and which properties form it opens. What the layers above know
// of a kind is in their tables of kinds (objects/ObjectKinds.h, scene/SceneKinds.h,
// print/Footprint.cpp); a new kind takes the next free code here.
enum : std::int32_t {
  KindCone = 0,
  KindSphere = 1,
  KindCylinder = 2,
  KindPlane = 3,
  KindCamera = 4,
  KindAnamorph = 5,
  KindEllipsoid = 6,
  KindMesh = 7,
};

// A fact an object kind tells the batch renderer's report about an object: Value under the key
// Key of the report's group Group ({"mesh": {"triangles": 574}}).
struct tReportFact {
  std::string Group;
  std::string Key;
  std::int64_t Value = 0;
};

// Phases of Drag.
enum : std::int32_t { DragPress = 0, DragRelease = 1, DragMove = 2 };

// Who reads a properties form's texts: its OK, or the preview that follows the typing, which
// reads no files.
enum class TextsFor { Ok, Preview };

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
  // Reads and checks the texts (in the form's tab order) and the choice of the kind's properties
  // form as its OK does, changing nothing; raises the form's errors (FieldError,
  // FieldOverflowError, the kind's refusals). Returns the step that stores the values in this
  // object and does nothing else: no drawing, no form, no scene. For TextsFor::Preview a value
  // that needs a file read raises instead.
  virtual std::function<void()> ReadProperties(const std::vector<std::string>& texts, int choice,
                                               TextsFor use);
  // The values a properties form shows taken as a preview of its OK: ReadProperties, stored, and
  // the object out of date. Meant for a copy of the scene: the form, the drawing and the scene
  // are not told.
  void PreviewProperties(const std::vector<std::string>& texts, int choice);
  virtual void GetSurfaceCoords(Real& u, Real& v);
  // An equal copy that shares nothing with this object and belongs to no scene list: a thread
  // follows light paths over copies, since an object keeps its last hit in itself. Every kind
  // implements it with CopyOf.
  virtual std::unique_ptr<tRayObject> Clone() const;
  // How often a light path may reflect at this mirror in a row: a reflected ray that meets it
  // again reflects again until this many reflections, after which the path is lost. 1 (the ray
  // leaves after its first reflection) for every body that a reflected ray cannot meet again.
  virtual std::int32_t MaxReflections() const { return 1; }
  // Whether the surface encloses a body, so light refracted into it comes out again.
  virtual bool EnclosesBody() const { return true; }
  // Adds what the kind has to tell the batch renderer's report about the object as the mirror of
  // an anamorphosis, in the report's order; nothing for most kinds.
  virtual void AddReportFacts(std::vector<tReportFact>& /*facts*/) const {}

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

// Clone for the class T: a copy of obj outside any scene list. Raises AbstractError when obj is of
// a subclass of T that does not clone itself, which a copy as T would cut down to its T part.
template <class T>
std::unique_ptr<tRayObject> CopyOf(const T& obj) {
  if (typeid(obj) != typeid(T)) throw AbstractError();
  auto copy = std::make_unique<T>(obj);
  copy->Prev = nullptr;
  copy->Next = nullptr;
  return copy;
}
