/*
 * Checks a cone object against hand-computed results: ray intersection with its stored hit,
 * drawing, mouse dragging and the properties dialog. The intersection tests build their own cones
 * and need no image, while the fixture-based tests draw into a bitmap through shared view options
 * and compare exact pixels. In that view one unit is 20 pixels, scene y runs along the columns
 * from 226 and scene z up the rows from 193, so every expected pixel can be worked out by hand.
 * Drag tests press first and then move or release, because the press chooses the handle that the
 * later calls act on.
 */
#include "objects/Cone.h"

#include "core/PropertiesForm.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace objfix;

// The vector is taken by value because VecNormalize changes its argument in place; this lets the
// case tables write normals as plain directions.
tVector Normalized(tVector v) {
  VecNormalize(v);
  return v;
}

void ExpectNearVec(const tVector& v, const tVector& expected, long double tol) {
  EXPECT_NEAR((long double)v.x, (long double)expected.x, tol);
  EXPECT_NEAR((long double)v.y, (long double)expected.y, tol);
  EXPECT_NEAR((long double)v.z, (long double)expected.z, tol);
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of a line as the canvas draws it, start included, end excluded; only 45° lines here.
void AddDiagonal(PixelSet& set, int x0, int y0, int x1, int y1) {
  // The step count comes from the columns alone, so a vertical line would add nothing. From (206,
  // 193) to (226, 173) it is 20, and the last pixel added is (225, 174).
  const int n = std::abs(x1 - x0);
  const int sx = x1 > x0 ? 1 : -1;
  const int sy = y1 > y0 ? 1 : -1;
  for (int k = 0; k < n; ++k) set.insert({x0 + sx * k, y0 + sy * k});
}

// The menu's default cone (centre at the origin, radius 1, height 1) in the main window's image,
// drawn with a clear brush as the scene view leaves it.
class ConeTest : public ViewOptTest {
protected:
  ConeTest() : Cone({0, 0, 0}, 1, 1) {
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    // The cone holds only a pointer to the fixture's options, so a change to Opt in a test takes
    // effect on the next draw.
    Cone.ViewOpt = &Opt;
  }

  TColor At(int x, int y) const { return Image.Pixel(x, y); }

  // Looks at the whole image, so a stray pixel fails as surely as a missing one. The assertion
  // ends this helper at the first difference, which avoids one message per pixel, but the calling
  // test runs on.
  void ExpectBlackExactly(const PixelSet& black) {
    for (int y = 0; y < ImageHeight; ++y)
      for (int x = 0; x < ImageWidth; ++x)
        ASSERT_EQ(At(x, y), black.count({x, y}) ? clBlack : clWhite) << x << "," << y;
  }

  tCone Cone;
};
}  // namespace

TEST(ConeCreate, CopiesTheGeometryAndStartsIdle) {
  tCone c({1, -2, 3}, 0.5L, -4);
  ExpectVec(c.Center, {1, -2, 3});
  EXPECT_EQ((long double)c.Rad, 0.5L);
  EXPECT_EQ((long double)c.Height, -4);
  EXPECT_EQ(c.Kind, KindCone);
  EXPECT_EQ(c.Kind, 0);
  EXPECT_EQ(c.DragState, 0);
  EXPECT_FALSE(c.Modified);
}

TEST(ConeIntersect, HeightWindowAndRootChoice) {
  struct Case {
    const char* name;
    long double height;
    tRay ray;  // Dir, Start
    int count;
    tVector hit;
    tVector normal;
    // Zero selects exact comparison. The steep and shallow cases have roots that are not exact in
    // binary, such as -4/3, and so need a tolerance.
    long double tol;  // 0: exact
  };
  const Case cases[] = {
      {"across at half height: the nearer meeting",
       1,
       {{-1, 0, 0}, {5, 0, 0.5L}},
       2,
       {0.5L, 0, 0.5L},
       Normalized({1, 0, 1}),
       0},
      {"above the apex: both meetings outside",
       1,
       {{-1, 0, 0}, {5, 0, 1.5L}},
       0,
       {0.5L, 0, 1.5L},
       Normalized({1, 0, -1}),
       0},
      {"below the base: both meetings outside",
       1,
       {{-1, 0, 0}, {5, 0, -0.5L}},
       0,
       {1.5L, 0, -0.5L},
       Normalized({3, 0, 3}),
       0},
      {"steep: the first root above the apex, the second taken",
       1,
       {{0, 0.001L, -1}, {0, 0.5L, 5}},
       1,
       {0, 0.5045L, 0.4955L},
       Normalized({0, 1, 1}),
       1e-4L},
      // The farther meeting is in the window, so the nearer one below the base is stored.
      {"shallow from below: the meeting on the extension",
       1,
       {{1, 0, 0.4L}, {-3, 0, -1}},
       2,
       {-4.0L / 3, 0, -1.0L / 3},
       Normalized({-1, 0, 1}),
       1e-9L},
      {"negative height: the window is empty",
       -1,
       {{-1, 0, 0}, {5, 0, -0.5L}},
       0,
       {0.5L, 0, -0.5L},
       Normalized({1, 0, -1}),
       0},
      {"start inside: the meeting behind the start",
       1,
       {{-1, 0, 0}, {0, 0, 0.5L}},
       2,
       {0.5L, 0, 0.5L},
       Normalized({1, 0, 1}),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCone cone({0, 0, 0}, 1, c.height);
    const tRay ray = c.ray;
    EXPECT_EQ(cone.Intersect(ray), c.count);
    // GetNormal has to hand out the same normal that Intersect has just left in HitNormal, so both
    // are held against one expectation.
    tVector n;
    cone.GetNormal(n);
    if (c.tol == 0) {
      ExpectVec(cone.HitPoint, c.hit);
      ExpectVec(cone.HitNormal, c.normal);
      ExpectVec(n, c.normal);
    } else {
      ExpectNearVec(cone.HitPoint, c.hit, c.tol);
      ExpectNearVec(cone.HitNormal, c.normal, c.tol);
      ExpectNearVec(n, c.normal, c.tol);
    }
    // The caller's ray must come through the call unchanged; an intersection that shifted the
    // start to the cone's centre in place would fail here.
    ExpectVec(ray.Start, c.ray.Start);
    ExpectVec(ray.Dir, c.ray.Dir);
  }
}

TEST(ConeIntersect, OffCenterConeMeetsRelativeToItsCenter) {
  // Base at z 5, apex at z 9; one unit above the base the side lies 1.5 off the axis. The window
  // is tested on the point in scene coordinates: relative ones (or the start counted twice) miss it.
  tCone cone({10, -3, 5}, 2, 4);
  // One unit up a height of 4 leaves three quarters of the radius, 2 * 3/4 = 1.5. Coming from y =
  // -10 the nearer side is therefore at -3 - 1.5 = -4.5.
  EXPECT_EQ(cone.Intersect({{0, 1, 0}, {10, -10, 6}}), 2);
  ExpectVec(cone.HitPoint, {10, -4.5L, 6});
  ExpectVec(cone.HitNormal, Normalized({0, -3, 1.5L}));
}

// A vertical ray is answered with 0 before anything is stored, even where it would cross the side,
// as here at y = 0.5. Callers must therefore look at the count before they use the hit, which may
// belong to an earlier ray.
TEST(ConeIntersect, VerticalRayKeepsThePreviousHit) {
  tCone cone({0, 0, 0}, 1, 1);
  ASSERT_EQ(cone.Intersect({{-1, 0, 0}, {5, 0, 0.5L}}), 2);
  for (const tVector dir : {tVector{0, 0, -1}, tVector{0, 0, 1}}) {
    EXPECT_EQ(cone.Intersect({dir, {0, 0.5L, 5}}), 0);
    ExpectVec(cone.HitPoint, {0.5L, 0, 0.5L});
    ExpectVec(cone.HitNormal, Normalized({1, 0, 1}));
  }
}

// Degenerate input ends in an exception, not in a count of 0, and the kind of error depends on the
// numerator: a nonzero value over zero is a division by zero, while 0/0 is an invalid operation.
// For the direction (1, 0, 1) the quadratic coefficient is 1 - 1 = 0. At the apex the normal would
// be the zero vector, which has no direction.
TEST(ConeIntersect, ArithmeticErrors) {
  {
    SCOPED_TRACE("zero height");
    tCone cone({0, 0, 0}, 1, 0);
    EXPECT_THROW(cone.Intersect({{-1, 0, 0}, {5, 0, 0.5L}}), DivisionByZeroError);
  }
  {
    SCOPED_TRACE("zero height and zero radius");
    tCone cone({0, 0, 0}, 0, 0);
    EXPECT_THROW(cone.Intersect({{-1, 0, 0}, {5, 0, 0.5L}}), InvalidOperationError);
  }
  {
    SCOPED_TRACE("parallel to a line of the side: a = 0");
    tCone cone({0, 0, 0}, 1, 1);
    EXPECT_THROW(cone.Intersect({{1, 0, 1}, {-5, 0, 0}}), DivisionByZeroError);
  }
  {
    SCOPED_TRACE("through the apex: zero gradient");
    tCone cone({0, 0, 0}, 1, 1);
    EXPECT_THROW(cone.Intersect({{-1, 0, 0}, {5, 0, 1}}), InvalidOperationError);
  }
}

TEST_F(ConeTest, DrawIsTheOpenOutlineWithExactPixels) {
  struct Case {
    const char* name;
    long double height;
    int apexY;
  };
  const Case cases[] = {
      {"inverted V: base 206..246 on row 193, apex 226, 173", 1, 173},
      {"negative height: upright V, apex 226, 213", -1, 213},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    // Only the height differs between the cases: the apex row is 193 - 20 * Height, so 1 gives 173
    // and -1 gives 213 while the base corners stay in place.
    Cone.Height = c.height;
    Cone.Draw();
    PixelSet black;
    AddDiagonal(black, 206, 193, 226, c.apexY);
    AddDiagonal(black, 226, c.apexY, 246, 193);
    // Each side gives 20 pixels. The apex is left out as the end of the first line and added as
    // the start of the second, so it counts once.
    ASSERT_EQ(black.size(), 40u);
    ExpectBlackExactly(black);  // no base line, end pixel (246, 193) excluded
  }
}

TEST_F(ConeTest, DrawUsesTheCurrentPen) {
  Image.GetCanvas().Pen.Color = 0x0000FF;
  Cone.Draw();
  // These are the first pixels of the two lines, so both sides are shown to take the pen's colour.
  EXPECT_EQ(At(206, 193), 0x0000FFu);
  EXPECT_EQ(At(226, 173), 0x0000FFu);
}

TEST_F(ConeTest, DrawSelectedMarksCenterRadiusAndApex) {
  Cone.DrawSelected();
  PixelSet black;
  // Each mark is a 6 by 6 square that reaches 3 pixels up and left of its handle but only 2 down
  // and right. No outline is expected, since DrawSelected adds the marks alone.
  for (const auto& [hx, hy] : {std::pair{226, 193}, std::pair{246, 193}, std::pair{226, 173}})
    for (int y = hy - 3; y <= hy + 2; ++y)
      for (int x = hx - 3; x <= hx + 2; ++x) black.insert({x, y});
  ExpectBlackExactly(black);
  // The squares come out filled although the brush was clear before, so the style has to be put
  // back or later drawing would use the wrong one.
  EXPECT_EQ(Image.GetCanvas().Brush.Style(), BrushStyle::Clear);
}

TEST_F(ConeTest, HitTestIsTheOpenRectangleOfBaseAndHeight) {
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {226, 183, true},  {207, 192, true},  {245, 174, true},  {207, 174, true},  // a corner outside the side
      {206, 183, false}, {246, 183, false}, {226, 173, false}, {226, 193, false}, {0, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Cone.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  // With a negative height the apex row falls below the base row, so no row lies between the two
  // bounds. Even (226, 203), midway down the upright V that is drawn, is no hit.
  Cone.Height = -1;
  for (const Case& c : cases) EXPECT_FALSE(Cone.HitTest(c.x, c.y)) << c.x << "," << c.y;
  EXPECT_FALSE(Cone.HitTest(226, 203));
}

TEST_F(ConeTest, PressGrabsByPriority) {
  // Handles of the default cone: centre (226, 193), radius (246, 193), apex (226, 173). The tiny
  // cone (0.1 by 0.1): centre (226, 193), radius (228, 193), apex (226, 191). A point in reach of
  // both the radius and the apex handle is always in reach of the centre handle, which wins.
  struct Case {
    const char* name;
    long double size;
    std::int32_t before;
    int x, y;
    std::int32_t state;
  };
  const Case cases[] = {
      {"radius handle", 1, 0, 246, 193, 1},
      {"radius handle, 2 pixels off", 1, 0, 248, 195, 1},
      {"3 pixels off the radius handle", 1, 0, 249, 193, 0},
      {"apex handle", 1, 0, 224, 171, 2},
      {"centre handle", 1, 0, 228, 195, 3},
      {"tiny: radius handle alone", 0.1L, 0, 230, 191, 1},
      {"tiny: apex handle alone", 0.1L, 0, 227, 189, 2},
      {"tiny: apex and centre", 0.1L, 0, 224, 192, 3},
      {"tiny: radius and centre", 0.1L, 0, 228, 195, 3},
      {"tiny: all three", 0.1L, 0, 227, 192, 3},
      {"no handle", 1, 0, 300, 300, 0},
      {"no handle keeps the state", 1, 2, 300, 300, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCone cone({0, 0, 0}, c.size, c.size);
    cone.ViewOpt = &Opt;
    cone.DragState = c.before;
    // The result follows the state after the press, not whether this press met a handle: with
    // state 2 left from before, a press at (300, 300) still returns true.
    EXPECT_EQ(cone.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(cone.DragState, c.state);
    EXPECT_TRUE(cone.Modified);  // every press, hit or not
  }
}

// A release turns the pixel back into scene units, y = (column - 226) / 20 and z = (193 - row) /
// 20, and stores just the part that the grabbed handle stands for. Column 266 gives radius 2
// whatever the row, and row 213 gives height -1 whatever the column. The view shows no depth, so
// moving the centre leaves x at 7.
TEST_F(ConeTest, ReleaseCommitsTheGrabbedHandle) {
  struct Case {
    const char* name;
    int pressX, pressY, releaseX, releaseY;
    tVector center;
    long double rad, height;
  };
  const Case cases[] = {
      {"radius follows the column", 246, 193, 266, 150, {7, 0, 0}, 2, 1},
      {"apex below the base", 226, 173, 300, 213, {7, 0, 0}, 1, -1},
      {"centre moved; x stays", 226, 193, 266, 153, {7, 2, 2}, 1, 1},
      {"no handle: nothing", 300, 300, 266, 153, {7, 0, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tCone cone({7, 0, 0}, 1, 1);
    cone.ViewOpt = &Opt;
    cone.Drag(c.pressX, c.pressY, DragPress);
    EXPECT_FALSE(cone.Drag(c.releaseX, c.releaseY, DragRelease));
    EXPECT_EQ(cone.DragState, 0);
    ExpectVec(cone.Center, c.center);
    EXPECT_EQ((long double)cone.Rad, c.rad);
    EXPECT_EQ((long double)cone.Height, c.height);
  }
}

// The proposed outline is drawn from the pointer position while the fields keep their old values,
// so a drag changes nothing until the release. Radius 2 puts the left base corner at 226 - 40 =
// 186.
TEST_F(ConeTest, MovePreviewsWithoutChanging) {
  struct Case {
    const char* name;
    int pressX, pressY, moveX, moveY;
    int proposedX, proposedY;    // a pixel of the proposed outline
    int committedX, committedY;  // a pixel of the committed outline that the proposed one misses
  };
  const Case cases[] = {
      {"radius 2", 246, 193, 266, 193, 186, 193, 206, 193},
      {"height 2", 226, 173, 226, 153, 226, 153, 226, 173},
      {"centre to (2, 2)", 226, 193, 266, 153, 246, 153, 206, 193},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the preview of the case before, which could otherwise blacken a pixel expected white.
    Clear();
    tCone cone({7, 0, 0}, 1, 1);
    cone.ViewOpt = &Opt;
    ASSERT_TRUE(cone.Drag(c.pressX, c.pressY, DragPress));
    const std::int32_t state = cone.DragState;
    EXPECT_TRUE(cone.Drag(c.moveX, c.moveY, DragMove));
    EXPECT_EQ(cone.DragState, state);
    ExpectVec(cone.Center, {7, 0, 0});
    EXPECT_EQ((long double)cone.Rad, 1);
    EXPECT_EQ((long double)cone.Height, 1);
    EXPECT_EQ(At(c.proposedX, c.proposedY), clBlack);
    EXPECT_EQ(At(c.committedX, c.committedY), clWhite);
  }
}

namespace {
class ConeFormBridgeTest : public WithFakeForm<ConeTest, KindCone> {};
}  // namespace

TEST_F(ConeFormBridgeTest, EditPropertiesFillsAndBinds) {
  Cone.Id = 4;
  Cone.Center = {0.5L, -2, 100};
  Cone.Rad = 0.1L;
  Cone.Height = -3;
  Cone.EditProperties();
  EXPECT_EQ(Form.Bound, 4);
  EXPECT_EQ(Form.Texts, (std::vector<std::string>{"0.5", "-2", "100", "0.1", "-3"}));
  EXPECT_EQ(Form.Choice, -1);
  EXPECT_TRUE(Form.Visible);
  ASSERT_TRUE(Form.Apply);
  // Runs the stored callback as the form would. The texts come back in the order they were filled
  // in: centre x, y, z, then radius and height.
  Form.Apply({"1", "2", "3", "4", "5"}, -1);
  ExpectVec(Cone.Center, {1, 2, 3});
  EXPECT_EQ((long double)Cone.Rad, 4);
  EXPECT_EQ((long double)Cone.Height, 5);
}

TEST_F(ConeFormBridgeTest, ApplyRepaintsHidesAndMarksModified) {
  // The old outline must be on the image first, or the checks for white pixels below would pass
  // without any erasing.
  Cone.Draw();
  Form.Visible = true;
  Cone.ApplyDialog({"5", "0", "0.5", "0.5", "2"}, -1);
  ExpectVec(Cone.Center, {5, 0, 0.5L});
  EXPECT_EQ((long double)Cone.Rad, 0.5L);
  EXPECT_EQ((long double)Cone.Height, 2);
  EXPECT_FALSE(Form.Visible);
  EXPECT_TRUE(Cone.Modified);
  // The old outline painted over; the new one from (216, 183) up to the apex (226, 143).
  EXPECT_EQ(At(206, 193), clWhite);
  EXPECT_EQ(At(225, 174), clWhite);
  EXPECT_EQ(At(216, 183), clBlack);
  EXPECT_EQ(At(226, 143), clBlack);
  // Painting over the old outline needs another colour, so the pen has to be set back for the
  // drawing that follows.
  EXPECT_EQ(Image.GetCanvas().Pen.Color, clBlack);
}

// The texts must all be converted before the first field is stored. The bad HVal shows this best:
// four good values precede it, yet centre and radius keep their old values. A failed apply also
// leaves the form open and the image untouched.
TEST_F(ConeFormBridgeTest, ApplyIsAllOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    int badField;  // -1: not a conversion error
  };
  const Case cases[] = {
      {"not a number in YVal", {"1", "abc", "2", "3", "4"}, 1},
      {"not a number in HVal", {"1", "2", "3", "4", "1,5,0"}, 4},
      {"too large for a Real", {"1", "2", "3", "4", "1E300"}, -1},
      {"a text short", {"1", "2", "3", "4"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Cone.Draw();
    // A full copy of the image, since comparing with it also catches a repaint that erased the
    // outline before the error was raised.
    const Bitmap before = Image;
    Form.Visible = true;
    try {
      Cone.ApplyDialog(c.texts, -1);
      ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field, c.badField);
      EXPECT_EQ(std::string(e.what()),
                "'" + c.texts[std::size_t(c.badField)] + "' ist kein gültiger Gleitkommawert");
    } catch (const VarIraError&) {
      EXPECT_EQ(c.badField, -1);
    }
    ExpectVec(Cone.Center, {0, 0, 0});
    EXPECT_EQ((long double)Cone.Rad, 1);
    EXPECT_EQ((long double)Cone.Height, 1);
    EXPECT_FALSE(Cone.Modified);
    EXPECT_TRUE(Form.Visible);
    EXPECT_TRUE(SamePixels(Image, before));  // the old outline is not painted over
  }
}
