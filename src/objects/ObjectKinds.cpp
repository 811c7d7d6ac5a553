#include "objects/ObjectKinds.h"

#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"

#include <algorithm>
#include <vector>

namespace {

template <class T, class... Args>
std::unique_ptr<tRayObject> Make(const Args&... args) {
  return std::make_unique<T>(args...);
}

// Every body sits at the scene origin (a mesh puts its file's origin there), and so do the plane's anchor and
// the camera's eye. The camera looks along y with x as up; its side, left at zero, becomes up × direction,
// the z axis. The numbers of a row's roles are its places in the roles' refusals.
const tObjectKind Kinds[] = {
    {KindCylinder, "Zylinder", "ein", {.Mirror = 2, .Paper = 2}, [] { return Make<tCyl>(NullVec, 1.0L); }},
    {KindCone, "Kegel", "ein", {.Mirror = 3}, [] { return Make<tCone>(NullVec, 1.0L, 1.0L); }},
    {KindSphere, "Kugel", "eine", {.Mirror = 1}, [] { return Make<tSphere>(NullVec, 1.0L); }},
    {KindEllipsoid,
     "Ellipsoid",
     "ein",
     {.Mirror = 4},
     [] { return Make<tEllips>(NullVec, 1.0L, 2.0L, 1.0L); }},
    {KindMesh,
     "Netz",
     "ein",
     {.Mirror = 5},
     [] { return Make<tMesh>(); },
     "3D-Modelle (*.obj *.stl)|*.obj;*.stl",
     [](const std::string& path) {
       return Make<tMesh>(tMeshModel::Load(path), NullVec, 1.0L, NullVec, MeshSmooth);
     }},
    {KindPlane, "Ebene", "eine", {.Mirror = 6, .Paper = 1}, [] { return Make<tPlane>(NullVec, ZAxis); }},
    {KindCamera,
     "Kamera",
     "eine",
     {.Camera = 1},
     [] { return Make<tcamera>(NullVec, YAxis, XAxis, NullVec); }},
};

// A row's place in the role's refusal; 0 when it cannot take the role.
int PlaceIn(const tObjectKind& row, AnaRole role) {
  switch (role) {
    case AnaRole::Camera:
      return row.Roles.Camera;
    case AnaRole::Mirror:
      return row.Roles.Mirror;
    case AnaRole::Paper:
      return row.Roles.Paper;
  }
  return 0;
}

}  // namespace

bool tObjectKind::Plays(AnaRole role) const { return PlaceIn(*this, role) > 0; }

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

const char* RoleWord(AnaRole role) {
  switch (role) {
    case AnaRole::Camera:
      return "Kamera";
    case AnaRole::Mirror:
      return "Spiegel";
    case AnaRole::Paper:
      return "Papier";
  }
  return "";
}

std::string RoleRefusalAmong(AnaRole role, std::span<const tObjectKind> kinds) {
  std::vector<const tObjectKind*> named;
  for (const tObjectKind& row : kinds)
    if (row.Plays(role)) named.push_back(&row);
  std::stable_sort(named.begin(), named.end(), [role](const tObjectKind* a, const tObjectKind* b) {
    return PlaceIn(*a, role) < PlaceIn(*b, role);
  });
  std::string text = std::string("Als ") + RoleWord(role);
  if (named.size() == 1) return text + " eignet sich nur " + named[0]->Article + " " + named[0]->Word + ".";
  text += " eignen sich nur ";
  for (std::size_t k = 0; k < named.size(); ++k) {
    if (k > 0) text += k + 1 == named.size() ? " und " : ", ";
    text += named[k]->Word;
  }
  return text + ".";
}

const char* RoleRefusal(AnaRole role) {
  // In the order of AnaRole.
  static const std::string refusals[] = {RoleRefusalAmong(AnaRole::Camera, Kinds),
                                         RoleRefusalAmong(AnaRole::Mirror, Kinds),
                                         RoleRefusalAmong(AnaRole::Paper, Kinds)};
  return refusals[static_cast<int>(role)].c_str();
}
