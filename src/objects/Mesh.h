#pragma once
// The mesh ("Netz"): a triangle mesh read from a model file (OBJ, STL), placed by a centre, a scale
// and a rotation. Mirror or refracting body of an anamorphosis: a ray reflects at the first
// triangle it meets by the interpolated (smooth) or the triangle's own (flat) normal, and may meet
// the mesh again up to MaxMeshReflections times; it refracts only through a closed mesh. In the
// scene view its outline seen along the x axis, with a centre handle.
#include "core/ObjectEdit.h"
#include "core/RayObject.h"
#include "objects/MeshShape.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A reflected ray that meets the mesh again reflects again; the path is lost when the mesh is
// still in its way after this many reflections.
constexpr std::int32_t MaxMeshReflections = 16;

// The largest scale a mesh of this model takes: MaxSceneSize (Sizes.h) over the model's reach,
// rounded down to three significant digits, so that its points lie within MaxSceneSize of its
// centre as a solid's do and a message can name the bound as it is typed; at most 10^30, which a
// Real holds. MaxSceneSize without a model (null).
long double MaxMeshScale(const tMeshModel* model);

class tMesh : public tRayObject {
public:
  // A mesh without a model: it meets no ray and draws nothing (the kind table's default).
  tMesh();
  // The model (shared, never changed) placed by centre, scale (> 0), rotation in degrees about x,
  // then y, then z, and the normals (MeshSmooth or MeshFlat).
  tMesh(std::shared_ptr<const tMeshModel> model, const tVector& center, Real scale, const tVector& rotation,
        std::int32_t normals);

  // 1 for the first triangle in front of the start (its hit point and normal worked out in extended
  // precision on that triangle), 0 for none; a miss keeps the last hit. A ray that starts at the
  // last hit point leaves out the triangle of that hit, so a reflected ray does not meet it again.
  std::int32_t Intersect(const tRay& ray) override;
  void GetNormal(tVector& n) override;
  void Draw() override;
  void DrawSelected() override;
  bool HitTest(std::int32_t x, std::int32_t y) override;
  bool Drag(std::int32_t x, std::int32_t y, std::int32_t phase) override;
  void EditProperties() override;
  std::function<void()> ReadProperties(const std::vector<std::string>& texts, int choice,
                                       TextsFor use) override;
  std::int32_t MaxReflections() const override { return MaxMeshReflections; }
  bool EnclosesBody() const override { return Model && Model->Closed; }
  std::unique_ptr<tRayObject> Clone() const override;
  // "mesh": its triangles, and the file's triangles of zero area that were left out.
  void AddReportFacts(std::vector<tReportFact>& facts) const override;

  // OK of the properties form NetzOpt: the texts of the file, Mitte X, Y, Z, Maßstab and
  // Drehung X, Y, Z, and the choice of normals (0 "Glatt", 1 "Flächen"). All or nothing: a new
  // file is read and every number stored as a Real before anything changes; a centre beyond
  // MaxSceneSize, a scale that is not above 0 and, once the file is read, one beyond
  // MaxMeshScale are refused.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // The placed mesh for the present fields (made again when they have changed); null without a model.
  const tMeshShape* Shape() const;
  // The number of triangles, and of the file's triangles of zero area left out.
  std::size_t TriangleCount() const { return Model ? Model->Data.Triangles.size() : 0; }
  std::size_t SkippedCount() const { return Model ? Model->Data.Skipped : 0; }
  // The form's line about the mesh: "5 Dreiecke, 5 × 5 × 3 cm" (the placed mesh's extent along x,
  // y and z to a hundredth of a centimetre), with the count of triangles left out where there are
  // any.
  std::string Summary() const;
  // The file the model came from; empty without one.
  std::string File() const { return Model ? Model->Path : std::string(); }

  static constexpr std::int32_t CenterHandle = 3;

  std::shared_ptr<const tMeshModel> Model;
  tVector Center;
  Real Scale = 1.0L;
  tVector Rotation;  // degrees about x, y and z
  std::int32_t Normals = MeshSmooth;

private:
  friend struct tSolidDrag;
  static constexpr std::array<std::int32_t, 1> HandleNumbers{CenterHandle};
  std::array<tHandle, 1> Handles() const;
  void MoveHandle(std::int32_t x, std::int32_t y);
  auto DragFields() { return std::tie(Center); }
  tMeshPlacement Placement() const;

  mutable std::shared_ptr<const tMeshShape> Placed;
  // The fields Placed was made for, as stored: every search asks whether they still hold, and
  // comparing them is cheaper than making the placement again.
  struct tPlacedFor {
    Real X, Y, Z, Scale, RX, RY, RZ;
    std::int32_t Normals;
  };
  mutable tPlacedFor PlacedFor{};
  bool PlacedIsCurrent() const;
  std::uint32_t LastTriangle = NoTriangle;
};
