/*
 * Checks a cylinder object that is endless along z: ray intersection, unrolled surface
 * coordinates, drawing as two vertical lines, dragging and the properties dialog. The geometry
 * tests use objects of their own, while the fixture-based ones share a bitmap and view options
 * with 20 pixels to the unit and the axis at column 226. Intersect leaves its hit in the object,
 * and both the normal and the surface coordinates are read from there, so they describe the latest
 * stored hit. Dragging needs a press to choose a handle before a move can preview or a release can
 * commit.
 */
#include "objects/Cylinder.h"

#include "core/PropertiesForm.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
using namespace objfix;

// Kept in extended precision so that an expected value is rounded once, when it is converted to
// Real for the comparison.
constexpr long double Pi = std::numbers::pi_v<long double>;

tVector Normalized(tVector v) {
  VecNormalize(v);
  return v;
}

// The default cylinder (axis through the origin, radius 1) in the main window's image, drawn
// with a clear brush as the scene view leaves it.
class CylTest : public ViewOptTest {
protected:
  CylTest() : Cyl({0, 0, 0}, 1) {
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Cyl.ViewOpt = &Opt;
  }

  TColor At(int x, int y) const { return Image.Pixel(x, y); }

  // Every pixel black exactly in the given columns (all rows), white elsewhere.
  void ExpectOnlyColumns(const std::vector<int>& columns) const {
    // Passing demands full-height lines: a gap in a listed column fails just like a stray pixel
    // beside it. The assertion stops this helper at the first mismatch, though not the test that
    // called it.
    for (int y = 0; y < ImageHeight; ++y)
      for (int x = 0; x < ImageWidth; ++x) {
        const bool line = std::find(columns.begin(), columns.end(), x) != columns.end();
        ASSERT_EQ(At(x, y), line ? clBlack : clWhite) << x << "," << y;
      }
  }

  tCyl Cyl;
};
}  // namespace

// The numeric value of Kind is pinned next to its name, so renumbering the constant would fail
// here.
TEST(CylCreate, CopiesTheGeometryAndStartsIdle) {
  tCyl c({1, -2, 3}, 0.5L);
  ExpectVec(c.Center, {1, -2, 3});
  EXPECT_EQ((long double)c.Rad, 0.5L);
  EXPECT_EQ(c.Kind, KindCylinder);
  EXPECT_EQ(c.Kind, 2);
  EXPECT_EQ(c.DragState, 0);
  EXPECT_FALSE(c.Modified);
  EXPECT_EQ(c.Id, 0);
}

// The count does not say how many meetings lie ahead: a start inside gives 2 although one root is
// behind it, a cylinder wholly behind gives 0, and a tangent gives 1 on either side. A hit is
// stored each time. With the start at the origin, direction -y and the axis at y = 10, the roots
// are t = -9 and t = -11, and the one closer to the start, y = 9, is kept.
TEST(CylIntersect, RootsAndTheStoredHit) {
  struct Case {
    const char* name;
    tVector center;
    long double rad;
    tRay ray;  // Dir, Start
    int count;
    tVector hit;
    tVector normal;
  };
  const Case cases[] = {
      {"through the axis from outside: the nearer meeting, normal back to the start",
       {0, 0, 0},
       1,
       {{0, 1, 0}, {0, -10, 0}},
       2,
       {0, -1, 0},
       {0, -1, 0}},
      {"along x through the axis", {0, 0, 0}, 1, {{1, 0, 0}, {-10, 0, 0}}, 2, {-1, 0, 0}, {-1, 0, 0}},
      {"negative radius meets like the positive",
       {0, 0, 0},
       -1,
       {{0, 1, 0}, {0, -10, 0}},
       2,
       {0, -1, 0},
       {0, -1, 0}},
      // Horizontal distance 5 = |t (3, 4)| at t = 1; z goes along untouched.
      {"start on the axis: Rad in front of it",
       {1, 2, 3},
       5,
       {{3, 4, 12}, {1, 2, 7}},
       2,
       {4, 6, 19},
       Normalized({3, 4, 0})},
      {"start inside off the axis: the exit point",
       {0, 0, 0},
       2,
       {{0, 1, 0}, {0, 1, 0}},
       2,
       {0, 2, 0},
       {0, 1, 0}},
      {"wholly behind the start: 0, the meeting nearer to it",
       {0, 10, 0},
       1,
       {{0, -1, 0}, {0, 0, 0}},
       0,
       {0, 9, 0},
       {0, -1, 0}},
      {"z components: hit z is s.z + t d.z, normal z is 0",
       {0, 0, 5},
       1,
       {{0, 1, 2}, {0, -10, 3}},
       2,
       {0, -1, 21},
       {0, -1, 0}},
      {"tangent: discriminant exactly 0", {0, 0, 0}, 1, {{0, 1, 0}, {1, -10, 0}}, 1, {1, 0, 0}, {1, 0, 0}},
      {"tangent behind the start still counts",
       {0, 0, 0},
       1,
       {{0, 1, 0}, {1, 10, 4}},
       1,
       {1, 0, 4},
       {1, 0, 0}},
      {"miss: the start and its horizontal direction from the axis",
       {5, 0, 7},
       1,
       {{0, 1, 0}, {0, -10, 3}},
       0,
       {0, -10, 3},
       Normalized({-5, -10, 0})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCyl cyl(c.center, c.rad);
    const tRay ray = c.ray;
    EXPECT_EQ(cyl.Intersect(ray), c.count);
    ExpectVec(cyl.HitPoint, c.hit);
    ExpectVec(cyl.HitNormal, c.normal);
    // The normal fetched through GetNormal must equal the stored HitNormal, in the miss case too,
    // where it points from the axis to the start.
    tVector n;
    cyl.GetNormal(n);
    ExpectVec(n, c.normal);
    // Guards the caller's ray: working relative to the centre must not alter the start or
    // direction that was passed in.
    ExpectVec(ray.Dir, c.ray.Dir);
    ExpectVec(ray.Start, c.ray.Start);
  }
}

// Without a horizontal part the direction never approaches the side, so the call returns 0 and
// stores nothing. The zero vector takes the same path. The count has to be checked before the hit
// is used, as this differs from an ordinary miss, which overwrites the hit.
TEST(CylIntersect, VerticalRayKeepsThePreviousHit) {
  tCyl c({0, 0, 0}, 1);
  ASSERT_EQ(c.Intersect({{0, 1, 0}, {0, -10, 0}}), 2);
  for (const tVector dir : {tVector{0, 0, -1}, tVector{0, 0, 1}, tVector{0, 0, 0}}) {
    // Even from a start on the side itself.
    EXPECT_EQ(c.Intersect({dir, {1, 0, 5}}), 0);
    ExpectVec(c.HitPoint, {0, -1, 0});
    ExpectVec(c.HitNormal, {0, -1, 0});
  }
}

// The only meeting is the start itself, at t = 0, so the vector from the axis to the hit is zero
// and has no direction to serve as a normal.
TEST(CylIntersect, ZeroRadiusFromTheAxisCannotNormalise) {
  tCyl c({1, 1, 1}, 0);
  EXPECT_THROW(c.Intersect({{0, 1, 0}, {1, 1, 7}}), InvalidOperationError);
}

// The first coordinate is the angle around the axis times the absolute radius, the second the
// height above the centre. For +y that is pi/2 * 2 = pi. The angle runs from -pi to pi, with the
// seam on the -x side.
TEST(CylSurfaceCoords, ArcLengthAndHeight) {
  // Centre (1, 2, 3), radius 2: the hit is set directly, as an Intersect leaves it.
  struct Case {
    const char* name;
    tVector hit;
    long double u, v;
  };
  const Case cases[] = {
      {"+x", {3, 2, 5}, 0, 2},
      {"+y", {1, 4, 3}, Pi, 0},  // pi/2 * Rad
      {"-x: the seam gives +pi", {-1, 2, 3}, 2 * Pi, 0},
      {"-y", {1, 0, 2}, -Pi, -1},
      {"on the axis", {1, 2, 8}, Pi, 5},  // taken as straight +y
  };
  for (const Case& c : cases) {
    for (const long double rad : {2.0L, -2.0L}) {  // a negative radius unrolls as the positive
      SCOPED_TRACE(std::string(c.name) + ", Rad " + std::to_string(double(rad)));
      tCyl cyl({1, 2, 3}, rad);
      cyl.HitPoint = c.hit;
      // Both start at a value that no case expects, so a coordinate left unwritten cannot pass as
      // a correct 0.
      Real u = 99;
      Real v = 99;
      cyl.GetSurfaceCoords(u, v);
      // The expectation goes through Real as well, because the result comes back in that type and
      // would otherwise differ from pi in the last digits.
      EXPECT_EQ((long double)u, (long double)Real(c.u));
      EXPECT_EQ((long double)v, c.v);
    }
  }
}

// Only the direction from the axis matters. The offset (2, 2) lies about 2.83 out, beyond the
// radius of 2, and still gives pi/4 * 2 = pi/2. The signs show that the angle is taken from both
// offsets, since a plain quotient could not tell opposite quadrants apart.
TEST(CylSurfaceCoords, QuadrantsBetweenTheAxes) {
  struct Case {
    tVector hit;
    long double u;
  };
  const Case cases[] = {
      {{3, 4, 3}, Pi / 2},        // +x +y
      {{-1, 4, 3}, 3 * Pi / 2},   // -x +y
      {{-1, 0, 3}, -3 * Pi / 2},  // -x -y
      {{3, 0, 3}, -Pi / 2},       // +x -y
  };
  for (const Case& c : cases) {
    tCyl cyl({1, 2, 3}, 2);
    cyl.HitPoint = c.hit;
    Real u, v;
    cyl.GetSurfaceCoords(u, v);
    EXPECT_NEAR((long double)u, c.u, 1e-10L) << c.hit.x << "," << c.hit.y;
    EXPECT_EQ((long double)v, 0);
  }
}

// Joins the two steps that the tests above take singly: the hit left by Intersect feeds the
// unrolling. It lands right on the seam and has to give +2 pi, not -2 pi.
TEST(CylSurfaceCoords, AfterAnIntersectFromTheMinusXSide) {
  tCyl cyl({1, 2, 3}, 2);
  ASSERT_EQ(cyl.Intersect({{1, 0, 0}, {-10, 2, 4}}), 2);
  ExpectVec(cyl.HitPoint, {-1, 2, 4});
  Real u, v;
  cyl.GetSurfaceCoords(u, v);
  EXPECT_EQ((long double)u, (long double)Real(2 * Pi));
  EXPECT_EQ((long double)v, 1);
}

TEST_F(CylTest, DrawIsTwoLinesAcrossTheWholeHeight) {
  Cyl.Draw();
  ExpectOnlyColumns({206, 246});
  EXPECT_EQ(int(objfix::BlackPixels(Image).size()), 2 * 386);
  // The right-hand line is drawn last.
  EXPECT_EQ(Image.GetCanvas().PenPos().x, 246);
  // The end of a line is not drawn, so the pen stops at row 386, one below the last row of the
  // image, and row 385 is still covered.
  EXPECT_EQ(Image.GetCanvas().PenPos().y, 386);
}

TEST_F(CylTest, DrawUsesTheCurrentPen) {
  Image.GetCanvas().Pen.Color = 0x0000FF;
  Cyl.Draw();
  EXPECT_EQ(At(206, 0), 0x0000FFu);
  EXPECT_EQ(At(246, 385), 0x0000FFu);
}

TEST_F(CylTest, DrawNegativeRadiusSameLinesOppositeOrder) {
  Cyl.Center = {3, 1, -4};  // neither x nor z moves the lines
  Cyl.Rad = -0.5L;
  Cyl.Draw();
  ExpectOnlyColumns({236, 256});
  // The line at centre plus radius is drawn last. With the centre at column 246 and radius -0.5
  // that is 246 - 10 = 236, now the left one.
  EXPECT_EQ(Image.GetCanvas().PenPos().x, 236);
}

TEST_F(CylTest, DrawPassesTheUnroundedSum) {
  // 0.25 ± 2^-50 rounds to 0.25 as a Real, whose half pixel goes to the even centre column;
  // only the extended sums land on either side of it: columns 226 and 227.
  Opt.Scale = 2;
  // The radius is an exact power of two, so it is stored without rounding and only the sum with
  // 0.25 can lose it.
  Cyl.Center = {0, 0.25L, 0};
  Cyl.Rad = std::ldexp(1.0L, -50);
  Cyl.Draw();
  ExpectOnlyColumns({226, 227});
}

TEST_F(CylTest, DrawSelectedMarksCenterAndRightLine) {
  Cyl.DrawSelected();
  // 6 x 6 squares from (226 - 3, 193 - 3) and (246 - 3, 193 - 3).
  for (int y = 0; y < 386; ++y)
    for (int x = 0; x < 453; ++x) {
      const bool inRow = y >= 190 && y <= 195;
      const bool mark = inRow && ((x >= 223 && x <= 228) || (x >= 243 && x <= 248));
      ASSERT_EQ(At(x, y), mark ? clBlack : clWhite) << x << "," << y;
    }
  // The marks are filled, so the clear brush has to be restored after them for the next shape.
  EXPECT_EQ(Image.GetCanvas().Brush.Style(), BrushStyle::Clear);
}

TEST_F(CylTest, HitTestIsTheOpenStripWhateverTheRow) {
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {226, 193, true},  {207, 0, true},    {245, 385, true}, {206, 193, false},
      {246, 193, false}, {226, -500, true}, {0, 193, false},  {452, 193, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Cyl.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  // A negative radius swaps the two bounds, so no column lies strictly between them and nothing is
  // hit, although the same two lines are drawn.
  Cyl.Rad = -1;
  for (const Case& c : cases) EXPECT_FALSE(Cyl.HitTest(c.x, c.y)) << c.x << "," << c.y;
}

// A handle reaches 2 pixels in each direction, and the centre is preferred where two overlap. With
// radius 0.1 the centre covers columns 224 to 228 and the radius handle 226 to 230, so 227 grabs
// the centre and 230 the radius. The lines themselves are no handles, as the press at (246, 100)
// shows.
TEST_F(CylTest, PressGrabsTheCenterBeforeTheRadius) {
  struct Case {
    const char* name;
    long double rad;
    std::int32_t before;  // DragState before the press
    int x, y;
    std::int32_t state;
  };
  const Case cases[] = {
      {"radius handle", 1, 0, 246, 193, 1},
      {"radius handle, 2 pixels off", 1, 0, 248, 191, 1},
      {"3 pixels off the radius handle", 1, 0, 249, 193, 0},
      {"3 pixels below the radius handle", 1, 0, 246, 196, 0},
      {"centre handle", 1, 0, 224, 195, 3},
      {"tiny radius: within reach of both", 0.1L, 0, 227, 193, 3},  // radius handle at column 228
      {"tiny radius: only the radius handle", 0.1L, 0, 230, 193, 1},
      {"on a line away from the handles", 1, 0, 246, 100, 0},
      {"no handle keeps the earlier state", 1, 1, 300, 300, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCyl cyl({0, 0, 0}, c.rad);
    cyl.ViewOpt = &Opt;
    cyl.DragState = c.before;
    // A press that misses leaves DragState alone and reports it, so an earlier state of 1 makes
    // the call return true even at (300, 300).
    EXPECT_EQ(cyl.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(cyl.DragState, c.state);
    EXPECT_TRUE(cyl.Modified);  // every press, hit or not
    ExpectVec(cyl.Center, {0, 0, 0});
    EXPECT_EQ((long double)cyl.Rad, (long double)Real(c.rad));  // a press moves nothing
  }
}

// The radius is the signed distance from the axis, (column - 226) / 20: column 286 gives 3 and
// column 206 gives -1, with no change to a positive value. For the centre the row counts too, and
// row 153 gives z = 2. Either way the state ends at 0, ready for the next press.
TEST_F(CylTest, ReleaseCommitsTheGrabbedHandle) {
  struct Case {
    const char* name;
    int pressX, pressY, releaseX, releaseY;
    tVector center;
    long double rad;
  };
  const Case cases[] = {
      {"radius pulled out; the row does not matter", 246, 193, 286, 20, {7, 0, 0}, 3},
      {"radius pulled left of the axis", 246, 193, 206, 193, {7, 0, 0}, -1},
      {"centre moved; x stays", 226, 193, 266, 153, {7, 2, 2}, 1},
      {"no handle: nothing", 300, 300, 266, 153, {7, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCyl cyl({7, 0, 0}, 1);
    cyl.ViewOpt = &Opt;
    cyl.Drag(c.pressX, c.pressY, DragPress);
    EXPECT_FALSE(cyl.Drag(c.releaseX, c.releaseY, DragRelease));
    EXPECT_EQ(cyl.DragState, 0);
    ExpectVec(cyl.Center, c.center);
    EXPECT_EQ((long double)cyl.Rad, c.rad);
  }
}

// Only the proposed lines may appear. With the radius pulled to column 236 they lie 10 pixels
// either side of 226, and moving the centre to column 266 puts them at 246 and 286.
TEST_F(CylTest, MovePreviewsWithoutChanging) {
  struct Case {
    const char* name;
    int pressX, pressY, moveX, moveY;
    std::vector<int> columns;  // the proposed lines
  };
  const Case cases[] = {
      {"radius 0.5", 246, 193, 236, 100, {216, 236}},
      {"centre to (2, 2)", 226, 193, 266, 153, {246, 286}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    tCyl cyl({7, 0, 0}, 1);
    cyl.ViewOpt = &Opt;
    ASSERT_TRUE(cyl.Drag(c.pressX, c.pressY, DragPress));
    const std::int32_t state = cyl.DragState;
    EXPECT_TRUE(cyl.Drag(c.moveX, c.moveY, DragMove));
    EXPECT_EQ(cyl.DragState, state);
    ExpectVec(cyl.Center, {7, 0, 0});
    EXPECT_EQ((long double)cyl.Rad, 1);
    ExpectOnlyColumns(c.columns);  // the committed lines are not drawn
  }
}

// With nothing grabbed there is no proposal, so the move draws the object as it stands and returns
// false.
TEST_F(CylTest, MoveWithoutAHandleDrawsTheCommittedLines) {
  EXPECT_FALSE(Cyl.Drag(300, 300, DragMove));
  ExpectOnlyColumns({206, 246});
}

namespace {
class CylFormBridgeTest : public WithFakeForm<CylTest, KindCylinder> {};
}  // namespace

TEST_F(CylFormBridgeTest, EditPropertiesFillsAndBinds) {
  Cyl.Id = 4;
  Cyl.Center = {0.5L, -2, 100};
  Cyl.Rad = 0.1L;
  Cyl.EditProperties();
  EXPECT_EQ(Form.Bound, 4);
  EXPECT_EQ(Form.Texts, (std::vector<std::string>{"0.5", "-2", "100", "0.1"}));
  EXPECT_EQ(Form.Choice, -1);
  EXPECT_TRUE(Form.Visible);
  // Opening the dialog is not yet an edit; the flag is set only once values are applied.
  EXPECT_FALSE(Cyl.Modified);
  ASSERT_TRUE(Form.Apply);
  Form.Apply({"1", "2", "3", "4"}, -1);
  ExpectVec(Cyl.Center, {1, 2, 3});
  EXPECT_EQ((long double)Cyl.Rad, 4);
}

TEST_F(CylFormBridgeTest, ApplyRepaintsHidesAndMarksModified) {
  // Puts the old lines at columns 206 and 246, so that the final check can show they were really
  // removed.
  Cyl.Draw();
  Form.Visible = true;
  Cyl.ApplyDialog({"5", "1", "0.5", "0.5"}, -1);
  ExpectVec(Cyl.Center, {5, 1, 0.5L});
  EXPECT_EQ((long double)Cyl.Rad, 0.5L);
  EXPECT_FALSE(Form.Visible);
  EXPECT_TRUE(Cyl.Modified);
  ExpectOnlyColumns({236, 256});  // the old lines painted over, the new ones drawn
  EXPECT_EQ(Image.GetCanvas().Pen.Color, clBlack);
}

// A failed apply must leave no trace in the object, the form or the image. In the RadVal case the
// three centre texts are valid, so storing them one by one would already have moved the centre.
// 1E300 reads as a number but does not fit a Real, hence an overflow error that names no field.
TEST_F(CylFormBridgeTest, ApplyIsAllOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    int badField;  // -1: not a conversion error
  };
  const Case cases[] = {
      {"not a number in YVal", {"1", "abc", "2", "3"}, 1},
      {"not a number in RadVal", {"1", "2", "3", "1,5,0"}, 3},
      {"too large for a Real", {"1", "2", "3", "1E300"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a blank image, so the lines found at the end are those of its own Draw
    // and not left from the case before.
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Cyl.Draw();
    Form.Visible = true;
    try {
      Cyl.ApplyDialog(c.texts, -1);
      ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field, c.badField);
      EXPECT_EQ(std::string(e.what()),
                "'" + c.texts[std::size_t(c.badField)] + "' ist kein gültiger Gleitkommawert");
    } catch (const OverflowError&) {
      EXPECT_EQ(c.badField, -1);
    }
    ExpectVec(Cyl.Center, {0, 0, 0});
    EXPECT_EQ((long double)Cyl.Rad, 1);
    EXPECT_FALSE(Cyl.Modified);
    EXPECT_TRUE(Form.Visible);
    ExpectOnlyColumns({206, 246});  // the old lines are still there
  }
}
