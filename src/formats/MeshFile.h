#pragma once
// Triangle meshes from 3D model files: OBJ (Wavefront) and STL (binary and ASCII). The readers
// give the triangles in the file's units with their points welded (equal coordinates are one
// point), the OBJ file's normals where a face gives one for every corner, and the count of
// triangles of zero area, which are left out. A file that cannot be read raises MeshFileError
// naming the file and the line (OBJ, ASCII STL) or the triangle (binary STL); nothing is kept.
#include "platform/Errors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A model file that cannot be read. An input error: the batch renderer ends with exit code 2.
class MeshFileError : public InputError {
public:
  using InputError::InputError;
};

// At most this many triangles are read from a file (counted before any memory is taken for them).
constexpr std::size_t MaxMeshTriangles = 5'000'000;

using tMeshPoint = std::array<double, 3>;

struct tMeshTriangle {
  std::array<std::uint32_t, 3> P;  // indices into Points
  std::array<std::int32_t, 3> N;   // indices into Normals, or -1 each when the file gives none
};

struct tMeshData {
  std::vector<tMeshPoint> Points;   // welded: no two are equal
  std::vector<tMeshPoint> Normals;  // the file's normals as written (OBJ "vn")
  std::vector<tMeshTriangle> Triangles;
  std::size_t Skipped = 0;  // triangles of zero area left out
};

// Reads the file at path; the kind comes from the name's ending (.obj or .stl, any case).
tMeshData ReadMeshFile(const std::string& path);
// The readers on a file's bytes; name is the file's name in the messages.
tMeshData ParseObj(std::string_view text, const std::string& name);
tMeshData ParseStl(std::string_view bytes, const std::string& name);
