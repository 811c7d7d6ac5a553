#pragma once
// The geometry behind a mesh mirror, in two parts that never change once made and so are shared
// by every copy of the mirror (and every thread):
//   tMeshModel  what a model file gives: its triangles, whether the surface is closed, its edges
//               and its smooth normals, all in the file's units;
//   tMeshShape  the model placed in the scene (scale, rotation, centre) with the bounding volume
//               hierarchy (tMeshHierarchy) that finds the triangle a ray meets first.
// The hierarchy only chooses the triangle. The hit point, the normal and everything after are
// worked out again in extended precision on that triangle (see tMesh::Intersect), so no result
// depends on the search's rounding beyond that choice.
#include "formats/MeshFile.h"
#include "objects/MeshHierarchy.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The normals a mesh reflects by.
enum : std::int32_t {
  MeshSmooth = 0,  // the file's per-corner normals, or averaged at the points, interpolated
  MeshFlat = 1,    // each triangle's own normal: facets
};

// Edges between faces whose normals differ by more than this stay sharp in the smooth normals.
constexpr long double MeshCreaseDegrees = 30.0L;

class tMeshShape;
struct tMeshPlacement;

struct tMeshModel {
  // Reads and prepares the file (raises MeshFileError). A model read from the same file before,
  // still held by some mesh, is shared instead while the file keeps its size and time of change:
  // a copy of the scene (the live preview, undo) does not read the file again.
  static std::shared_ptr<const tMeshModel> Load(const std::string& path);
  // Prepares triangles read already; path is only recorded.
  static std::shared_ptr<const tMeshModel> FromData(tMeshData data, const std::string& path);

  std::string Path;
  tMeshData Data;
  // Every edge belongs to exactly two triangles: the surface encloses a body.
  bool Closed = false;
  // The largest distance of a triangle's point from the file's origin, in file units: a scale
  // puts every point within Scale · Reach of the mesh's centre.
  long double Reach = 0;
  // Closed and convex: a ray that leaves the surface outward never meets it again. OutwardSign
  // turns a triangle's own normal (by the order of its corners) outward.
  bool Convex = false;
  int OutwardSign = 1;
  // Per triangle and corner: the unit normal of the smooth surface there (file units).
  std::vector<std::array<tPoint3, 3>> SmoothNormals;
  // Every edge once: its two points and the triangles on either side (B is NoTriangle at a border
  // or where more than two triangles meet).
  struct tEdge {
    std::uint32_t P0, P1, A, B;
  };
  std::vector<tEdge> Edges;

  // The model placed (see tMeshShape): the one placed last the same way is shared while some
  // mirror still holds it, so a copy of the scene need not build the hierarchy again.
  static std::shared_ptr<const tMeshShape> Placed(const std::shared_ptr<const tMeshModel>& model,
                                                  const tMeshPlacement& place);

private:
  mutable std::mutex PlacedLock;
  mutable std::weak_ptr<const tMeshShape> LastPlaced;
};

// Where a model is put: p goes to Rz·Ry·Rx·(Scale·p) + Center, the angles in degrees.
struct tMeshPlacement {
  tPoint3 Center{};
  long double Scale = 1;
  tPoint3 Rotation{};
  std::int32_t Normals = MeshSmooth;
  bool operator==(const tMeshPlacement&) const = default;
};

class tMeshShape {
public:
  tMeshShape(std::shared_ptr<const tMeshModel> model, const tMeshPlacement& place);

  // The triangle (its index in the model) that the ray o + t·d meets first farther than
  // MinDistance from o, leaving out the triangle skip; NoTriangle when there is none. Of meetings
  // at the same distance the lowest index wins (see tMeshHierarchy::Nearest).
  std::uint32_t Nearest(const tPoint3& o, const tPoint3& d, std::uint32_t skip) const;

  const std::shared_ptr<const tMeshModel> Model;
  const tMeshPlacement Place;
  // The placed points, in extended precision.
  std::vector<tPoint3> Points;
  // Per triangle and corner the placed unit normal it reflects by (the triangle's own when flat).
  std::vector<std::array<tPoint3, 3>> Normals;
  // The placed triangles' own unit normals, following the order of their corners.
  std::vector<tPoint3> FaceNormals;
  tPoint3 Lo{};
  tPoint3 Hi{};
  // A search ignores meetings closer to the start than this (scene units): the length of the box's
  // diagonal times 1e-9.
  long double MinDistance = 0;

private:
  tMeshHierarchy Hierarchy;
};
