/*
 * Translates each kind of scene object between its JSON block and its class, through one table
 * that ties a kind code and a word to the permitted keys, a reader and a writer. A reader takes
 * missing values from a menu default of the same class, checks what the file gives and returns a
 * new object that the caller must take over. A writer adds the object's stored values to the JSON
 * under the keys its reader understands, so that a saved block can be read again. The SceneKindOf
 * functions find a row by code or by word.
 */
#include "scene/SceneKinds.h"

#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/TextConv.h"
#include "scene/SceneWriter.h"

#include <filesystem>
#include <initializer_list>

using namespace scene_json;

namespace {

// obj as its class T; an object of another class under T's kind code cannot be written.
template <class T>
const T& As(const tRayObject& obj) {
  // The readers pass the menu default through here as well, so a default of the wrong class raises
  // the error below instead of being misread.
  const auto* typed = dynamic_cast<const T*>(&obj);
  if (!typed) throw VarIraError("Ein Objekt dieser Art kann nicht gespeichert werden.");
  return *typed;
}

// All values are read and checked before the camera is created, so a refusal leaves no half-built
// object behind.
tRayObject* ReadCamera(const json& obj, const std::string& where, const tRayObject& menuDefault,
                       const std::string&) {
  const auto& d = As<tcamera>(menuDefault);
  const tVector eye = Position(obj, "eye", d.Eye, where);
  // Its length is the distance to the image plane, drawn in the scene like a point.
  const tVector dir = Position(obj, "dir", d.Dir, where);
  const tVector up = Vector(obj, "up", d.Up, where);
  // Left out: up × dir, as the camera makes it from a side of 0.
  const tVector side = Vector(obj, "side", NullVec, where);
  // Computed only for the test below, to learn whether a side can be derived. For up [0, 0, 1] and
  // dir [0, 0, -5] it is null, and the block is refused unless it gives a side of its own. The
  // tests for a null up and dir come first because either would also make the product null and get
  // the wrong message.
  tVector cross;
  VecCross(up, dir, cross);
  if (IsNull(up)) Fail(where, "„up“ darf nicht die Länge 0 haben");
  // Also with a side of its own, which spans the image plane: the rays still need a direction.
  if (IsNull(dir)) Fail(where, "„dir“ darf nicht die Länge 0 haben");
  if (IsNull(side) && IsNull(cross)) Fail(where, ParallelDirMessage);
  const std::int32_t projection =
      obj.contains("projection")
          ? ValueOfName(ProjectionNames, Text(obj, "projection", where), where + ".projection")
          : d.ProjType;
  auto* camera = Doing("beim Erzeugen der Kamera", [&] { return new tcamera(eye, dir, up, side); });
  camera->ProjType = projection;
  // Puts the file's own vectors back after construction, so that a saved camera returns to the
  // bit. A side that was left out has length 0, fails the test and leaves the constructor's side
  // in place.
  if (IsStoredUnit(up)) camera->Up = up;
  if (IsStoredUnit(side)) camera->Side = side;
  return camera;
}

void WriteCamera(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& camera = As<tcamera>(obj);
  out["eye"] = VectorJson(camera.Eye);
  out["dir"] = VectorJson(camera.Dir);
  out["up"] = VectorJson(camera.Up);
  out["side"] = VectorJson(camera.Side);
  // The fallback is itself in ProjectionNames, so an unnamed projection value is written as
  // "perspective" and the result is never null.
  out["projection"] = NameOfValue(ProjectionNames, camera.ProjType, ProjPerspective);
}

tRayObject* ReadSphere(const json& obj, const std::string& where, const tRayObject& menuDefault,
                       const std::string&) {
  const auto& d = As<tSphere>(menuDefault);
  // In the order of the form's fields, so the first problem there is the first here.
  const tVector center = Position(obj, "center", d.Center, where);
  return new tSphere(center, Size(obj, "radius", d.Rad, where, "der Radius"));
}

void WriteSphere(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& sphere = As<tSphere>(obj);
  out["center"] = VectorJson(sphere.Center);
  out["radius"] = SceneNumber(sphere.Rad);
}

tRayObject* ReadCylinder(const json& obj, const std::string& where, const tRayObject& menuDefault,
                         const std::string&) {
  const auto& d = As<tCyl>(menuDefault);
  const tVector center = Position(obj, "center", d.Center, where);
  return new tCyl(center, Size(obj, "radius", d.Rad, where, "der Radius"));
}

void WriteCylinder(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& cylinder = As<tCyl>(obj);
  out["center"] = VectorJson(cylinder.Center);
  out["radius"] = SceneNumber(cylinder.Rad);
}

tRayObject* ReadCone(const json& obj, const std::string& where, const tRayObject& menuDefault,
                     const std::string&) {
  const auto& d = As<tCone>(menuDefault);
  const tVector center = Position(obj, "center", d.Center, where);
  // Read into a variable of its own because C++ does not fix the order in which arguments are
  // evaluated; this way a bad radius is reported before a bad height.
  const Real rad = Size(obj, "radius", d.Rad, where, "der Radius");
  return new tCone(center, rad, Size(obj, "height", d.Height, where, "die Höhe"));
}

void WriteCone(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& cone = As<tCone>(obj);
  out["center"] = VectorJson(cone.Center);
  out["radius"] = SceneNumber(cone.Rad);
  out["height"] = SceneNumber(cone.Height);
}

tRayObject* ReadEllipsoid(const json& obj, const std::string& where, const tRayObject& menuDefault,
                          const std::string&) {
  const auto& d = As<tEllips>(menuDefault);
  const tVector center = Position(obj, "center", d.Center, where);
  // The semi-axes can only be left out together; a "radii" array must give all three.
  if (!obj.contains("radii")) return new tEllips(center, d.XRad, d.YRad, d.ZRad);
  // Each semi-axis as Size judges a size: the signs first, then the bound.
  const json& v = obj["radii"];
  const std::string at = where + ".radii";
  if (!v.is_array() || v.size() != 3) Fail(at, "drei Zahlen [x, y, z] erwartet");
  long double r[3];
  // Three passes fix which problem is reported first: a value that is no number, then a sign, then
  // the bound. For [200000, -2, 1] the refusal is about the negative radius, although the first
  // one is above the bound.
  for (int i = 0; i < 3; ++i) r[i] = Number(v[i], at);
  for (const long double x : r) {
    if (StoredSign(x) == 0) Fail(at, "die Radien dürfen nicht 0 sein");
    if (StoredSign(x) < 0) Fail(at, "die Radien dürfen nicht negativ sein");
  }
  for (const long double x : r)
    if (!(double(x) <= double(MaxSceneSize)))
      Fail(at, "ein Radius ist zu groß: höchstens " + FloatToStr(MaxSceneSize));
  // Only now do the values become Reals, when the bound has ruled out an overflow.
  return new tEllips(center, r[0], r[1], r[2]);
}

void WriteEllipsoid(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& ellipsoid = As<tEllips>(obj);
  out["center"] = VectorJson(ellipsoid.Center);
  // The vector only carries the three semi-axes to VectorJson, which writes the [x, y, z] array
  // that ReadEllipsoid expects.
  out["radii"] = VectorJson(tVector{ellipsoid.XRad, ellipsoid.YRad, ellipsoid.ZRad});
}

const tNamedValue NormalsNames[] = {{MeshSmooth, "smooth"}, {MeshFlat, "flat"}};

tRayObject* ReadMesh(const json& obj, const std::string& where, const tRayObject& menuDefault,
                     const std::string& folder) {
  namespace fs = std::filesystem;
  const auto& d = As<tMesh>(menuDefault);
  // An empty name (the menu's mesh) is a mesh without a model, which meets no ray.
  const std::string file = obj.contains("file") ? Text(obj, "file", where) : d.File();
  const tVector center = Position(obj, "center", d.Center, where);
  // The scale's bound depends on the model: its sign is judged here, its size once the model is
  // read.
  CheckSizeSign(obj, "scale", where, "der Maßstab");
  const tVector rotation = Vector(obj, "rotation", d.Rotation, where);
  const std::int32_t normals =
      obj.contains("normals") ? ValueOfName(NormalsNames, Text(obj, "normals", where), where + ".normals")
                              : d.Normals;
  // Stays null for an empty file name; the scale's bound and the mesh are then made without a
  // model. A relative name is resolved against folder, while an absolute one replaces it, as the
  // path operator / does.
  std::shared_ptr<const tMeshModel> model;
  if (!file.empty())
    model = tMeshModel::Load(fs::absolute(fs::path(folder) / fs::path(file)).lexically_normal().string());
  const Real scale = Size(obj, "scale", d.Scale, where, "der Maßstab", MaxMeshScale(model.get()));
  return new tMesh(model, center, scale, rotation, normals);
}

void WriteMesh(const tRayObject& obj, ordered_json& out, const std::string& folder) {
  namespace fs = std::filesystem;
  const auto& mesh = As<tMesh>(obj);
  if (mesh.Model) {
    // The model's name is written relative to the scene's folder, so both can be moved together:
    // /a/models/x.obj saved from /a/scenes becomes ../models/x.obj. Both paths are made absolute
    // and normalised first, because lexically_relative compares them part by part without looking
    // at the disk. It returns an empty path when there is no relative form, for instance between
    // two Windows drives, and the absolute name is written instead.
    const fs::path file = fs::absolute(mesh.File()).lexically_normal();
    const fs::path relative =
        file.lexically_relative(fs::absolute(folder.empty() ? "." : folder).lexically_normal());
    out["file"] = (relative.empty() ? file : relative).generic_string();
  } else {
    out["file"] = "";
  }
  out["center"] = VectorJson(mesh.Center);
  out["scale"] = SceneNumber(mesh.Scale);
  out["rotation"] = VectorJson(mesh.Rotation);
  out["normals"] = NameOfValue(NormalsNames, mesh.Normals, MeshSmooth);
}

tRayObject* ReadPlane(const json& obj, const std::string& where, const tRayObject& menuDefault,
                      const std::string&) {
  const auto& d = As<tPlane>(menuDefault);
  tVector normal = Vector(obj, "normal", d.HitNormal, where);
  if (IsNull(normal)) Fail(where, "die Normale darf nicht die Länge 0 haben");
  // Stored as a unit vector, as the properties form stores it: a mirror reflects about it.
  if (!IsStoredUnit(normal)) VecNormalize(normal);
  return new tPlane(Position(obj, "anchor", d.Anchor, where), normal);
}

void WritePlane(const tRayObject& obj, ordered_json& out, const std::string&) {
  const auto& plane = As<tPlane>(obj);
  out["anchor"] = VectorJson(plane.Anchor);
  out["normal"] = VectorJson(plane.HitNormal);
}

// Each key list repeats the keys its reader looks up and its writer puts out, so a new key has to
// be added in all three places.
const tSceneKind Kinds[] = {
    {KindCamera, "camera", {"eye", "dir", "up", "side", "projection"}, ReadCamera, WriteCamera},
    {KindSphere, "sphere", {"center", "radius"}, ReadSphere, WriteSphere},
    {KindCylinder, "cylinder", {"center", "radius"}, ReadCylinder, WriteCylinder},
    {KindCone, "cone", {"center", "radius", "height"}, ReadCone, WriteCone},
    {KindEllipsoid, "ellipsoid", {"center", "radii"}, ReadEllipsoid, WriteEllipsoid},
    {KindMesh, "mesh", {"file", "center", "scale", "rotation", "normals"}, ReadMesh, WriteMesh},
    {KindPlane, "plane", {"anchor", "normal"}, ReadPlane, WritePlane},
};

}  // namespace

std::span<const tSceneKind> SceneKinds() { return Kinds; }

// The row belongs to the static table, so the pointer stays valid and must not be deleted; an
// unknown code gives null, which the caller has to test.
const tSceneKind* SceneKindOf(std::int32_t kind) {
  for (const tSceneKind& row : Kinds)
    if (row.Kind == kind) return &row;
  return nullptr;
}

const tSceneKind* SceneKindOf(const std::string& word) {
  // The comparison is exact, including case: "Sphere" finds no row.
  for (const tSceneKind& row : Kinds)
    if (word == row.Word) return &row;
  return nullptr;
}
