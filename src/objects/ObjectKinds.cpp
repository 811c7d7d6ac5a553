#include "objects/ObjectKinds.h"

#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"

namespace {

template <class T, class... Args>
std::unique_ptr<tRayObject> Make(const Args&... args) {
  return std::make_unique<T>(args...);
}

// Every body sits at the scene origin (a mesh puts its file's origin there), and so do the plane's anchor and
// the camera's eye. The camera looks along y with x as up; its side, left at zero, becomes up × direction,
// the z axis.
const tObjectKind Kinds[] = {
    {KindCylinder, "Zylinder", {.Mirror = true, .Paper = true}, [] { return Make<tCyl>(NullVec, 1.0L); }},
    {KindCone, "Kegel", {.Mirror = true}, [] { return Make<tCone>(NullVec, 1.0L, 1.0L); }},
    {KindSphere, "Kugel", {.Mirror = true}, [] { return Make<tSphere>(NullVec, 1.0L); }},
    {KindEllipsoid, "Ellipsoid", {.Mirror = true}, [] { return Make<tEllips>(NullVec, 1.0L, 2.0L, 1.0L); }},
    {KindMesh,
     "Netz",
     {.Mirror = true},
     [] { return Make<tMesh>(); },
     "3D-Modelle (*.obj *.stl)|*.obj;*.stl",
     [](const std::string& path) {
       return Make<tMesh>(tMeshModel::Load(path), NullVec, 1.0L, NullVec, MeshSmooth);
     }},
    {KindPlane, "Ebene", {.Mirror = true, .Paper = true}, [] { return Make<tPlane>(NullVec, ZAxis); }},
    {KindCamera, "Kamera", {.Camera = true}, [] { return Make<tcamera>(NullVec, YAxis, XAxis, NullVec); }},
};

// The refusals name the kinds of the rows above that take the role (a test holds them to it).
const char* const NotACameraMessage = "Als Kamera eignet sich nur eine Kamera.";
const char* const NotAMirrorMessage =
    "Als Spiegel eignen sich nur Kugel, Zylinder, Kegel, Ellipsoid, Netz und Ebene.";
const char* const NotAPaperMessage = "Als Papier eignen sich nur Ebene und Zylinder.";

}  // namespace

bool tObjectKind::Plays(AnaRole role) const {
  switch (role) {
    case AnaRole::Camera:
      return Roles.Camera;
    case AnaRole::Mirror:
      return Roles.Mirror;
    case AnaRole::Paper:
      return Roles.Paper;
  }
  return false;
}

std::span<const tObjectKind> ObjectKinds() { return Kinds; }

const tObjectKind* ObjectKindOf(std::int32_t kind) {
  for (const tObjectKind& row : Kinds)
    if (row.Kind == kind) return &row;
  return nullptr;
}

const char* KindWord(std::int32_t kind) {
  const tObjectKind* row = ObjectKindOf(kind);
  return row ? row->Word : nullptr;
}

std::unique_ptr<tRayObject> NewDefaultObject(std::int32_t kind) {
  const tObjectKind* row = ObjectKindOf(kind);
  if (!row) throw AbstractError();
  return row->NewDefault();
}

bool KindPlays(std::int32_t kind, AnaRole role) {
  const tObjectKind* row = ObjectKindOf(kind);
  return row && row->Plays(role);
}

const char* RoleRefusal(AnaRole role) {
  switch (role) {
    case AnaRole::Camera:
      return NotACameraMessage;
    case AnaRole::Mirror:
      return NotAMirrorMessage;
    case AnaRole::Paper:
      return NotAPaperMessage;
  }
  return nullptr;
}
