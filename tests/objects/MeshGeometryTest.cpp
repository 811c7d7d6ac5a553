// The mesh's geometry kit: the box's union, area and float bounds rounded outward, where a ray
// enters and leaves a box (also along a face, with direction parts of 0), and the one triangle test
// in double and in extended precision, with and without the search's slack.
#include "objects/MeshGeometry.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

TEST(MeshGeometry, BoxUnionAreaAndWidening) {
  tMeshBox empty;
  EXPECT_TRUE(empty.Empty());
  EXPECT_EQ(empty.Area(), 0);
  tMeshBox a;
  a.Grow({1, 2, 3});
  a.Grow({-1, 0, 5});
  EXPECT_FALSE(a.Empty());
  EXPECT_EQ(a.Lo, (tTriple<double>{-1, 0, 3}));
  EXPECT_EQ(a.Hi, (tTriple<double>{1, 2, 5}));
  EXPECT_EQ(a.Area(), 12);  // 2·2 + 2·2 + 2·2
  tMeshBox b;
  b.Grow({0, -4, 4});
  const tMeshBox u = Union(a, b);
  EXPECT_EQ(u.Lo, (tTriple<double>{-1, -4, 3}));
  EXPECT_EQ(u.Hi, (tTriple<double>{1, 2, 5}));
  EXPECT_EQ(u.LongestAxis(), 1);
  EXPECT_EQ(Union(empty, a).Lo, a.Lo);  // the empty box changes no union
  EXPECT_EQ(b.Area(), 0);               // a single point
  const tMeshBox w = a.Widened(0.5);
  EXPECT_EQ(w.Lo, (tTriple<double>{-1.5, -0.5, 2.5}));
  EXPECT_EQ(w.Hi, (tTriple<double>{1.5, 2.5, 5.5}));
}

// A float box holds the double box: the largest float at most the low bound, the least at least
// the high one; beyond the float range the bound becomes infinite outward.
TEST(MeshGeometry, FloatBoundsAreRoundedOutward) {
  struct {
    double Value;
    float Lo, Hi;
  } const cases[] = {
      {1.0, 1.0f, 1.0f},
      {0.1, std::nextafter(0.1f, 0.0f), 0.1f},  // 0.1f lies above 0.1
      {-0.1, -0.1f, std::nextafter(-0.1f, 0.0f)},
      {0.7, 0.7f, std::nextafter(0.7f, 1.0f)},  // 0.7f lies below 0.7
      {1e39, FLT_MAX, INFINITY},
      {-1e39, -INFINITY, -FLT_MAX},
      {double(FLT_MAX), FLT_MAX, FLT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    tMeshBox box;
    box.Grow({c.Value, c.Value, c.Value});
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(box.FloatLo(i), c.Lo);
      EXPECT_EQ(box.FloatHi(i), c.Hi);
    }
  }
}

// The unit box met by rays along x: through it, along its faces y = 0 and y = 1, beside it, from
// inside and from behind. A direction part of 0 counts as a tiny one of its sign: the ray along
// y = 0 moves into the box, the one along y = 1 out of it at once.
TEST(MeshGeometry, ClipGivesWhereARayEntersAndLeaves) {
  tMeshBox box;
  box.Grow({0, 0, 0});
  box.Grow({1, 1, 1});
  struct {
    tTriple<double> O, D;
    bool Meets;
    double Enter, Leave;
  } const cases[] = {
      {{-1, 0.5, 0.5}, {1, 0, 0}, true, 1, 2},
      {{-1, 0, 0.5}, {2, 0, 0}, true, 0.5, 1},
      {{-1, 1, 0.5}, {2, 0, 0}, false, 0, 0},
      {{-1, 1, 0.5}, {2, -0.0, 0}, true, 0.5, 1},
      {{-1, 1.5, 0.5}, {1, 0, 0}, false, 0, 0},
      {{0.5, 0.5, 0.5}, {-1, 0, 0}, true, 0, 0.5},  // from inside: enter stays at its start 0
      {{2, 0.5, 0.5}, {1, 0, 0}, false, 0, 0},      // behind the start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.O[0]) + ", " + std::to_string(c.O[1]) + ", " + std::to_string(c.D[1]));
    double enter = 0, leave = INFINITY;
    ASSERT_EQ(box.Clip(c.O, c.D, enter, leave), c.Meets);
    if (!c.Meets) continue;
    EXPECT_EQ(enter, c.Enter);
    EXPECT_EQ(leave, c.Leave);
  }
}

// The triangle (0,0,0), (1,0,0), (0,1,0) met straight down from z = 1 at (x, y): the same numbers
// in double and in extended precision where they are exact; the slack lets a point a hair outside
// meet, not one farther out; without a slack every crossing of the plane meets; a ray along the
// plane meets nothing.
TEST(MeshGeometry, OneTriangleTestInEitherPrecision) {
  struct {
    double X, Y, Dz;
    bool Slack;
    bool Meets;
    double U, V;
  } const cases[] = {
      {0.25, 0.5, -1, true, true, 0.25, 0.5},
      {0.25, 0.5, -1, false, true, 0.25, 0.5},
      {1, 0, -1, true, true, 1, 0},
      {0.5, 0.5, -1, true, true, 0.5, 0.5},
      {-2e-10, 0.5, -1, true, true, -2e-10, 0.5},
      {-2e-8, 0.5, -1, true, false, 0, 0},
      {-2e-8, 0.5, -1, false, true, -2e-8, 0.5},
      {0.75, 0.75, -1, true, false, 0, 0},
      {3, 3, -1, false, true, 3, 3},
      {0.25, 0.25, 0, true, false, 0, 0},
      {0.25, 0.25, 0, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Y) + (c.Slack ? " with slack" : ""));
    const tTriple<double> d{c.Dz == 0 ? 1.0 : 0.0, 0, c.Dz};
    const auto inDouble =
        MeetTriangle<double>({c.X, c.Y, 1}, d, EdgesOf<double>({0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
                             c.Slack ? std::optional<double>(1e-9) : std::nullopt);
    const auto inExtended = MeetTriangle<long double>(
        {c.X, c.Y, 1}, {d[0], d[1], d[2]}, EdgesOf<long double>({0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
        c.Slack ? std::optional<long double>(1e-9L) : std::nullopt);
    ASSERT_EQ(inDouble.has_value(), c.Meets);
    ASSERT_EQ(inExtended.has_value(), c.Meets);
    if (!c.Meets) continue;
    EXPECT_EQ(inDouble->Dist, 1);
    EXPECT_EQ(inExtended->Dist, 1);
    EXPECT_EQ(inDouble->U, c.U);
    EXPECT_EQ(inDouble->V, c.V);
    EXPECT_EQ(inExtended->U, (long double)c.U);
    EXPECT_EQ(inExtended->V, (long double)c.V);
  }
}
