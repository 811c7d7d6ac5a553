// A mesh mirror's footprint: the convex outline of its points' shadow on the plane paper, centred
// on the middle of its extent, with the extent and reach the placement and the marks use.
#include "objects/Mesh.h"
#include "objects/Plane.h"
#include "painting/Footprint.h"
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
  std::vector<std::pair<long double, long double>> corners;
  for (const tPaperPoint& p : f.Corners) corners.emplace_back(p.U, p.V);
  // Counter-clockwise from the lowest u (then v).
  const std::vector<std::pair<long double, long double>> expected = {
      {-1.5L, -0.5L}, {3.5L, -0.5L}, {3.5L, 4.5L}, {-1.5L, 4.5L}};
  EXPECT_EQ(corners, expected);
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
