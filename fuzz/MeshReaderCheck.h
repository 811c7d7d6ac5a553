#pragma once
// What the mesh readers must do with arbitrary bytes: refuse with MeshFileError and nothing else,
// or give triangles within the limit, each of three different points of finite coordinates with
// an area, the points welded (no two equal) and every index inside its list. The triangles then
// go through the preparation a mesh mirror gives them (edges, smooth normals, the hierarchy) and
// a few rays are sent through. A finding aborts with its reason.
#include "formats/MeshFile.h"
#include "objects/MeshShape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

template <typename Parse>
int CheckMeshReader(const char* target, Parse parse, const std::uint8_t* data, std::size_t size) {
  tMeshData mesh;
  try {
    mesh = parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  } catch (const MeshFileError&) {
    return 0;  // refused: that is the reader's answer to a bad file
  }
  const auto finding = [&](const char* what) {
    std::fprintf(stderr, "%s: %s (%zu triangles, %zu points)\n", target, what, mesh.Triangles.size(),
                 mesh.Points.size());
    std::abort();
  };
  if (mesh.Triangles.empty()) finding("no triangle accepted");
  if (mesh.Triangles.size() > MaxMeshTriangles) finding("more triangles than the limit accepted");
  for (const tMeshPoint& p : mesh.Points)
    for (double c : p)
      if (!std::isfinite(c)) finding("coordinate not finite");
  std::vector<tMeshPoint> sorted = mesh.Points;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) finding("equal points not welded");
  for (const tMeshTriangle& t : mesh.Triangles) {
    for (int c = 0; c < 3; ++c) {
      if (t.P[c] >= mesh.Points.size()) finding("point index outside the points");
      if (t.N[c] < -1 || (t.N[c] >= 0 && std::size_t(t.N[c]) >= mesh.Normals.size()))
        finding("normal index outside the normals");
    }
    if (t.P[0] == t.P[1] || t.P[1] == t.P[2] || t.P[0] == t.P[2]) finding("triangle with a repeated point");
  }
  const auto model = tMeshModel::FromData(std::move(mesh), "fuzz");
  const tMeshShape shape(model, tMeshPlacement{});
  const tPoint3 origins[] = {{0, 0, 10}, {3, -2, 1}, {0, 0, 0}};
  const tPoint3 dirs[] = {{0, 0, -1}, {-1, 0.5L, 0}, {0.3L, 0.2L, 0.1L}};
  for (int k = 0; k < 3; ++k) {
    const std::uint32_t t = shape.Nearest(origins[k], dirs[k], NoTriangle);
    if (t != NoTriangle && t >= model->Data.Triangles.size()) finding("search gave a triangle that is none");
  }
  return 0;
}
