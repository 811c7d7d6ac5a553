// The sheet's automatic placement over small lattices whose best corner is worked out by hand, and
// the mirror's footprint it holds.
#include "print/Placement.h"

#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/ObjectKinds.h"
#include "objects/Sphere.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {
using namespace paintfix;

// A one-row picture whose lattice columns stand at the given u, rows 0 and 1 at v0 and v1, under a
// sphere of the given radius at (0, 0, radius) on the paper z = 0 (none for radius 0).
struct Lattice {
  std::vector<long double> u;
  long double v0, v1;
};

class PlacementTest : public PaintingTest {
protected:
  void Make(const Lattice& l, long double radius, bool firstColumn = true) {
    Mirror = std::make_unique<tSphere>(tVector{0, 0, radius}, radius);
    Bitmap picture(int(l.u.size()) - 1, 1);
    Ana = std::make_unique<tAnamorph>(&Camera, nullptr, &Paper, picture, ModeReflection, 1.0L);
    if (radius > 0) Ana->Mirror = Mirror.get();
    for (int i = 0; i < int(l.u.size()); ++i) {
      if (i == 0 && !firstColumn) continue;
      Hit(i, 0, l.u[i], l.v0);
      Hit(i, 1, l.u[i], l.v1);
    }
  }
  std::unique_ptr<tSphere> Mirror;
};

TEST_F(PlacementTest, BestCornerWorkedOutByHand) {
  // Cells: [−2.98, −2.95], [−2.95, −2.85] on the left, [−2.85, 1.45] (4.3 cm: never wholly on a
  // 4 cm sheet), [1.45, 1.95] on the right; all of v 0 .. 0.5.
  const Lattice fourCells{{-2.98L, -2.95L, -2.85L, 1.45L, 1.95L}, 0, 0.5L};
  // One cell of v −2.85 .. −2.6 and u −1.9 .. −1.5.
  const Lattice lowCell{{-1.9L, -1.5L}, -2.85L, -2.6L};
  struct Case {
    const char* name;
    Lattice lattice;
    bool firstColumn;
    long double radius;  // 0: no mirror
    tSheetSize sheet;
    tPaperPoint corner;
    double coverage;
  };
  const Case cases[] = {
      // The unit circle holds the corner to u −3 .. −1, v −2 .. −1. Only u = −3 holds both left
      // cells, u ≥ −2.05 the right one: two cells win. Every v from −2 to −1 holds them all, and
      // v −1.5 puts the sheet's centre on the footprint's.
      {"mehr Zellen gewinnen", fourCells, true, 1, {4, 3}, {-3, -1.5L}, 0.5},
      // Without the first column one cell stands on either side: the tie goes to u −2, whose
      // sheet is centred on the footprint (centre u 0 against −1 for u −3).
      {"Gleichstand zur Mitte", fourCells, false, 1, {4, 3}, {-2, -1.5L}, 0.25},
      // A footprint of 3.6 cm in a 3 cm high sheet: only its centre is held along v, so v runs
      // from −3 to 0 and the low cell fits at v −3 and −2.9; along u the whole footprint is held
      // (u −2.2 .. −1.8) and the cell from u −2.2 on. Nearest the centre: u −2, v −2.9.
      {"Fußabdruck höher als das Blatt", lowCell, true, 1.8L, {4, 3}, {-2, -2.9L}, 1},
      // No mirror: centred on the median of the cells' centres, u (−2.9 − 0.7) / 2 = −1.8, v 0.25.
      {"ohne Spiegel der Median", fourCells, true, 0, {4, 3}, {-3.8L, -1.25L}, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.lattice, c.radius, c.firstColumn);
    const auto footprint = MirrorFootprint(*Ana);
    ASSERT_EQ(footprint.has_value(), c.radius > 0);
    const tPaperPoint corner = PlaceSheet(*Ana, c.sheet, footprint);
    EXPECT_NEAR(double(corner.U), double(c.corner.U), 1e-9);
    EXPECT_NEAR(double(corner.V), double(c.corner.V), 1e-9);
    const tSheet sheet{corner, c.sheet, 0, 0};
    EXPECT_DOUBLE_EQ(SheetCoverage(*Ana, sheet), c.coverage);
  }
}

// Large lattices: the counts of the table agree with the coverage of the corner chosen, and no
// other corner on the 1 mm grid holds more.
TEST_F(PlacementTest, TableCountsAgreeWithTheCoverage) {
  MakePicture(40, 30);
  Mirror = std::make_unique<tSphere>(tVector{0, 0, 1}, 1);
  Ana->Mirror = Mirror.get();
  for (int i = 0; i <= 40; ++i)
    for (int j = 0; j <= 30; ++j) Hit(i, j, (i - 20) * 0.37L + 0.01L * j * j, -j * 0.41L + 0.002L * i * i);
  const tSheetSize size{6, 5};
  const auto footprint = MirrorFootprint(*Ana);
  const tPaperPoint best = PlaceSheet(*Ana, size, footprint);
  const double chosen = SheetCoverage(*Ana, tSheet{best, size, 0, 0});
  EXPECT_GT(chosen, 0);
  // The footprint (radius 1 around 0, 0) is held.
  EXPECT_LE(best.U, -1 + 1e-12L);
  EXPECT_GE(best.U + 6, 1 - 1e-12L);
  EXPECT_LE(best.V, -1 + 1e-12L);
  EXPECT_GE(best.V + 5, 1 - 1e-12L);
  for (int k = 0; k <= 40; ++k)
    for (int l = 0; l <= 30; ++l) {
      const tSheet other{{-5 + k * 0.1L, -4 + l * 0.1L}, size, 0, 0};
      EXPECT_LE(SheetCoverage(*Ana, other), chosen + 1e-12) << k << "," << l;
    }
}

// The footprint along the paper's normal z, for each mirror kind.
TEST(FootprintTest, OutlineOfEachMirror) {
  tcamera camera{tVector{0, -8, 4}, YAxis, XAxis, NullVec};
  tPlane paper{NullVec, ZAxis};
  tSphere sphere{tVector{2, 3, 1}, 1};
  tCyl cylinder{tVector{1, -1, 5}, -1.5L};  // a negative radius works as its absolute value
  tCone cone{tVector{-1, 2, 0}, 2, 3};
  tEllips ellipsoid{tVector{0, 0, 1}, 1, 2, 1};
  struct Case {
    const char* name;
    tRayObject* mirror;
    long double u, v, halfWidth, halfHeight;
  };
  const Case cases[] = {{"Kugel", &sphere, 2, 3, 1, 1},
                        {"Zylinder", &cylinder, 1, -1, 1.5L, 1.5L},
                        {"Kegel", &cone, -1, 2, 2, 2},
                        {"Ellipsoid", &ellipsoid, 0, 0, 1, 2}};
  Bitmap picture(2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tAnamorph ana(&camera, nullptr, &paper, picture, ModeReflection, 1.0L);
    ana.Mirror = c.mirror;
    const auto f = MirrorFootprint(ana);
    ASSERT_TRUE(f);
    EXPECT_NEAR(double(f->Center.U), double(c.u), 1e-9);
    EXPECT_NEAR(double(f->Center.V), double(c.v), 1e-9);
    EXPECT_NEAR(double(f->HalfWidth()), double(c.halfWidth), 1e-9);
    EXPECT_NEAR(double(f->HalfHeight()), double(c.halfHeight), 1e-9);
    EXPECT_NEAR(double(f->Reach(0, 1)), double(c.halfHeight), 1e-9);
    // The paper's own hit point is left as it was.
    EXPECT_EQ(paper.HitPoint.x, 0);
  }
  // No footprint without a mirror, for a plane mirror, or with the mode "none".
  tPlane flat{NullVec, ZAxis};
  tAnamorph ana(&camera, nullptr, &paper, picture, ModeReflection, 1.0L);
  EXPECT_FALSE(MirrorFootprint(ana));
  ana.Mirror = &flat;
  EXPECT_FALSE(MirrorFootprint(ana));
  ana.Mirror = &sphere;
  ana.Mode = ModeNone;
  EXPECT_FALSE(MirrorFootprint(ana));
}

// Every mirror kind of the table has its row, so a new one cannot go without marks unnoticed; the
// menu's object of a kind with an outline has a footprint.
TEST(FootprintTest, EveryMirrorKindHasARow) {
  tcamera camera{tVector{0, -8, 4}, YAxis, XAxis, NullVec};
  tPlane paper{NullVec, ZAxis};
  const auto rows = MirrorFootprints();
  for (const tObjectKind& kind : ObjectKinds()) {
    if (!kind.Roles.Mirror) continue;
    SCOPED_TRACE(kind.Word);
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const tMirrorFootprint& r) { return r.Kind == kind.Kind; });
    ASSERT_NE(row, rows.end());
    const std::unique_ptr<tRayObject> mirror = kind.NewDefault();
    tAnamorph ana(&camera, nullptr, &paper, Bitmap(2, 2), ModeReflection, 1.0L);
    ana.Mirror = mirror.get();
    EXPECT_EQ(MirrorFootprint(ana).has_value(), row->Outline != nullptr);
  }
}

// The viewer's side: toward the foot of the eye, or against the viewing direction when parallel.
TEST(FootprintTest, ViewerDirection) {
  tPlane paper{NullVec, ZAxis};
  Bitmap picture(2, 2);
  struct Case {
    const char* name;
    tVector eye, dir;
    std::int32_t projection;
    bool some;
    long double du, dv;
  };
  const Case cases[] = {
      {"zentral", {0, -8, 4}, {0, 1, -0.4L}, ProjPerspective, true, 0, -1},
      {"zentral schräg", {3, 4, 4}, {0, 1, -0.4L}, ProjPerspective, true, 0.6L, 0.8L},
      {"parallel", {5, 5, 4}, {1, 0, -0.4L}, ProjParallel, true, -1, 0},
      {"senkrecht darüber", {0, 0, 9}, {0, 1, -1}, ProjPerspective, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tcamera camera{c.eye, c.dir, XAxis, NullVec};
    camera.ProjType = c.projection;
    tAnamorph ana(&camera, nullptr, &paper, picture, ModeReflection, 1.0L);
    const auto d = ViewerDirection(ana, {0, 0});
    ASSERT_EQ(d.has_value(), c.some);
    if (!d) continue;
    EXPECT_NEAR(double(d->U), double(c.du), 1e-9);
    EXPECT_NEAR(double(d->V), double(c.dv), 1e-9);
  }
}

}  // namespace
