// What only the sphere does; what the four solids do alike (vertical rays, the pen, the drag phases,
// the properties form) is in SolidTest.cpp.
#include "objects/Sphere.h"

#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {
using namespace objfix;

// The unit sphere at the origin in the main window's image, drawn with a clear brush as the
// scene view leaves it.
class SphereTest : public ViewOptTest {
protected:
  SphereTest() : Sphere({0, 0, 0}, 1) {
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Sphere.ViewOpt = &Opt;
  }

  TColor At(int x, int y) const { return Image.Pixel(x, y); }
  int BlackPixels() const { return int(objfix::BlackPixels(Image).size()); }

  tSphere Sphere;
};
}  // namespace

TEST(SphereCreate, CopiesTheGeometryAndStartsIdle) {
  tSphere s({1, -2, 3}, 0.5L);
  ExpectVec(s.Center, {1, -2, 3});
  EXPECT_EQ((long double)s.Rad, 0.5L);
  EXPECT_EQ(s.Kind, KindSphere);
  EXPECT_EQ(s.DragState, 0);
  EXPECT_FALSE(s.Modified);
}

TEST(SphereIntersect, RootsAndTheStoredHit) {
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
      {"from outside: the nearer root", {0, 0, 0}, 1, {{0, 1, 0}, {0, -10, 0}}, 2, {0, -1, 0}, {0, -1, 0}},
      {"negative radius meets like the positive",
       {0, 0, 0},
       -1,
       {{0, 1, 0}, {0, -10, 0}},
       2,
       {0, -1, 0},
       {0, -1, 0}},
      {"along the x axis is no vertical ray",
       {0, 0, 0},
       1,
       {{1, 0, 0}, {-10, 0, 0}},
       2,
       {-1, 0, 0},
       {-1, 0, 0}},
      {"start at the centre: the exit point",
       {1, 2, 3},
       5,
       {{0, 3, 4}, {1, 2, 3}},
       2,
       {1, 5, 7},
       Normalized({0, 3, 4})},
      {"wholly behind the start: the meeting nearer to it",
       {0, 10, 0},
       1,
       {{0, -1, 0}, {0, 0, 0}},
       2,
       {0, 9, 0},
       {0, -1, 0}},
      {"grazing: discriminant exactly 0", {0, 0, 0}, 1, {{0, 1, 0}, {0, -10, 1}}, 1, {0, 0, 1}, {0, 0, 1}},
      {"miss: the start and its direction from the centre",
       {0, 0, 0},
       1,
       {{0, 1, 0}, {0, -10, 5}},
       0,
       {0, -10, 5},
       Normalized({0, -10, 5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tSphere s(c.center, c.rad);
    const tRay ray = c.ray;
    EXPECT_EQ(s.Intersect(ray), c.count);
    ExpectVec(s.HitPoint, c.hit);
    ExpectVec(s.HitNormal, c.normal);
    tVector n;
    s.GetNormal(n);
    ExpectVec(n, c.normal);
  }
}

TEST(SphereIntersect, ZeroRadiusThroughTheCenterCannotNormalise) {
  tSphere s({1, 1, 1}, 0);
  EXPECT_THROW(s.Intersect({{0, 1, 0}, {1, 1, 1}}), InvalidOperationError);
}

TEST_F(SphereTest, DrawIsTheOutlineInTheBox206_173_246_213) {
  Sphere.Draw();
  struct Pixel {
    int x, y;
    TColor color;
  };
  const Pixel pixels[] = {
      {205, 193, clWhite}, {206, 193, clBlack}, {245, 193, clBlack}, {246, 193, clWhite},  // widest row
      {225, 172, clWhite}, {225, 173, clBlack}, {226, 173, clBlack}, {225, 212, clBlack},
      {226, 212, clBlack}, {226, 213, clWhite},  // top and bottom
      {226, 193, clWhite},                       // clear brush: only the outline
  };
  for (const Pixel& p : pixels) EXPECT_EQ(At(p.x, p.y), p.color) << p.x << "," << p.y;
  for (int y = 0; y < SceneImageHeight; ++y) {
    EXPECT_EQ(At(205, y), clWhite);
    EXPECT_EQ(At(246, y), clWhite);
  }
}

TEST_F(SphereTest, DrawNegativeRadiusAsThePositive) {
  Sphere.Center = {0, 1, -1};
  Sphere.Rad = 0.5L;
  Sphere.Draw();
  Bitmap positive = Image;
  Image.GetCanvas().FillRect(0, 0, 0, 0);
  Bitmap negative(SceneImageWidth, SceneImageHeight);
  negative.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
  Opt.Canvas = &negative.GetCanvas();
  Sphere.Rad = -0.5L;
  Sphere.Draw();
  ASSERT_EQ(At(236, 213), clBlack);  // box 236, 203, 256, 223: leftmost on the widest row
  for (int y = 0; y < SceneImageHeight; ++y)
    for (int x = 0; x < SceneImageWidth; ++x)
      ASSERT_EQ(negative.Pixel(x, y), positive.Pixel(x, y)) << x << "," << y;
}

TEST_F(SphereTest, DrawPassesTheUnroundedSum) {
  // 0.25 + 2^-50 rounds to 0.25 as a Real; only the extended sum scales past the half pixel,
  // so only it gives the box 227, 192, 226, 193 of one pixel.
  Opt.Scale = 2;
  Sphere.Center = {0, 0.25L, 0.25L};
  Sphere.Rad = std::ldexp(1.0L, -50);
  Sphere.Draw();
  EXPECT_EQ(At(226, 192), clBlack);
  EXPECT_EQ(BlackPixels(), 1);
}

TEST_F(SphereTest, DrawSelectedMarksCenterAndTop) {
  Sphere.DrawSelected();
  // 6 x 6 squares from (226 - 3, 193 - 3) and (226 - 3, 173 - 3).
  for (int y = 0; y < SceneImageHeight; ++y)
    for (int x = 0; x < SceneImageWidth; ++x) {
      const bool inColumn = x >= 223 && x <= 228;
      const bool mark = inColumn && ((y >= 190 && y <= 195) || (y >= 170 && y <= 175));
      ASSERT_EQ(At(x, y), mark ? clBlack : clWhite) << x << "," << y;
    }
  EXPECT_EQ(Image.GetCanvas().Brush.Style(), BrushStyle::Clear);
}

// The square of pixels the outline's ellipse covers (206 to 245, 173 to 212): a click on any pixel
// of the outline selects the sphere, the first pixel beyond it does not.
TEST_F(SphereTest, HitTestIsTheDrawnBoundingSquare) {
  struct Case {
    int x, y;
    bool hit;
  };
  const Case cases[] = {
      {226, 193, true},  {206, 193, true}, {245, 193, true}, {205, 193, false},
      {246, 193, false}, {226, 173, true}, {226, 212, true}, {226, 172, false},
      {226, 213, false}, {206, 173, true}, {245, 212, true},  // corners of the square, outside the circle
      {0, 0, false},
  };
  // Every pixel the outline draws is a hit.
  Sphere.Draw();
  for (int y = 0; y < Image.Height(); ++y)
    for (int x = 0; x < Image.Width(); ++x) {
      if (At(x, y) != clWhite) {
        EXPECT_TRUE(Sphere.HitTest(x, y)) << x << "," << y;
      }
    }
  for (const Case& c : cases) EXPECT_EQ(Sphere.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;

  Sphere.Rad = -1;
  for (const Case& c : cases) EXPECT_FALSE(Sphere.HitTest(c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(SphereTest, PressGrabsTheCenterBeforeTheRadius) {
  struct Case {
    const char* name;
    long double rad;
    int x, y;
    std::int32_t state;
  };
  const Case cases[] = {
      {"radius handle", 1, 226, 173, 1},
      {"radius handle, 2 pixels off", 1, 228, 171, 1},
      {"3 pixels off the radius handle", 1, 229, 173, 0},
      {"centre handle", 1, 224, 195, 3},
      {"tiny radius: within reach of both", 0.1L, 226, 192, 3},  // radius handle at row 191
      {"tiny radius: only the radius handle", 0.1L, 226, 190, 1},
      {"elsewhere", 1, 300, 300, 0},
      {"inside the circle, no handle", 1, 226, 183, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tSphere s({0, 0, 0}, c.rad);
    s.ViewOpt = &Opt;
    EXPECT_EQ(s.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(s.DragState, c.state);
    EXPECT_TRUE(s.Modified);  // every press, hit or not
  }
}

TEST_F(SphereTest, ReleaseCommitsTheGrabbedHandle) {
  struct Case {
    const char* name;
    int pressX, pressY, releaseX, releaseY;
    tVector center;
    long double rad;
  };
  const Case cases[] = {
      {"radius pulled up", 226, 173, 300, 153, {7, 0, 0}, 2},
      {"radius pulled below the centre", 226, 173, 226, 213, {7, 0, 0}, -1},
      {"centre moved; x stays", 226, 193, 266, 153, {7, 2, 2}, 1},
      {"no handle: nothing", 300, 300, 266, 153, {7, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tSphere s({7, 0, 0}, 1);
    s.ViewOpt = &Opt;
    s.Drag(c.pressX, c.pressY, DragPress);
    EXPECT_FALSE(s.Drag(c.releaseX, c.releaseY, DragRelease));
    EXPECT_EQ(s.DragState, 0);
    ExpectVec(s.Center, c.center);
    EXPECT_EQ((long double)s.Rad, c.rad);
  }
}

TEST_F(SphereTest, MovePreviewsWithoutChanging) {
  struct Case {
    const char* name;
    int pressX, pressY, moveX, moveY;
    int outlineX, outlineY;  // leftmost outline pixel of the proposed circle on its widest row
  };
  const Case cases[] = {
      {"radius 0.5", 226, 173, 226, 183, 216, 193},
      {"centre to (2, 2)", 226, 193, 266, 153, 246, 153},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image.SetSize(SceneImageWidth, SceneImageHeight);
    Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    tSphere s({7, 0, 0}, 1);
    s.ViewOpt = &Opt;
    ASSERT_TRUE(s.Drag(c.pressX, c.pressY, DragPress));
    const std::int32_t state = s.DragState;
    EXPECT_TRUE(s.Drag(c.moveX, c.moveY, DragMove));
    EXPECT_EQ(s.DragState, state);
    ExpectVec(s.Center, {7, 0, 0});
    EXPECT_EQ((long double)s.Rad, 1);
    EXPECT_EQ(At(c.outlineX, c.outlineY), clBlack);
    EXPECT_EQ(At(206, 193), clWhite);  // the committed circle is not drawn
  }
}
