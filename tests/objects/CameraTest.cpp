/*
 * Checks the camera object: how its frame of Eye, Dir, Up and Side is built, the rays it gives,
 * its drawing and hit test, dragging by two handles, and the properties form. The view looks along
 * the x axis, so a point lands at pixel (226 + 20·y, 193 - 20·z) and its x is invisible. A drag is
 * a press that picks a handle into DragState, moves that only preview, and a release that stores
 * the result or refuses it with an error. The form's path has the same rule: a refused input
 * changes nothing.
 */
#include "objects/Camera.h"

#include "core/PropertiesForm.h"
#include "core/SceneView.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {
using namespace objfix;

// 1/√2 as a stored Real.
const Real R = 0.70710678118654752440L;

// Compares exactly, without a tolerance, so a wanted value has to be the very Real the camera
// computes; that is why R is held as a Real too.
testing::AssertionResult SameVec(const tVector& v, const tVector& want) {
  if (v.x == want.x && v.y == want.y && v.z == want.z) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << (long double)v.x << ", " << (long double)v.y << ", "
                                     << (long double)v.z << ") instead of (" << (long double)want.x << ", "
                                     << (long double)want.y << ", " << (long double)want.z << ")";
}

// The default camera of the main window in its image.
class CameraTest : public ViewOptTest {
protected:
  // The camera is not added to a view here, so it is given the options it draws and converts
  // pixels with directly. The cameras made inside the tests need the same step.
  CameraTest() { Cam.ViewOpt = &Opt; }

  // The null side makes the constructor derive it: XAxis x YAxis = ZAxis. The triangle therefore
  // stands upright in the image, with its tip at (246, 193).
  tcamera Cam{NullVec, YAxis, XAxis, NullVec};
};

// Installs a fake form for the camera kind for one test.
class CameraFormTest : public WithFakeForm<CameraTest, KindCamera> {};
}  // namespace

TEST(CameraCreate, DefaultsAndNormalisation) {
  struct Case {
    const char* name;
    tVector dir, up, side;
    tVector wantUp, wantSide;
  };
  // Up and Side come out with length 1, while Dir keeps its length because that is the distance of
  // the image plane. For up (2, 0, 0) and dir (0, 3, 0) the product (0, 0, 6) becomes ZAxis.
  const Case cases[] = {
      {"main window's camera: side = up x dir", YAxis, XAxis, NullVec, XAxis, ZAxis},
      {"given side is kept, normalised", YAxis, XAxis, {0, 0, 2}, XAxis, ZAxis},
      {"up normalised, dir kept", {0, 3, 0}, {2, 0, 0}, NullVec, XAxis, ZAxis},
      {"side from up x dir the other way round", {0, 0, 1}, XAxis, NullVec, XAxis, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tcamera cam({1, 2, 3}, c.dir, c.up, c.side);
    EXPECT_EQ(cam.Kind, KindCamera);
    EXPECT_TRUE(SameVec(cam.Eye, {1, 2, 3}));
    EXPECT_TRUE(SameVec(cam.Dir, c.dir));
    EXPECT_TRUE(SameVec(cam.Up, c.wantUp));
    EXPECT_TRUE(SameVec(cam.Side, c.wantSide));
    EXPECT_EQ((long double)cam.HalfHeight, 1);
    EXPECT_EQ(cam.ProjType, ProjPerspective);
    EXPECT_FALSE(cam.Modified);
    EXPECT_EQ(cam.DragState, 0);
  }
}

TEST(CameraCreate, OperationsItDoesNotProvide) {
  tcamera cam(NullVec, YAxis, XAxis, NullVec);
  tVector n;
  Real u, v;
  EXPECT_THROW(cam.Intersect(tRay{YAxis, NullVec}), AbstractError);
  EXPECT_THROW(cam.GetNormal(n), AbstractError);
  EXPECT_THROW(cam.GetSurfaceCoords(u, v), AbstractError);
}

TEST(CameraGetRay, PerspectiveParallelAndOther) {
  struct Case {
    const char* name;
    std::int32_t type;
    long double s, t;
    tVector dir, start;
  };
  // A value none of the valid cases yields, so a ray left untouched can be told from one that was
  // computed.
  const tVector marker{7, 8, 9};
  // s runs along Up and t along Side. In perspective they tilt the direction: s = 1 gives (1, 1,
  // 0), normalised to (R, R, 0). In parallel projection they shift the start and leave the
  // direction alone.
  const Case cases[] = {
      {"centre, perspective", ProjPerspective, 0, 0, YAxis, NullVec},
      {"along Up, perspective", ProjPerspective, 1, 0, {R, R, 0}, NullVec},
      {"along Side, perspective", ProjPerspective, 0, -1, {0, R, -R}, NullVec},
      {"centre, parallel", ProjParallel, 0, 0, YAxis, NullVec},
      {"along Up, parallel", ProjParallel, 1, 0, YAxis, XAxis},
      {"along Side, parallel", ProjParallel, 0, 2, YAxis, {0, 0, 2}},
      {"no such type: the ray stays as passed", 2, 1, 1, marker, marker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tcamera cam(NullVec, YAxis, XAxis, NullVec);
    cam.ProjType = c.type;
    tRay ray{marker, marker};
    cam.GetRay(c.s, c.t, ray);
    EXPECT_TRUE(SameVec(ray.Dir, c.dir));
    EXPECT_TRUE(SameVec(ray.Start, c.start));
  }
}

TEST(CameraGetRay, DirectionIsNormalisedButNotTheFrameDepth) {
  // Eye (1, 0, 0), Dir (0, 2, 0): perspective through (1, 2, 0) + s·Up; parallel from Eye + s·Up.
  tcamera cam({1, 0, 0}, {0, 2, 0}, XAxis, NullVec);
  tRay ray;
  // Dir + 2·Up = (2, 2, 0), normalised to (R, R, 0). Were Dir normalised first, the sum would be
  // (2, 1, 0) and the ray would lean too far towards Up.
  cam.GetRay(2, 0, ray);
  EXPECT_TRUE(SameVec(ray.Dir, {R, R, 0}));
  EXPECT_TRUE(SameVec(ray.Start, {1, 0, 0}));
  cam.ProjType = ProjParallel;
  cam.GetRay(2, 0, ray);
  EXPECT_TRUE(SameVec(ray.Dir, YAxis));
  EXPECT_TRUE(SameVec(ray.Start, {3, 0, 0}));
}

TEST_F(CameraTest, DrawIsTheTriangleWithItsCorners) {
  Cam.Draw();
  // F1 (246, 173) -> E (226, 193) -> F2 (246, 213) -> F1: two diagonals of 20 steps and the
  // vertical of 40; every corner is the start pixel of a line, so each is drawn exactly once.
  std::set<std::pair<int, int>> want;
  // Each loop leaves out its line's end pixel, since that is the start of the next line: 20 + 20 +
  // 40 gives the 80 distinct pixels checked below.
  for (int k = 0; k < 20; ++k) {
    want.insert({246 - k, 173 + k});
    want.insert({226 + k, 193 + k});
  }
  for (int k = 0; k < 40; ++k) want.insert({246, 213 - k});
  ASSERT_EQ(want.size(), 80u);
  for (auto corner : {std::pair{246, 173}, std::pair{226, 193}, std::pair{246, 213}})
    EXPECT_TRUE(want.count(corner));
  // The whole image is compared, so a stray pixel outside the triangle fails the test as well.
  for (int y = 0; y < Image.Height(); ++y)
    for (int x = 0; x < Image.Width(); ++x)
      ASSERT_EQ(Image.Pixel(x, y), want.count({x, y}) ? clBlack : clWhite) << x << "," << y;
}

TEST_F(CameraTest, DrawUsesHalfHeightAndTheCurrentPen) {
  // Half the height moves the corners 10 pixels from the axis instead of 20, to rows 183 and 203;
  // the rows just beyond must stay white.
  Cam.HalfHeight = 0.5L;
  Opt.Canvas->Pen.Color = 0x0000FF;
  Cam.Draw();
  // Corners (246, 183), (226, 193), (246, 203).
  EXPECT_EQ(Image.Pixel(246, 183), 0x0000FFu);
  EXPECT_EQ(Image.Pixel(226, 193), 0x0000FFu);
  EXPECT_EQ(Image.Pixel(246, 203), 0x0000FFu);
  EXPECT_EQ(Image.Pixel(246, 182), clWhite);
  EXPECT_EQ(Image.Pixel(246, 204), clWhite);
}

TEST_F(CameraTest, HandlesAtEyeAndTip) {
  Cam.DrawSelected();
  // The window reaches past both handles and would contain parts of the triangle, such as (246,
  // 189). Those must be white: DrawSelected paints the handles alone.
  for (int y = 185; y < 201; ++y)
    for (int x = 218; x < 254; ++x) {
      // A handle is 6 pixels wide and reaches from 3 before its point to 2 after it, here 223 to
      // 228 around 226.
      const bool eye = x >= 223 && x <= 228 && y >= 190 && y <= 195;
      const bool tip = x >= 243 && x <= 248 && y >= 190 && y <= 195;
      EXPECT_EQ(Image.Pixel(x, y), eye || tip ? clBlack : clWhite) << x << "," << y;
    }
}

TEST_F(CameraTest, HitTestIsTheCircularSector) {
  struct Case {
    int x, y;
    bool hit;
  };
  // The sector opens 45 degrees to either side of the axis with radius 20·√2, about 28.3 pixels.
  // (246, 175) lies 20 across and 18 up, about 42 degrees and 26.9 pixels away, so it hits; (256,
  // 193) is 30 away and misses. Both limits are exclusive, as the corner shows.
  const Case cases[] = {
      {236, 193, true},   // on the axis
      {246, 193, true},   // the tip
      {246, 175, true},   // inside, near the corner
      {226, 173, false},  // perpendicular to the direction
      {256, 193, false},  // beyond the corner's distance √2
      {246, 173, false},  // the corner itself: same angle, not closer
      {226, 193, false},  // the eye: no angle, and no error
      {216, 193, false},  // behind the eye
  };
  for (const Case& c : cases) EXPECT_EQ(Cam.HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(CameraTest, HitTestWithZeroDirectionAnswersFalse) {
  tcamera flat(NullVec, NullVec, XAxis, ZAxis);
  flat.ViewOpt = &Opt;
  // The eye itself and two points beside it: with no direction there is no angle to compare, and
  // the answer must be false instead of an error.
  for (int x : {226, 230, 240}) EXPECT_FALSE(flat.HitTest(x, 193)) << x;
}

TEST_F(CameraTest, PressGrabsTipOrEye) {
  struct Case {
    const char* name;
    tVector dir;
    int x, y;
    std::int32_t state;
  };
  // A press counts up to 2 pixels from the handle's point; 3 is too far, although the painted
  // square reaches that far on the left. With a Dir of 0.05 the tip is one pixel from the eye, at
  // (227, 193), and the eye still wins a press exactly there.
  const Case cases[] = {
      {"tip", YAxis, 246, 193, tcamera::TipHandle},
      {"tip, 2 pixels off", YAxis, 248, 191, tcamera::TipHandle},
      {"eye", YAxis, 227, 194, tcamera::EyeHandle},
      {"3 pixels off the eye", YAxis, 223, 193, 0},
      {"on the frame, no handle", YAxis, 246, 213, 0},
      {"overlapping handles: the eye wins", {0, 0.05L, 0}, 227, 193, tcamera::EyeHandle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tcamera cam(NullVec, c.dir, XAxis, ZAxis);
    cam.ViewOpt = &Opt;
    // Drag answers a press with whether a handle was grabbed, which must agree with DragState
    // being nonzero.
    EXPECT_EQ(cam.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(cam.DragState, c.state);
    EXPECT_TRUE(cam.Modified);  // on every press
  }
}

TEST_F(CameraTest, ReleaseStoresTheDraggedHandle) {
  struct Case {
    const char* name;
    int pressX, pressY, x, y;
    tVector eye, dir, side;
  };
  // Side is computed again from Up and the new Dir: with the tip at y = 1, z = 1, XAxis x (0, 1,
  // 1) = (0, -1, 1), normalised to (0, -R, R). Moving the eye keeps Dir and Side.
  const Case cases[] = {
      {"tip 20 pixels up", 246, 193, 246, 173, NullVec, {0, 1, 1}, {0, -R, R}},
      {"tip to the left turns the frame", 246, 193, 206, 193, NullVec, {0, -1, 0}, {0, 0, -1}},
      {"eye moves the whole frame", 226, 193, 236, 183, {0, 0.5L, 0.5L}, YAxis, ZAxis},
      {"no handle: nothing", 300, 300, 246, 173, NullVec, YAxis, ZAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An Eye.x of 4 cannot be seen in the image, so a release has no new value for it and must
    // carry the old one over.
    tcamera cam({4, 0, 0}, YAxis, XAxis, NullVec);
    cam.ViewOpt = &Opt;
    cam.Drag(c.pressX, c.pressY, DragPress);
    EXPECT_FALSE(cam.Drag(c.x, c.y, DragRelease));
    EXPECT_EQ(cam.DragState, 0);
    EXPECT_TRUE(SameVec(cam.Eye, {4, c.eye.y, c.eye.z}));  // Eye.x keeps its value
    EXPECT_TRUE(SameVec(cam.Dir, c.dir));
    EXPECT_TRUE(SameVec(cam.Side, c.side));
    EXPECT_TRUE(SameVec(cam.Up, XAxis));
  }
}

TEST_F(CameraTest, MovePreviewsWithoutChanging) {
  struct Case {
    const char* name;
    int pressX, pressY, x, y;
    std::pair<int, int> corner;  // a corner of the previewed frame
  };
  const Case cases[] = {
      {"tip", 246, 193, 266, 193, {266, 213}},  // Dir (0, 2, 0): F2 at (266, 213)
      {"eye", 226, 193, 206, 193, {226, 173}},  // Eye (0, -1, 0): F1 at (226, 173)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image.SetSize(SceneImageWidth, SceneImageHeight);
    tcamera cam(NullVec, YAxis, XAxis, NullVec);
    cam.ViewOpt = &Opt;
    ASSERT_TRUE(cam.Drag(c.pressX, c.pressY, DragPress));
    // A move answers true while a handle is held, and DragState has to stay set so that the
    // release still knows which handle it stores.
    EXPECT_TRUE(cam.Drag(c.x, c.y, DragMove));
    EXPECT_EQ(Image.Pixel(c.corner.first, c.corner.second), clBlack);
    EXPECT_EQ(Image.Pixel(246, 200), clWhite);  // the unmoved frame is not drawn
    EXPECT_TRUE(SameVec(cam.Eye, NullVec));
    EXPECT_TRUE(SameVec(cam.Dir, YAxis));
    EXPECT_TRUE(SameVec(cam.Side, ZAxis));
    EXPECT_NE(cam.DragState, 0);
  }
}

TEST_F(CameraTest, TipReleaseParallelToUpIsRefused) {
  struct Case {
    const char* name;
    tVector dir;
    int x, y;  // release point
    const char* message;
  };
  // Both releases put the tip back on the eye's pixel, making y and z of Dir zero. The x part is
  // kept from before: 1 leaves (1, 0, 0), parallel to Up, and 0 leaves no direction at all.
  const Case cases[] = {
      {"along Up",
       {1, 1, 0},
       226,
       193,
       "Die Blickrichtung darf nicht parallel zur Hochachse sein."},      // Dir (1, 0, 0)
      {"zero", YAxis, 226, 193, "Die Blickrichtung darf nicht 0 sein."},  // gives Dir (0, 0, 0)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image.SetSize(SceneImageWidth, SceneImageHeight);
    tcamera cam(NullVec, c.dir, XAxis, ZAxis);
    cam.ViewOpt = &Opt;
    ASSERT_TRUE(cam.Drag(246, 193, DragPress));
    // The preview of such a direction shows nothing and raises nothing.
    EXPECT_TRUE(cam.Drag(c.x, c.y, DragMove));
    EXPECT_TRUE(AllWhite(Image));
    try {
      cam.Drag(c.x, c.y, DragRelease);
      ADD_FAILURE() << "no refusal";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The state is cleared although the release threw; otherwise the next mouse move would go on
    // dragging a refused direction.
    EXPECT_EQ(cam.DragState, 0);
    EXPECT_TRUE(SameVec(cam.Dir, c.dir));
    EXPECT_TRUE(SameVec(cam.Side, ZAxis));
    EXPECT_TRUE(SameVec(cam.Eye, NullVec));
    EXPECT_EQ(cam.ProjType, ProjPerspective);
    // The drag is over: later moves and releases are quiet.
    EXPECT_FALSE(cam.Drag(c.x, c.y, DragRelease));
    EXPECT_NO_THROW(cam.Drag(c.x, c.y, DragMove));
  }
}

TEST_F(CameraTest, RefusedReleaseThroughTheViewLeavesNoDrag) {
  Bitmap image(SceneImageWidth, SceneImageHeight);
  tView view(image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
  auto* cam = new tcamera(NullVec, {1, 1, 0}, XAxis, ZAxis);
  view.Add(cam);
  view.MouseDown(246, 193);
  ASSERT_EQ(cam->DragState, tcamera::TipHandle);
  EXPECT_NO_THROW(view.MouseMove(226, 193));
  // The error passes through the view to its caller. The calls after it show that neither the view
  // nor the camera still holds the drag.
  EXPECT_THROW(view.MouseUp(226, 193), VarIraError);
  EXPECT_EQ(cam->DragState, 0);
  EXPECT_NO_THROW(view.MouseMove(230, 190));
  EXPECT_NO_THROW(view.MouseUp(230, 190));
  EXPECT_TRUE(SameVec(cam->Dir, {1, 1, 0}));
}

TEST_F(CameraTest, EditPropertiesWithoutItsForm) {
  tPropertiesForm* saved = PropertiesFormOf(KindCamera);
  // The lookup is shared by the whole program, so the entry is put back at the end. The checks
  // between are non-fatal ones, and a failed check still reaches that line.
  PropertiesFormOf(KindCamera) = nullptr;
  try {
    Cam.EditProperties();
    ADD_FAILURE() << "no error";
  } catch (const VarIraError& e) {
    EXPECT_STREQ(e.what(), "Das Eigenschaftenfenster fehlt.");
  }
  PropertiesFormOf(KindCamera) = saved;
}

TEST_F(CameraFormTest, EditPropertiesFillsEyeThenDirAndTheType) {
  Cam.Eye = {1, -2, 3};
  Cam.Dir = {0, 4, -5};
  Cam.ProjType = ProjParallel;
  Cam.Id = 7;
  Cam.EditProperties();
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(Form.Bound, 7);
  // Texts 0 to 2 are the eye and 3 to 5 the direction; the field numbers in the errors below count
  // the same way.
  EXPECT_EQ(Form.Texts, (std::vector<std::string>{"1", "-2", "3", "0", "4", "-5"}));
  EXPECT_EQ(Form.Choice, ProjParallel);
  ASSERT_TRUE(Form.Apply);
  // EditProperties leaves this callback in the form; calling it stands for OK and has to reach the
  // same camera.
  Form.Apply({"0", "0", "0", "0", "2", "0"}, ProjPerspective);
  EXPECT_TRUE(SameVec(Cam.Eye, NullVec));
  EXPECT_TRUE(SameVec(Cam.Dir, {0, 2, 0}));
  EXPECT_EQ(Cam.ProjType, ProjPerspective);
}

TEST_F(CameraFormTest, ApplyRepaintsStoresHidesAndMarksModified) {
  Cam.Draw();
  Cam.EditProperties();
  Cam.ApplyDialog({"0", "0", "0", "0", "2", "0"}, ProjParallel);
  EXPECT_TRUE(SameVec(Cam.Eye, NullVec));
  EXPECT_TRUE(SameVec(Cam.Dir, {0, 2, 0}));
  EXPECT_TRUE(SameVec(Cam.Side, ZAxis));
  EXPECT_TRUE(SameVec(Cam.Up, XAxis));
  EXPECT_EQ(Cam.ProjType, ProjParallel);
  EXPECT_TRUE(Cam.Modified);
  EXPECT_FALSE(Form.Visible);
  // The new frame in black: corners (266, 173), (226, 193), (266, 213); the old vertical edge at
  // x 246 is painted over where the new diagonals do not cross it (rows 183 and 203).
  EXPECT_EQ(Image.Pixel(266, 173), clBlack);
  EXPECT_EQ(Image.Pixel(226, 193), clBlack);
  EXPECT_EQ(Image.Pixel(266, 213), clBlack);
  EXPECT_EQ(Image.Pixel(246, 183), clBlack);
  EXPECT_EQ(Image.Pixel(246, 190), clWhite);
  EXPECT_EQ(Image.Pixel(246, 210), clWhite);
  // Painting over the old frame needs another pen colour, so the pen must be back to black
  // afterwards.
  EXPECT_EQ(Opt.Canvas->Pen.Color, clBlack);
}

TEST_F(CameraFormTest, ApplyIsAllOrNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    int choice;
    const char* message;  // null: a FieldError
    int field;            // for a FieldError and a FieldRangeError
  };
  // Each case also holds good values unlike the camera's own, such as 1 for the eye's y, so that a
  // partial apply would show. Field 4 is the y of the direction; -1 marks an error that belongs to
  // no single field.
  const Case cases[] = {
      {"bad text", {"1", "1", "1", "0", "x", "0"}, ProjParallel, nullptr, 4},
      // The eye and the direction, whose length is the image plane's distance, end at 100000.
      {"an eye past the largest",
       {"1e20", "1", "1", "0", "1", "0"},
       ProjParallel,
       "'1e20' ist zu groß: höchstens 100000",
       0},
      {"a direction past the largest",
       {"1", "1", "1", "0", "1", "-1e15"},
       ProjParallel,
       "'-1e15' ist dem Betrag nach zu groß: höchstens 100000",
       5},
      {"direction along Up", {"1", "1", "1", "1", "0", "0"}, ProjParallel, ParallelDirMessage, -1},
      {"zero direction", {"1", "1", "1", "0", "0", "0"}, ProjParallel, ZeroDirMessage, -1},
      {"no type", {"1", "1", "1", "0", "1", "1"}, -1, ProjTypeMessage, -1},
      {"unknown type", {"1", "1", "1", "0", "1", "1"}, 2, ProjTypeMessage, -1},
  };
  // Drawn once for all cases: the first refusal that painted over the frame would make the
  // comparison with this copy fail.
  Cam.Draw();
  const Bitmap before = Image;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Cam.EditProperties();
    try {
      Cam.ApplyDialog(c.texts, c.choice);
      ADD_FAILURE() << "accepted";
    } catch (const FieldError& e) {
      EXPECT_EQ(c.message, nullptr);
      EXPECT_EQ(e.Field, c.field);
    } catch (const FieldRangeError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_STREQ(e.what(), c.message);
    } catch (const VarIraError& e) {
      ASSERT_NE(c.message, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(SameVec(Cam.Eye, NullVec));
    EXPECT_TRUE(SameVec(Cam.Dir, YAxis));
    EXPECT_TRUE(SameVec(Cam.Side, ZAxis));
    EXPECT_EQ(Cam.ProjType, ProjPerspective);
    EXPECT_FALSE(Cam.Modified);
    // The form stays open after a refusal, so the user can correct the input.
    EXPECT_TRUE(Form.Visible);
    EXPECT_TRUE(SamePixels(Image, before));  // the old frame is not painted over
  }
}
