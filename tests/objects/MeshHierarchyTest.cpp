// The mesh's hierarchy against a plain loop over every triangle: for every kind of ray (random,
// aimed inside a triangle, through an edge or a corner, grazing a triangle's plane, along an axis,
// from far away, from the surface leaving its triangle out) on balls, a cube placed far from the
// origin and a folded square given three times over the same points, the search must choose exactly the
// triangle the loop chooses. The rule both follow: the least distance beyond MinDistance, and of
// equal distances the lowest index.
#include "objects/MeshHierarchy.h"

#include "objects/MeshShape.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace meshfix;

namespace {

tTriple<double> Narrow(const tPoint3& p) { return {double(p[0]), double(p[1]), double(p[2])}; }

// The first meeting by a loop over the triangles in the file's order: a later triangle takes the
// place of the best only at a strictly smaller distance, so a tie goes to the lowest index.
std::uint32_t NearestByLoop(const tMeshShape& shape, const tPoint3& o, const tPoint3& d, std::uint32_t skip) {
  const tTriple<double> od = Narrow(o), dd = Narrow(d);
  const double tMin = double(shape.MinDistance) / std::sqrt(dd[0] * dd[0] + dd[1] * dd[1] + dd[2] * dd[2]);
  double best = INFINITY;
  std::uint32_t found = NoTriangle;
  const auto& triangles = shape.Model->Data.Triangles;
  for (std::uint32_t t = 0; t < triangles.size(); ++t) {
    if (t == skip) continue;
    const auto& p = triangles[t].P;
    const tTriangleEdges<double> edges =
        EdgesOf(Narrow(shape.Points[p[0]]), Narrow(shape.Points[p[1]]), Narrow(shape.Points[p[2]]));
    const auto meeting = MeetTriangle<double>(od, dd, edges, 1e-9);
    if (meeting && meeting->Dist > tMin && meeting->Dist < best) {
      best = meeting->Dist;
      found = t;
    }
  }
  return found;
}

struct tProbe {
  tPoint3 O, D;
  std::uint32_t Skip = NoTriangle;
};

// Rays made for one placed mesh from one stream of random numbers.
class tProbes {
public:
  explicit tProbes(const tMeshShape& shape) : Shape(shape) {
    for (int i = 0; i < 3; ++i) {
      Centre[i] = (shape.Lo[i] + shape.Hi[i]) / 2;
      Size = std::max(Size, shape.Hi[i] - shape.Lo[i]);
    }
  }

  long double Uniform(long double a, long double b) {
    return a + (b - a) * (long double)(Random() >> 11) * 0x1p-53L;
  }
  std::uint32_t AnyTriangle() { return std::uint32_t(Random() % Shape.FaceNormals.size()); }
  tPoint3 Corner(std::uint32_t t, int c) const { return Shape.Points[Shape.Model->Data.Triangles[t].P[c]]; }
  // The point a·(corner 1 − corner 0) + b·(corner 2 − corner 0) from corner 0 of triangle t.
  tPoint3 On(std::uint32_t t, long double a, long double b) const {
    const tPoint3 p0 = Corner(t, 0), p1 = Corner(t, 1), p2 = Corner(t, 2);
    tPoint3 q;
    for (int i = 0; i < 3; ++i) q[i] = p0[i] + a * (p1[i] - p0[i]) + b * (p2[i] - p0[i]);
    return q;
  }
  tPoint3 Inside(std::uint32_t t) {
    const long double a = Uniform(0.05L, 0.9L);
    return On(t, a, Uniform(0.05L, 0.95L - a));
  }
  tPoint3 Unit() {
    for (;;) {
      const tPoint3 u{Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)};
      const long double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
      if (len > 0.1L && len <= 1) return {u[0] / len, u[1] / len, u[2] / len};
    }
  }
  // The ray along dir that passes the target after the distance `far`.
  static tProbe Towards(const tPoint3& target, const tPoint3& dir, long double far) {
    return {{target[0] - far * dir[0], target[1] - far * dir[1], target[2] - far * dir[2]}, dir};
  }

  const tMeshShape& Shape;
  std::mt19937_64 Random{20261218};
  tPoint3 Centre{};
  long double Size = 0;
};

tProbe RandomRay(tProbes& p) {
  tPoint3 o, aim;
  for (int i = 0; i < 3; ++i) {
    o[i] = p.Centre[i] + p.Uniform(-2, 2) * p.Size;
    aim[i] = p.Centre[i] + p.Uniform(-0.5L, 0.5L) * p.Size;
  }
  return {o, {aim[0] - o[0], aim[1] - o[1], aim[2] - o[2]}};
}

// Through a point well inside a triangle; the direction's length is not 1.
tProbe AimedRay(tProbes& p) {
  tPoint3 u = p.Unit();
  for (long double& x : u) x *= 0.37L;
  return tProbes::Towards(p.Inside(p.AnyTriangle()), u, 3 * p.Size / 0.37L);
}

// Through a point of an edge: its middle or anywhere along it.
tProbe EdgeRay(tProbes& p) {
  const std::uint32_t t = p.AnyTriangle();
  const long double s = p.Random() % 2 ? 0.5L : p.Uniform(0, 1);
  const int edge = int(p.Random() % 3);
  const tPoint3 target = edge == 0 ? p.On(t, s, 0) : edge == 1 ? p.On(t, 0, s) : p.On(t, s, 1 - s);
  return tProbes::Towards(target, p.Unit(), 3 * p.Size);
}

tProbe CornerRay(tProbes& p) {
  return tProbes::Towards(p.Corner(p.AnyTriangle(), int(p.Random() % 3)), p.Unit(), 3 * p.Size);
}

// Along a triangle's plane through a point inside it, or tilted out of the plane by a hair.
tProbe GrazingRay(tProbes& p) {
  const std::uint32_t t = p.AnyTriangle();
  const tPoint3 q = p.On(t, p.Uniform(-1, 1), p.Uniform(-1, 1)), c = p.Corner(t, 0);
  tPoint3 along{q[0] - c[0], q[1] - c[1], q[2] - c[2]};
  const long double tilts[] = {0, 1e-14L, -1e-14L, 1e-9L, -1e-9L};
  const long double tilt = tilts[p.Random() % 5];
  for (int i = 0; i < 3; ++i) along[i] += tilt * p.Shape.FaceNormals[t][i];
  return tProbes::Towards(p.Inside(t), along, 3 * p.Size);
}

// Along one of the axes (two direction parts exactly 0), often exactly in the plane of a face or
// along an edge: the other coordinates taken from a point of the mesh.
tProbe AxisRay(tProbes& p) {
  const int axis = int(p.Random() % 3);
  const tPoint3 corner = p.Corner(p.AnyTriangle(), 0);
  tPoint3 o, d{0, 0, 0};
  for (int i = 0; i < 3; ++i)
    o[i] = p.Random() % 3 ? corner[i] : p.Centre[i] + p.Uniform(-0.5L, 0.5L) * p.Size;
  d[axis] = p.Random() % 2 ? 1 : -1;
  o[axis] = p.Centre[axis] - 3 * p.Size * d[axis];
  return {o, d};
}

// From a million to a million million times the mesh's size away.
tProbe FarRay(tProbes& p) {
  const long double far[] = {1e6L, 1e9L, 1e12L};
  return tProbes::Towards(p.Inside(p.AnyTriangle()), p.Unit(), far[p.Random() % 3] * p.Size);
}

// From a point inside a triangle, leaving that triangle out, as a reflected ray does.
tProbe FromTheSurface(tProbes& p) {
  const std::uint32_t t = p.AnyTriangle();
  return {p.Inside(t), p.Unit(), t};
}

struct tKind {
  const char* Name;
  tProbe (*Make)(tProbes&);
  bool AlwaysMeets;  // the ray passes through a point of the mesh: some triangle must be met
};

const tKind Kinds[] = {
    {"random", RandomRay, false},   {"aimed", AimedRay, true},
    {"edge", EdgeRay, true},        {"corner", CornerRay, true},
    {"grazing", GrazingRay, false}, {"axis", AxisRay, false},
    {"far origin", FarRay, false},  {"from the surface", FromTheSurface, false},
};

struct tMeshRow {
  const char* Name;
  tMeshData Data;
  tVector Center;
  long double Scale;
  tVector Rotation;
  // Triangles from this index on repeat earlier ones at the same place: never chosen.
  std::uint32_t Repeats;
};

}  // namespace

TEST(MeshHierarchy, ChoosesTheTriangleALoopOverEveryTriangleChooses) {
  const std::uint32_t none = NoTriangle;
  const tMeshRow meshes[] = {
      {"ball", Ball(16, 32, 1), {0, 0, 1}, 1, {0, 0, 0}, none},
      {"fine ball", Ball(40, 80, 1, false), {3, -2, 0.5L}, 0.25L, {10, 20, 30}, none},
      {"cube far from the origin", Cube(5, 1), {1e5L, -2e5L, 3e5L}, 2, {30, 45, 60}, none},
      {"folded square three times over", FoldedSquares(6, 1, 3), {0, 0, 0}, 1, {0, 0, 0}, 2 * 6 * 6},
  };
  for (const tMeshRow& row : meshes) {
    const auto mesh = MeshOf(row.Data, row.Center, row.Scale, MeshSmooth, row.Rotation);
    const tMeshShape& shape = *mesh->Shape();
    tProbes probes(shape);
    for (const tKind& kind : Kinds) {
      SCOPED_TRACE(std::string(row.Name) + ", " + kind.Name);
      int met = 0;
      for (int k = 0; k < 300; ++k) {
        const tProbe ray = kind.Make(probes);
        const std::uint32_t found = shape.Nearest(ray.O, ray.D, ray.Skip);
        ASSERT_EQ(found, NearestByLoop(shape, ray.O, ray.D, ray.Skip)) << "ray " << k;
        if (found == NoTriangle) continue;
        ++met;
        EXPECT_LT(found, row.Repeats) << "ray " << k;
      }
      if (kind.AlwaysMeets) {
        EXPECT_EQ(met, 300);
      }
      EXPECT_GT(met, 0);
    }
  }
}

// Twelve copies of one triangle at z = 0 (1 to 12) above another at z = −1 (0), met straight from
// above: the nearest meeting wins over a lower index, the lowest of equal distances wins wherever
// the search finds the copies, and a ray that leaves one copy out takes the lowest of the others.
TEST(MeshHierarchy, TheLowestIndexWinsATie) {
  const tMeshPoint a{-1, -1, 0}, b{1, -1, 0}, c{0, 1, 0};
  std::vector<std::array<tMeshPoint, 3>> corners{{{{-2, -2, -1}, {2, -2, -1}, {0, 2, -1}}}};
  corners.resize(13, {a, b, c});
  const auto mesh = MeshOf(Triangles(corners));
  const tMeshShape& shape = *mesh->Shape();
  struct {
    std::uint32_t Skip, Found;
  } const cases[] = {{NoTriangle, 1}, {0, 1}, {1, 2}, {2, 1}, {12, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("skip " + std::to_string(c.Skip));
    EXPECT_EQ(shape.Nearest({0.1L, 0.2L, 5}, {0, 0, -1}, c.Skip), c.Found);
    // From below the copies: the lone triangle is behind the start, so a copy, met from below.
    EXPECT_EQ(shape.Nearest({0.1L, 0.2L, -0.5L}, {0, 0, 1}, c.Skip), c.Found);
  }
}
