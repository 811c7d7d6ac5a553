/*
 * Checks a scene ellipsoid from three sides: ray intersection, the two-dimensional view with its
 * mouse handles, and the properties form. The ray tests use bare objects and read the hit point
 * and normal that Intersect leaves in the object. The view tests share one picture in which y runs
 * right and z runs up at 20 pixels a unit from pixel (226, 193), so semi-axes 2 and 1 span columns
 * 186 to 266 and rows 173 to 213. Dragging runs from a press, which stores the grabbed handle in
 * DragState, through moves that preview, to a release that commits. The form tests put a fake form
 * in place and check that texts go out and come back in one fixed order.
 */
#include "objects/Ellipsoid.h"

#include "core/PropertiesForm.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace objfix;

// Takes its argument by value because VecNormalize works in place; that lets a table row below
// give an expected normal as an unscaled gradient.
tVector Normalized(tVector v) {
  VecNormalize(v);
  return v;
}

// The menu's ellipsoid (centre at the origin, semi-axes 1, 2, 1) in the main window's image,
// drawn with a clear brush as the scene view leaves it.
class EllipsTest : public ViewOptTest {
protected:
  EllipsTest() : Ellips({0, 0, 0}, 1, 2, 1) {
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    // The view options are held by pointer, so each ellipsoid that a test builds for itself needs
    // this assignment too before it is drawn, hit or dragged.
    Ellips.ViewOpt = &Opt;
  }

  TColor At(int x, int y) const { return Image.Pixel(x, y); }

  tEllips Ellips;
};
}  // namespace

TEST(EllipsCreate, CopiesTheGeometryInArgumentOrderAndStartsIdle) {
  // Six different values make any swapped argument show, and the -6 shows that a negative
  // semi-axis is stored with its sign.
  tEllips e({1, -2, 3}, 0.5L, 4, -6);
  ExpectVec(e.Center, {1, -2, 3});
  EXPECT_EQ((long double)e.XRad, 0.5L);
  EXPECT_EQ((long double)e.YRad, 4);
  EXPECT_EQ((long double)e.ZRad, -6);
  EXPECT_EQ(e.Kind, 6);
  EXPECT_EQ(e.DragState, 0);
  EXPECT_FALSE(e.Modified);
}

TEST(EllipsIntersect, RootsAndTheStoredHit) {
  struct Case {
    const char* name;
    tVector center;
    long double xrad, yrad, zrad;
    tRay ray;  // Dir, Start
    int count;
    tVector hit;
    tVector normal;
  };
  // The expected hit is the nearest meeting in front of the start, or the one nearest to it if
  // both lie behind. From (0, 5, 0) along -y the distances are 3 and 7, so y = 2 is stored; from
  // the centre they are -2 and 2, so the exit at 2 is; from (0, -5, 0) along -y they are -7 and
  // -3, so -3 gives y = -2. The count is still 2 in all three. In the miss row the gradient at (0,
  // -5, 5) is proportional to (0, -5/4, 5).
  const Case cases[] = {
      {"along -x from (5, 0, 0)", {0, 0, 0}, 1, 2, 1, {{-1, 0, 0}, {5, 0, 0}}, 2, {1, 0, 0}, {1, 0, 0}},
      {"along -y from (0, 5, 0)", {0, 0, 0}, 1, 2, 1, {{0, -1, 0}, {0, 5, 0}}, 2, {0, 2, 0}, {0, 1, 0}},
      {"a longer direction meets the same point",
       {0, 0, 0},
       1,
       2,
       1,
       {{-2, 0, 0}, {5, 0, 0}},
       2,
       {1, 0, 0},
       {1, 0, 0}},
      {"negative semi-axes meet like the positive",
       {0, 0, 0},
       -1,
       -2,
       -1,
       {{0, -1, 0}, {0, 5, 0}},
       2,
       {0, 2, 0},
       {0, 1, 0}},
      {"start at the centre: the exit point",
       {0, 0, 0},
       1,
       2,
       1,
       {{0, 1, 0}, {0, 0, 0}},
       2,
       {0, 2, 0},
       {0, 1, 0}},
      {"pointing away: the meeting behind the start nearer to it",
       {0, 0, 0},
       1,
       2,
       1,
       {{0, -1, 0}, {0, -5, 0}},
       2,
       {0, -2, 0},
       {0, -1, 0}},
      {"grazing the top: discriminant exactly 0",
       {0, 0, 0},
       1,
       2,
       1,
       {{0, 1, 0}, {0, -5, 1}},
       1,
       {0, 0, 1},
       {0, 0, 1}},
      {"miss: the start and the gradient there",
       {0, 0, 0},
       1,
       2,
       1,
       {{0, 1, 0}, {0, -5, 5}},
       0,
       {0, -5, 5},
       Normalized({0, -1.25L, 5})},
      {"off-centre, XRad 2", {1, 2, 3}, 2, 1, 4, {{-1, 0, 0}, {10, 2, 3}}, 2, {3, 2, 3}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tEllips e(c.center, c.xrad, c.yrad, c.zrad);
    EXPECT_EQ(e.Intersect(c.ray), c.count);
    ExpectVec(e.HitPoint, c.hit);
    ExpectVec(e.HitNormal, c.normal);
    // GetNormal has to agree with the stored HitNormal after every outcome, the miss included.
    tVector n;
    e.GetNormal(n);
    ExpectVec(n, c.normal);
  }
}

TEST(EllipsIntersect, NormalIsTheGradientNotTheDirectionFromTheCenter) {
  // Meets the surface at (1/√2, √2, 0): the normal is (2, 1, 0)/√5, while the direction from
  // the centre would be (1, 2, 0)/√5.
  tEllips e({0, 0, 0}, 1, 2, 1);
  // At z = 0 the surface is x² + y²/4 = 1, so x² = 1/2 leaves y² = 2. The gradient is proportional
  // to (x, y/4), here (0.707, 0.354), which has the ratio 2 to 1.
  const long double x = 1 / std::sqrt(2.0L);
  ASSERT_EQ(e.Intersect({{0, -1, 0}, {x, 5, 0}}), 2);
  constexpr long double tol = 1e-11L;  // a few units of the stored 40-bit significand
  EXPECT_NEAR((long double)e.HitPoint.x, x, tol);
  EXPECT_NEAR((long double)e.HitPoint.y, std::sqrt(2.0L), tol);
  EXPECT_EQ((long double)e.HitPoint.z, 0);
  EXPECT_NEAR((long double)e.HitNormal.x, 2 / std::sqrt(5.0L), tol);
  EXPECT_NEAR((long double)e.HitNormal.y, 1 / std::sqrt(5.0L), tol);
  EXPECT_EQ((long double)e.HitNormal.z, 0);
}

TEST(EllipsIntersect, VerticalRayKeepsThePreviousHit) {
  tEllips e({0, 0, 0}, 1, 2, 1);
  // Stores a known hit first, so that the loop can tell a kept hit from an overwritten one.
  ASSERT_EQ(e.Intersect({{-1, 0, 0}, {5, 0, 0}}), 2);
  for (const tVector dir : {tVector{0, 0, -1}, tVector{0, 0, 1}}) {
    // With x and y of the direction both 0 the count is 0 and the stored hit stays as it was,
    // whereas an ordinary miss overwrites it with the start. A caller must therefore look at the
    // count before using HitPoint.
    EXPECT_EQ(e.Intersect({dir, {0, 0, 5}}), 0);
    ExpectVec(e.HitPoint, {1, 0, 0});
    ExpectVec(e.HitNormal, {1, 0, 0});
  }
}

TEST(EllipsIntersect, ZeroSemiAxisDividesByZeroFirst) {
  struct Case {
    const char* name;
    long double xrad, yrad, zrad;
    tVector dir;
  };
  // The last row pairs a zero semi-axis with a vertical ray: it must throw as well, so the
  // division has to come before the vertical ray is turned away with 0.
  const Case cases[] = {
      {"XRad 0", 0, 2, 1, {-1, 0, 0}},
      {"YRad 0", 1, 0, 1, {-1, 0, 0}},
      {"ZRad 0", 1, 2, 0, {-1, 0, 0}},
      {"ZRad 0, vertical ray", 1, 2, 0, {0, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tEllips e({0, 0, 0}, c.xrad, c.yrad, c.zrad);
    // A marker no intersection here could produce; finding it again afterwards shows that the
    // exception came before anything was stored.
    e.HitPoint = {9, 9, 9};
    EXPECT_THROW(e.Intersect({c.dir, {5, 0, 5}}), DivisionByZeroError);
    ExpectVec(e.HitPoint, {9, 9, 9});
  }
}

TEST_F(EllipsTest, DrawIsTheOutlineInTheBox186_173_266_213) {
  Ellips.Draw();
  struct Pixel {
    int x, y;
    TColor color;
  };
  // Right and bottom bounds are exclusive: 226 + 40 = 266 and 193 + 20 = 213 stay white, and the
  // last drawn column and row are 265 and 212. The box is an even 80 by 40 pixels, so its extremes
  // cover two middle rows, 192 and 193, and two middle columns, 225 and 226.
  const Pixel pixels[] = {
      {185, 193, clWhite}, {186, 193, clBlack}, {186, 192, clBlack},
      {265, 192, clBlack}, {265, 193, clBlack}, {266, 193, clWhite},  // the widest rows
      {225, 172, clWhite}, {225, 173, clBlack}, {226, 173, clBlack},
      {225, 212, clBlack}, {226, 212, clBlack}, {226, 213, clWhite},  // top and bottom
      {226, 193, clWhite}, {200, 193, clWhite},                       // clear brush: only the outline
  };
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << "," << p.y;
  for (int y = 0; y < 386; ++y)
    for (int x = 0; x < 453; ++x) {
      const bool inBox = x >= 186 && x <= 265 && y >= 173 && y <= 212;
      if (!inBox) {
        // Stops at the first stray pixel, since a misplaced outline would otherwise report
        // hundreds of them.
        ASSERT_EQ(At(x, y), clWhite) << x << "," << y;
      }
    }
}

TEST_F(EllipsTest, DrawPassesTheUnroundedSum) {
  // 0.25 + 2^-50 rounds to 0.25 as a Real; only the extended sum scales past the half pixel.
  // The box 227, 193, 226, 192 is one pixel.
  Opt.Scale = 2;
  // At 2 pixels a unit, 0.25 lands exactly on a half pixel, 226.5 across and 192.5 down, where the
  // slightest addition decides the rounding.
  Ellips.Center = {0, 0.25L, 0.25L};
  // 2^-50 lies 48 binary places below 0.25, too far for a 40-bit significand but within an
  // extended one. Sum and difference then round to 227 and 226; had they been stored as a Real
  // first, both would be 0.25 and the box would have no width.
  Ellips.YRad = std::ldexp(1.0L, -50);
  Ellips.ZRad = std::ldexp(1.0L, -50);
  Ellips.Draw();
  EXPECT_EQ(At(226, 192), clBlack);
  EXPECT_EQ(BlackPixels(Image).size(), 1u);
}

TEST_F(EllipsTest, DrawSelectedMarksCenterTopAndSide) {
  // Draw is not called, so the squares are the only black in the picture. They come out filled
  // although the brush was clear before the call.
  Ellips.DrawSelected();
  // 6 x 6 squares from (226 - 3, 193 - 3), (226 - 3, 173 - 3) and (266 - 3, 193 - 3).
  for (int y = 0; y < 386; ++y)
    for (int x = 0; x < 453; ++x) {
      const bool center = x >= 223 && x <= 228 && y >= 190 && y <= 195;
      const bool top = x >= 223 && x <= 228 && y >= 170 && y <= 175;
      const bool side = x >= 263 && x <= 268 && y >= 190 && y <= 195;
      ASSERT_EQ(At(x, y), center || top || side ? clBlack : clWhite) << x << "," << y;
    }
  // The brush must be clear again afterwards, or the next outline would be drawn filled.
  EXPECT_EQ(Image.GetCanvas().Brush.Style(), BrushStyle::Clear);
}

TEST_F(EllipsTest, HitTestIsTheOpenBoundingRectangle) {
  struct Case {
    int x, y;
    bool hit;
  };
  // All four bounds are strict: 187 to 265 and 174 to 212 hit, while 186, 266, 173 and 213
  // themselves do not.
  const Case cases[] = {
      {226, 193, true},  {187, 193, true}, {265, 193, true}, {186, 193, false},
      {266, 193, false}, {226, 174, true}, {226, 212, true}, {226, 173, false},
      {226, 213, false}, {187, 174, true}, {265, 212, true},  // corners of the rectangle, outside the ellipse
      {0, 0, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Ellips.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  // The first pass makes YRad -2 and the second ZRad -1. The bounds on that axis then change
  // places, and no pixel can be both greater than 266 and less than 186, so even the centre is not
  // hit.
  for (const long double sign : {-1.0L, 1.0L}) {
    SCOPED_TRACE(sign < 0 ? "negative YRad" : "negative ZRad");
    tEllips e({0, 0, 0}, 1, 2 * sign, -sign);
    e.ViewOpt = &Opt;
    for (const Case& c : cases) EXPECT_FALSE(e.HitTest(c.x, c.y)) << c.x << "," << c.y;
  }
}

TEST_F(EllipsTest, XRadPlaysNoPartInTheView) {
  Ellips.Draw();
  Ellips.DrawSelected();
  // A copy of the whole picture, taken before Clear wipes the image it is compared with.
  const Bitmap withXRad1 = Image;
  Clear();
  Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
  Ellips.XRad = 5;
  Ellips.Draw();
  Ellips.DrawSelected();
  EXPECT_TRUE(SamePixels(Image, withXRad1));
  EXPECT_TRUE(Ellips.HitTest(265, 193));
  EXPECT_FALSE(Ellips.HitTest(266, 193));
  // The side handle still sits at 226 + 2 · 20 = 266, which follows YRad; an XRad of 5 would have
  // put it at 326.
  EXPECT_TRUE(Ellips.Drag(266, 193, DragPress));
  EXPECT_EQ(Ellips.DragState, tEllips::SideHandle);
}

TEST_F(EllipsTest, PressGrabsTheCenterOverTheSideOverTheTop) {
  // The top handle shares the centre's column and the side handle its row, so a pointer in
  // reach of both always reaches the centre handle too, which then wins.
  struct Case {
    const char* name;
    long double yrad, zrad;
    int x, y;
    // The handle held after the press: 3 centre, 6 top, 7 side, 0 none.
    std::int32_t state;
  };
  // A handle reaches 2 pixels each way and not 3. With ZRad 0.1 the top handle is 2 pixels above
  // the centre, so row 189 is in its reach but 4 away from the centre, while row 192 is in reach
  // of both.
  const Case cases[] = {
      {"top handle", 2, 1, 226, 173, 6},
      {"top handle, 2 pixels off", 2, 1, 228, 171, 6},
      {"3 pixels off the top handle", 2, 1, 229, 173, 0},
      {"side handle", 2, 1, 266, 193, 7},
      {"side handle, 2 pixels off", 2, 1, 264, 195, 7},
      {"3 pixels off the side handle", 2, 1, 266, 190, 0},
      {"centre handle", 2, 1, 224, 195, 3},
      {"short z: only the top handle", 2, 0.1L, 226, 189, 6},  // top handle at row 191
      {"short z: top and centre", 2, 0.1L, 226, 192, 3},
      {"short y: only the side handle", 0.1L, 1, 230, 193, 7},  // side handle at column 228
      {"short y: side and centre", 0.1L, 1, 228, 193, 3},
      {"both short: all three", 0.1L, 0.1L, 227, 192, 3},
      {"elsewhere", 2, 1, 300, 300, 0},
      {"inside the outline, no handle", 2, 1, 246, 193, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tEllips e({0, 0, 0}, 1, c.yrad, c.zrad);
    e.ViewOpt = &Opt;
    // The result of a press tells whether a handle was grabbed.
    EXPECT_EQ(e.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(e.DragState, c.state);
    EXPECT_TRUE(e.Modified);  // every press, hit or not
  }
}

TEST_F(EllipsTest, ReleaseCommitsTheGrabbedHandle) {
  struct Case {
    const char* name;
    int pressX, pressY, releaseX, releaseY;
    tVector center;
    long double yrad, zrad;
  };
  // Side and top each use one coordinate of the release and ignore the other: (286 - 226) / 20 = 3
  // whatever the row, (193 - 153) / 20 = 2 whatever the column. Pulling past the centre gives a
  // negative semi-axis, (206 - 226) / 20 = -1, which is kept as it is.
  const Case cases[] = {
      {"side pulled out", 266, 193, 286, 150, {7, 0, 0}, 3, 1},
      {"side pulled past the centre", 266, 193, 206, 193, {7, 0, 0}, -1, 1},
      {"top pulled up", 226, 173, 300, 153, {7, 0, 0}, 2, 2},
      {"top pulled below the centre", 226, 173, 226, 213, {7, 0, 0}, 2, -1},
      {"centre moved; x stays", 226, 193, 266, 153, {7, 2, 2}, 2, 1},
      {"no handle: nothing", 300, 300, 266, 153, {7, 0, 0}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view cannot supply an x, so a centre at x = 7 shows whether a drag disturbs it.
    tEllips e({7, 0, 0}, 1, 2, 1);
    e.ViewOpt = &Opt;
    e.Drag(c.pressX, c.pressY, DragPress);
    // A release returns false and ends the drag whether or not a handle was held.
    EXPECT_FALSE(e.Drag(c.releaseX, c.releaseY, DragRelease));
    EXPECT_EQ(e.DragState, 0);
    ExpectVec(e.Center, c.center);
    EXPECT_EQ((long double)e.XRad, 1);
    EXPECT_EQ((long double)e.YRad, c.yrad);
    EXPECT_EQ((long double)e.ZRad, c.zrad);
  }
}

TEST_F(EllipsTest, MovePreviewsWithoutChanging) {
  struct Case {
    const char* name;
    int pressX, pressY, moveX, moveY;
    int outlineX, outlineY;  // a pixel of the proposed outline
    int oldX, oldY;          // a pixel of the committed outline only
  };
  // Moving the side handle to column 246 proposes YRad 1, whose outline begins at 226 - 20 = 206.
  // Moving the centre to (266, 153) shifts the left end to 266 - 40 = 226.
  const Case cases[] = {
      {"side to y 1", 266, 193, 246, 193, 206, 193, 186, 193},
      {"top to z 0.5", 226, 173, 226, 183, 226, 183, 226, 173},
      {"centre to (2, 2)", 226, 193, 266, 153, 226, 153, 186, 193},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    tEllips e({7, 0, 0}, 1, 2, 1);
    e.ViewOpt = &Opt;
    ASSERT_TRUE(e.Drag(c.pressX, c.pressY, DragPress));
    const std::int32_t state = e.DragState;
    EXPECT_TRUE(e.Drag(c.moveX, c.moveY, DragMove));
    // The grabbed handle has to survive the move, because the next move or the release depends on
    // it.
    EXPECT_EQ(e.DragState, state);
    ExpectVec(e.Center, {7, 0, 0});
    EXPECT_EQ((long double)e.XRad, 1);
    EXPECT_EQ((long double)e.YRad, 2);
    EXPECT_EQ((long double)e.ZRad, 1);
    EXPECT_EQ(At(c.outlineX, c.outlineY), clBlack);
    EXPECT_EQ(At(c.oldX, c.oldY), clWhite);
  }
}

namespace {
// Adds a fake properties form to the view fixture; its Form member records what the ellipsoid
// sends and holds the callback for applying.
class EllipsFormBridgeTest : public WithFakeForm<EllipsTest, KindEllipsoid> {};
}  // namespace

TEST_F(EllipsFormBridgeTest, EditPropertiesFillsAndBinds) {
  Ellips.Id = 4;
  Ellips.EditProperties();
  EXPECT_EQ(Form.Bound, 4);
  // The order is centre x, y, z, then XRad, YRad, ZRad; the same order is expected back when the
  // form is applied.
  EXPECT_EQ(Form.Texts, (std::vector<std::string>{"0", "0", "0", "1", "2", "1"}));
  EXPECT_EQ(Form.Choice, -1);
  EXPECT_TRUE(Form.Visible);

  // A second call must refill the form from the current fields. The 0.1 has no exact binary form,
  // yet must appear as the short text.
  Ellips.Center = {0.5L, -2, 100};
  Ellips.XRad = 0.1L;
  Ellips.EditProperties();
  EXPECT_EQ(Form.Texts, (std::vector<std::string>{"0.5", "-2", "100", "0.1", "2", "1"}));
  // Ends the test if no callback was bound, since the next line calls it.
  ASSERT_TRUE(Form.Apply);
  Form.Apply({"1", "2", "3", "4", "5", "6"}, -1);
  ExpectVec(Ellips.Center, {1, 2, 3});
  EXPECT_EQ((long double)Ellips.XRad, 4);
  EXPECT_EQ((long double)Ellips.YRad, 5);
  EXPECT_EQ((long double)Ellips.ZRad, 6);
}

TEST_F(EllipsFormBridgeTest, ApplyRepaintsHidesAndMarksModified) {
  // Puts the old outline into the picture, so that the repaint has something to remove.
  Ellips.Draw();
  Form.Visible = true;
  Ellips.ApplyDialog({"5", "0", "0.5", "3", "1", "0.5"}, -1);
  ExpectVec(Ellips.Center, {5, 0, 0.5L});
  EXPECT_EQ((long double)Ellips.XRad, 3);
  EXPECT_EQ((long double)Ellips.YRad, 1);
  EXPECT_EQ((long double)Ellips.ZRad, 0.5L);
  EXPECT_FALSE(Form.Visible);
  EXPECT_TRUE(Ellips.Modified);
  EXPECT_EQ(At(186, 193), clWhite);  // the old outline painted over
  EXPECT_EQ(At(206, 183), clBlack);  // the new one: box 206, 173, 246, 193, widest row 183
  // Painting over the old outline must not leave the pen in another colour.
  EXPECT_EQ(Image.GetCanvas().Pen.Color, clBlack);
}

TEST_F(EllipsFormBridgeTest, ApplyIsAllOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    int badField;  // -1: not a conversion error
  };
  // The second row fails at the last field, after five usable texts, so storing fields one by one
  // while reading would show. In the third, 1E300 reads as a number but does not fit a Real, hence
  // a different exception without a field index.
  const Case cases[] = {
      {"not a number in YVal", {"1", "abc", "2", "3", "4", "5"}, 1},
      {"not a number in ZRadVal, after all others", {"1", "2", "3", "4", "5", "1,5,0"}, 5},
      {"too large for a Real", {"1", "2", "3", "1E300", "4", "5"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Ellips.Draw();
    Form.Visible = true;
    try {
      Ellips.ApplyDialog(c.texts, -1);
      ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
      // Field counts from 0 in the order of the texts, so \"abc\" in second place is field 1.
      EXPECT_EQ(e.Field, c.badField);
      EXPECT_EQ(std::string(e.what()),
                "'" + c.texts[std::size_t(c.badField)] + "' ist kein gültiger Gleitkommawert");
    } catch (const OverflowError&) {
      EXPECT_EQ(c.badField, -1);
    }
    // The rows share one ellipsoid, so each relies on the failed apply before it having left these
    // values alone.
    ExpectVec(Ellips.Center, {0, 0, 0});
    EXPECT_EQ((long double)Ellips.XRad, 1);
    EXPECT_EQ((long double)Ellips.YRad, 2);
    EXPECT_EQ((long double)Ellips.ZRad, 1);
    EXPECT_FALSE(Ellips.Modified);
    // Unlike a successful apply, a failed one leaves the form open.
    EXPECT_TRUE(Form.Visible);
    EXPECT_EQ(At(186, 193), clBlack);  // the old outline is still there
  }
}
