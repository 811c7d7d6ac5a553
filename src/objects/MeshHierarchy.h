#pragma once
// tMeshHierarchy: the bounding volume hierarchy of a placed mesh, which finds the triangle a ray
// meets first. Built once per placement and never changed, so every thread searches it at once.
// The search meets the boxes in float, four at a time, each widened by more than the float's
// rounding can err, and the triangles in double; it only chooses the triangle. The hit point, the
// normal and everything after are worked out again in extended precision on that triangle (see
// tMesh::Intersect), so no result depends on the search's rounding beyond that choice.
#include "formats/MeshFile.h"
#include "objects/MeshGeometry.h"

#include <cstdint>
#include <vector>

using tPoint3 = tTriple<long double>;

constexpr std::uint32_t NoTriangle = 0xFFFFFFFFu;

// A node of the search's tree: the boxes of up to four children side by side, one lane each, so
// that one ray meets all four in a few vector steps. A lane holds either another node (Count 0,
// Child its index) or Count triangles from Child on in the search's order; an unused lane is
// left out by Lanes.
struct alignas(16) tMeshNode4 {
  float Lo[3][4];
  float Hi[3][4];
  std::uint32_t Child[4];
  std::uint32_t Count[4];
  std::uint32_t Lanes;  // bit k: lane k is used
};

class tMeshHierarchy {
public:
  // Over nothing: it finds no triangle.
  tMeshHierarchy() = default;
  // Over the triangles, whose corners index points.
  tMeshHierarchy(const std::vector<tPoint3>& points, const std::vector<tMeshTriangle>& triangles);

  // The triangle (its index) that the ray o + t·d meets first at a distance t·|d| beyond
  // minDistance, leaving out the triangle skip; NoTriangle when there is none. A ray meets a
  // triangle whose plane it crosses within 1e-9 of the triangle in barycentric terms, so a ray
  // through a shared edge or corner meets the triangles there, not a crack. Of meetings at the
  // same distance (the same double) the lowest index wins, whatever order the search found them in.
  std::uint32_t Nearest(const tPoint3& o, const tPoint3& d, std::uint32_t skip,
                        long double minDistance) const;

private:
  struct tSearchTriangle {
    tTriangleEdges<double> Edges;
    std::uint32_t Index;
  };
  struct tSearch;  // one ray's walk through the tree (MeshHierarchy.cpp)

  // Every point's box, in double; the root box a search enters first.
  tMeshBox Bounds;
  // The largest coordinate of the points in magnitude: the scale of the search's rounding.
  double Reach = 0;
  std::vector<tMeshNode4> Nodes;
  std::vector<tSearchTriangle> Triangles;  // in the order the leaves hold them
};
