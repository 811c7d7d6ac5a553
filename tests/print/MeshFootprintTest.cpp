// A mesh mirror's footprint: the outline of its shadow on the plane paper (the convex outline of
// the points for a convex mesh, the union of the triangles' shadows otherwise), centred on the
// middle of its extent, with the extent and reach the placement and the marks use.
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "print/Footprint.h"
#include "support/MeshFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
tFootprint MeshOutline(const tMesh& mesh, tRayObject& paper) {
  for (const tMirrorFootprint& row : MirrorFootprints())
    if (row.Kind == KindMesh && row.Outline) return row.Outline(mesh, paper);
  ADD_FAILURE() << "no footprint row for the mesh";
  return {};
}

using tCorners = std::vector<std::pair<long double, long double>>;
std::vector<tCorners> RingsOf(const tFootprint& f) {
  std::vector<tCorners> rings;
  for (const auto& ring : std::get<tRingsOutline>(f.Outline).Rings) {
    rings.emplace_back();
    for (const tPaperPoint& p : ring) rings.back().emplace_back(p.U, p.V);
  }
  return rings;
}

tMeshTriangle Tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) { return {{a, b, c}, {-1, -1, -1}}; }

// The L (0,0) (2,0) (2,1) (1,1) (1,2) (0,2) raised from z = 0 to z = 1: closed, not convex.
tMeshData LPrism() {
  const long double l[6][2] = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  tMeshData d;
  for (int z = 0; z < 2; ++z)
    for (const auto& p : l) d.Points.push_back({double(p[0]), double(p[1]), double(z)});
  for (std::uint32_t k = 1; k < 5; ++k) {
    d.Triangles.push_back(Tri(6, 6 + k, 7 + k));  // the top, fanned from (0, 0)
    d.Triangles.push_back(Tri(0, k + 1, k));      // the bottom
  }
  for (std::uint32_t k = 0; k < 6; ++k) {
    const std::uint32_t n = (k + 1) % 6;
    d.Triangles.push_back(Tri(k, n, 6 + n));
    d.Triangles.push_back(Tri(k, 6 + n, 6 + k));
  }
  return d;
}

// A flat square frame at z = 1, 3 wide with a hole 1 wide: open.
tMeshData Frame() {
  tMeshData d;
  d.Points = {{0, 0, 1}, {3, 0, 1}, {3, 3, 1}, {0, 3, 1}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 2, 1}};
  for (std::uint32_t k = 0; k < 4; ++k) {
    const std::uint32_t n = (k + 1) % 4;
    d.Triangles.push_back(Tri(k, n, 4 + n));
    d.Triangles.push_back(Tri(k, 4 + n, 4 + k));
  }
  return d;
}
}  // namespace

TEST(MeshFootprint, TheConvexOutlineOfTheShadow) {
  // A pyramid 5 × 5 at its base, apex up, moved to (1, 2, 0): its shadow is the base square; the
  // apex falls inside and is no corner.
  tMeshData pyramid;
  pyramid.Points = {{-2.5, -2.5, 0}, {2.5, -2.5, 0}, {2.5, 2.5, 0}, {-2.5, 2.5, 0}, {0, 0, 5}};
  pyramid.Triangles = {{{0, 1, 4}, {-1, -1, -1}}, {{1, 2, 4}, {-1, -1, -1}}, {{2, 3, 4}, {-1, -1, -1}},
                       {{3, 0, 4}, {-1, -1, -1}}, {{0, 3, 2}, {-1, -1, -1}}, {{0, 2, 1}, {-1, -1, -1}}};
  const auto mesh = meshfix::MeshOf(pyramid, {1, 2, 0});
  tPlane paper({0, 0, 0}, {0, 0, 1});
  const tFootprint f = MeshOutline(*mesh, paper);
  // Counter-clockwise from the lowest u (then v).
  const std::vector<tCorners> expected = {{{-1.5L, -0.5L}, {3.5L, -0.5L}, {3.5L, 4.5L}, {-1.5L, 4.5L}}};
  EXPECT_EQ(RingsOf(f), expected);
  EXPECT_EQ(f.Center.U, 1.0L);
  EXPECT_EQ(f.Center.V, 2.0L);
  EXPECT_EQ(f.HalfWidth(), 2.5L);
  EXPECT_EQ(f.HalfHeight(), 2.5L);
  struct Case {
    long double DU, DV, Reach;
  };
  const long double h = std::sqrt(0.5L);
  for (const Case& c : {Case{1, 0, 2.5L}, Case{0, -1, 2.5L}, Case{h, h, 2.5L / h}}) {
    SCOPED_TRACE(double(c.DU));
    EXPECT_NEAR(f.Reach(c.DU, c.DV), c.Reach, 1e-15L);
  }
}

TEST(MeshFootprint, TheShadowOfAMeshThatIsNotConvex) {
  // Its concave corner and its hole are kept: each piece counter-clockwise, each hole clockwise,
  // from the lowest u (then v).
  struct Case {
    const char* Name;
    tMeshData Data;
    std::vector<tCorners> Rings;
    long double CenterU, CenterV;
  };
  const Case cases[] = {
      {"L prism", LPrism(), {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 1, 1},
      {"frame", Frame(), {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}}, 1.5L, 1.5L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto mesh = meshfix::MeshOf(c.Data, {0, 0, 0});
    ASSERT_FALSE(mesh->Model->Convex);
    tPlane paper({0, 0, 0}, {0, 0, 1});
    const tFootprint f = MeshOutline(*mesh, paper);
    EXPECT_EQ(RingsOf(f), c.Rings);
    EXPECT_EQ(f.Center.U, c.CenterU);
    EXPECT_EQ(f.Center.V, c.CenterV);
  }
}
