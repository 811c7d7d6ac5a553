#pragma once
// Meshes made in memory for the tests of the mesh mirror: tessellated balls and tubes with exact
// normals, cubes, stacked copies of a flat square, single triangles, and writing them as OBJ files.
#include "formats/MeshFile.h"
#include "objects/Mesh.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>

namespace meshfix {

// A ball of radius r about the origin: `rings` bands from pole to pole, `segments` around, the
// poles single points. With normals, every corner has its exact normal (the point / r); the
// surface is closed.
inline tMeshData Ball(int rings, int segments, double r, bool normals = true) {
  const double pi = std::numbers::pi;
  tMeshData d;
  d.Points.push_back({0, 0, r});
  for (int i = 1; i < rings; ++i) {
    const double theta = pi * i / rings;
    for (int j = 0; j < segments; ++j) {
      const double phi = 2 * pi * j / segments;
      d.Points.push_back(
          {r * std::sin(theta) * std::cos(phi), r * std::sin(theta) * std::sin(phi), r * std::cos(theta)});
    }
  }
  d.Points.push_back({0, 0, -r});
  const auto at = [&](int i, int j) -> std::uint32_t {
    if (i == 0) return 0;
    if (i == rings) return std::uint32_t(d.Points.size() - 1);
    return std::uint32_t(1 + (i - 1) * segments + (j % segments));
  };
  const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    tMeshTriangle t{{a, b, c}, {-1, -1, -1}};
    if (normals) t.N = {std::int32_t(a), std::int32_t(b), std::int32_t(c)};
    d.Triangles.push_back(t);
  };
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      // Outward winding: counter-clockwise seen from outside.
      if (i > 0) add(at(i, j), at(i + 1, j), at(i, j + 1));
      if (i + 1 < rings) add(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
    }
  if (normals)
    for (const tMeshPoint& p : d.Points) d.Normals.push_back({p[0] / r, p[1] / r, p[2] / r});
  return d;
}

// An open tube of radius r about the z axis from z0 to z1, `segments` around and `bands` along,
// every corner with its exact (radial) normal.
inline tMeshData Tube(int segments, int bands, double r, double z0, double z1) {
  const double pi = std::numbers::pi;
  tMeshData d;
  for (int i = 0; i <= bands; ++i)
    for (int j = 0; j < segments; ++j) {
      const double phi = 2 * pi * j / segments;
      d.Points.push_back({r * std::cos(phi), r * std::sin(phi), z0 + (z1 - z0) * i / bands});
      d.Normals.push_back({std::cos(phi), std::sin(phi), 0});
    }
  const auto at = [&](int i, int j) { return std::uint32_t(i * segments + j % segments); };
  const auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    d.Triangles.push_back({{a, b, c}, {std::int32_t(a), std::int32_t(b), std::int32_t(c)}});
  };
  for (int i = 0; i < bands; ++i)
    for (int j = 0; j < segments; ++j) {
      add(at(i, j), at(i, j + 1), at(i + 1, j));
      add(at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
    }
  return d;
}

// Triangles given by their corners, without normals.
inline tMeshData Triangles(const std::vector<std::array<tMeshPoint, 3>>& corners) {
  tMeshData d;
  for (const auto& t : corners) {
    tMeshTriangle tri{{0, 0, 0}, {-1, -1, -1}};
    for (int c = 0; c < 3; ++c) {
      tri.P[c] = std::uint32_t(d.Points.size());
      d.Points.push_back(t[c]);
    }
    d.Triangles.push_back(tri);
  }
  return d;
}

// The surface of the cube [−h, h]³, each face cut into cells × cells squares of two triangles,
// wound outward; the points welded.
inline tMeshData Cube(int cells, double h) {
  tMeshData d;
  std::map<tMeshPoint, std::uint32_t> index;
  const auto at = [&](const tMeshPoint& p) {
    const auto [it, added] = index.try_emplace(p, std::uint32_t(d.Points.size()));
    if (added) d.Points.push_back(p);
    return it->second;
  };
  for (int axis = 0; axis < 3; ++axis)
    for (const double side : {-h, h}) {
      // u and v run along the face's two other axes, in the order that makes u × v point outward.
      const int ua = side > 0 ? (axis + 1) % 3 : (axis + 2) % 3,
                va = side > 0 ? (axis + 2) % 3 : (axis + 1) % 3;
      const auto corner = [&](int i, int j) {
        tMeshPoint p{};
        p[axis] = side;
        p[ua] = -h + 2 * h * i / cells;
        p[va] = -h + 2 * h * j / cells;
        return at(p);
      };
      for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
          d.Triangles.push_back({{corner(i, j), corner(i + 1, j), corner(i + 1, j + 1)}, {-1, -1, -1}});
          d.Triangles.push_back({{corner(i, j), corner(i + 1, j + 1), corner(i, j + 1)}, {-1, -1, -1}});
        }
    }
  return d;
}

// The square [−h, h]² of cells × cells squares of two triangles, folded along x = 0 (z = |x| / 2;
// cells even puts the fold on a row of points), given `copies` times over the same points: copy k
// holds the triangles k·n up to (k + 1)·n − 1 (n = 2 · cells²), the later copies in the reverse
// order, so equal triangles lie far apart in the file.
inline tMeshData FoldedSquares(int cells, double h, int copies) {
  tMeshData d;
  for (int i = 0; i <= cells; ++i)
    for (int j = 0; j <= cells; ++j) {
      const double x = -h + 2 * h * i / cells;
      d.Points.push_back({x, -h + 2 * h * j / cells, std::fabs(x) / 2});
    }
  const auto at = [&](int i, int j) { return std::uint32_t(i * (cells + 1) + j); };
  std::vector<tMeshTriangle> one;
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) {
      one.push_back({{at(i, j), at(i + 1, j), at(i + 1, j + 1)}, {-1, -1, -1}});
      one.push_back({{at(i, j), at(i + 1, j + 1), at(i, j + 1)}, {-1, -1, -1}});
    }
  d.Triangles = one;
  for (int k = 1; k < copies; ++k) d.Triangles.insert(d.Triangles.end(), one.rbegin(), one.rend());
  return d;
}

inline std::unique_ptr<tMesh> MeshOf(tMeshData data, const tVector& center = {0, 0, 0}, long double scale = 1,
                                     std::int32_t normals = MeshSmooth, const tVector& rotation = {0, 0, 0}) {
  return std::make_unique<tMesh>(tMeshModel::FromData(std::move(data), "test"), center, scale, rotation,
                                 normals);
}

// The mesh as an OBJ file (17 significant digits, so the file reads back exactly).
inline void WriteObj(const tMeshData& d, const std::string& path) {
  std::ofstream out(path);
  out.precision(17);
  for (const tMeshPoint& p : d.Points) out << "v " << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
  for (const tMeshPoint& n : d.Normals) out << "vn " << n[0] << ' ' << n[1] << ' ' << n[2] << '\n';
  for (const tMeshTriangle& t : d.Triangles) {
    out << 'f';
    for (int c = 0; c < 3; ++c) {
      out << ' ' << t.P[c] + 1;
      if (t.N[c] >= 0) out << "//" << t.N[c] + 1;
    }
    out << '\n';
  }
}

}  // namespace meshfix
