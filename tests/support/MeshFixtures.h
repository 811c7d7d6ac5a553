#pragma once
// Meshes made in memory for the tests of the mesh mirror: tessellated balls and tubes with exact
// normals, single triangles, and writing them as OBJ files.
#include "formats/MeshFile.h"
#include "objects/Mesh.h"

#include <cmath>
#include <fstream>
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
