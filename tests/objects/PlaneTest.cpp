/*
 * Checks the plane as a mirror or paper (ray intersection and surface coordinates), as a line with
 * two handles in the scene view, and as the object behind a properties form. The view looks along
 * x: y runs right and z up at 20 pixels a unit, with the world origin at pixel (226, 193), so (0,
 * 1, 2) appears at (246, 153). Drawing tests clear the fixture's image, draw and compare the list
 * of black pixels. Mouse tests go through press, move and release, where the press chooses the
 * handle and only the release stores a new anchor or normal. The form tests fill six texts from
 * the plane and apply them back as a whole.
 */
#include "objects/Plane.h"

#include "core/PropertiesForm.h"
#include "core/SceneView.h"
#include "platform/TextConv.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace objfix;
using Texts = std::vector<std::string>;

// The pixels a straight horizontal or vertical run covers, in the same form.
std::vector<std::string> Pixels(int x0, int y0, int x1, int y1) {
  std::vector<std::string> pixels;
  // Row by row, left to right within a row: the lists are compared with ==, so the order counts as
  // well as the pixels.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) pixels.push_back(std::to_string(x) + "," + std::to_string(y));
  return pixels;
}

// A plane drawn into the main window's image.
class PlaneTest : public ViewOptTest {
protected:
  // The plane keeps a pointer to the fixture's options, so it must not outlive the test. Tests of
  // rays and coordinates alone build their planes without it.
  tPlane Make(const tVector& point, const tVector& normal) {
    tPlane plane(point, normal);
    plane.ViewOpt = &Opt;
    return plane;
  }
};

class PlanePropertiesTest : public WithFakeForm<PlaneTest, KindPlane> {
protected:
  // The expected texts and error messages are written with a decimal point. The separator is set
  // through a free function and outlasts the test, so the old one is kept here and put back in
  // TearDown.
  void SetUp() override {
    Separator = DecimalSeparator();
    SetDecimalSeparator('.');
  }
  void TearDown() override { SetDecimalSeparator(Separator); }

  char Separator = '.';
};
}  // namespace

TEST_F(PlaneTest, CreateKeepsTheNormalAsGiven) {
  tPlane plane({1, 2, 3}, {0, 0, 2});
  EXPECT_EQ(plane.Kind, KindPlane);
  EXPECT_FALSE(plane.Modified);
  EXPECT_EQ(plane.DragState, 0);
  ExpectVec(plane.Anchor, 1, 2, 3);
  // Starts with values that differ from the expected ones in every component, so a component
  // GetNormal left unwritten would show.
  tVector n{9, 9, 9};
  plane.GetNormal(n);
  ExpectVec(n, 0, 0, 2);  // not normalised
}

TEST_F(PlaneTest, Intersect) {
  struct Case {
    const char* name;
    tVector anchor, normal, start, dir;
    std::int32_t result;
    tVector hit;
  };
  // The hit point is written even on a miss: for the plane behind the start, t = -5 gives (0, 0,
  // 5) - 5·(0, 0, 1) = (0, 0, 0) with result 0, while a parallel ray has no t and leaves its start
  // there. In the last case N·(anchor - start) = 2 and N·dir = 1, so t = 2 and the hit is (0, 2,
  // 0).
  const Case cases[] = {
      {"straight down", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, -1}, 1, {0, 0, 0}},
      {"plane behind the start", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {0, 0, 1}, 0, {0, 0, 0}},
      {"parallel ray keeps the start", {0, 0, 0}, {0, 0, 1}, {0, 0, 5}, {1, 0, 0}, 0, {0, 0, 5}},
      {"start on the plane is a hit", {0, 0, 0}, {0, 0, 1}, {3, 4, 0}, {1, 0, 1}, 1, {3, 4, 0}},
      {"from the back side", {0, 0, 0}, {0, 0, 1}, {1, 2, -2}, {0, 0, 2}, 1, {1, 2, 0}},
      {"shifted anchor, tilted normal", {0, 2, 0}, {0, 1, 1}, {0, 0, 0}, {0, 1, 0}, 1, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tPlane plane(c.anchor, c.normal);
    // A tRay lists its direction before its start, the reverse of the columns above.
    EXPECT_EQ(plane.Intersect({c.dir, c.start}), c.result);
    ExpectVec(plane.HitPoint, c.hit.x, c.hit.y, c.hit.z);
    ExpectVec(plane.HitNormal, c.normal.x, c.normal.y, c.normal.z);  // never touched
  }
}

TEST_F(PlaneTest, SurfaceCoordsMeasureRightAndUpFromTheAnchor) {
  struct Case {
    const char* name;
    tVector anchor, normal, hit;
    long double u, v;
  };
  // Up is z for the upright plane and y for the level ones; right is up × N. Facing down, y × (0,
  // 0, -1) = (-1, 0, 0), so a hit at x = 2 has u = -2. With the anchor at (1, 1, 5), the hit (4,
  // 5, 5) gives (3, 4).
  const Case cases[] = {
      {"default plane", {0, 0, 0}, {0, 0, 1}, {2, 3, 0}, 2, 3},
      {"upright plane facing -y", {0, 0, 0}, {0, -1, 0}, {2, 0, 3}, 2, 3},
      {"from the anchor", {1, 1, 5}, {0, 0, 1}, {4, 5, 5}, 3, 4},
      {"facing down: right is -x", {0, 0, 0}, {0, 0, -1}, {2, 3, 0}, -2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tPlane plane(c.anchor, c.normal);
    plane.HitPoint = c.hit;
    Real u = 99, v = 99;
    plane.GetSurfaceCoords(u, v);
    EXPECT_EQ((long double)u, c.u);
    EXPECT_EQ((long double)v, c.v);
    ExpectVec(plane.HitPoint, c.hit.x, c.hit.y, c.hit.z);
  }
  // One plane moved from case to case, twice round: its frame follows every move.
  tPlane moved(NullVec, ZAxis);
  // The second round lets the first case follow the last one too, so a frame left over from any
  // predecessor would give wrong coordinates.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("moved to ") + c.name);
      // The fields are assigned directly, with no call to announce the change; GetSurfaceCoords
      // has to work from their present values.
      moved.Anchor = c.anchor;
      moved.HitNormal = c.normal;
      moved.HitPoint = c.hit;
      Real u = 99, v = 99;
      moved.GetSurfaceCoords(u, v);
      EXPECT_EQ((long double)u, c.u);
      EXPECT_EQ((long double)v, c.v);
    }
  }
}

TEST_F(PlaneTest, DefaultPlaneIsRow193WithTwoHandles) {
  tPlane plane = Make(NullVec, ZAxis);
  plane.Draw();
  EXPECT_EQ(BlackPixels(Image), Pixels(0, 193, SceneImageWidth - 1, 193));

  Clear();
  // Draws the handles without the line. Each is 6 pixels square, from 3 before its point to 2
  // after it, and the tip lies one normal from the anchor, here 20 pixels up.
  plane.DrawSelected();
  std::vector<std::string> handles = Pixels(223, 170, 228, 175);       // tip at (226, 173)
  const std::vector<std::string> anchor = Pixels(223, 190, 228, 195);  // anchor at (226, 193)
  handles.insert(handles.end(), anchor.begin(), anchor.end());
  EXPECT_EQ(BlackPixels(Image), handles);
}

TEST_F(PlaneTest, HitTestHasThreePixelsOfTolerance) {
  struct Case {
    tVector anchor, normal;
    int x, y;
    bool hit;
  };
  // A distance of 2 pixels hits and 3 misses. The sloped cases also fix the rounding: at column
  // 327, rounding 100.5 up to 101 would put the line on row 92, and then row 95 would miss and row
  // 90 would hit.
  const Case cases[] = {
      {NullVec, ZAxis, 100, 195, true},
      {NullVec, ZAxis, 100, 191, true},
      {NullVec, ZAxis, 100, 196, false},
      {NullVec, ZAxis, 100, 190, false},
      // Upright plane (regime of columns) at y = 1: column 246.
      {{0, 1, 0}, {0, 1, 0}, 248, 10, true},
      {{0, 1, 0}, {0, 1, 0}, 249, 10, false},
      {{0, 1, 0}, {0, 1, 0}, 243, 300, false},
      // 45 degrees, measured from the exact half 226.5: column 326 lies 99.5 pixels right of it
      // (rounds to even: row 193 - 100 = 93), column 327 100.5 (again row 93).
      {NullVec, {0, -1, 1}, 326, 93, true},
      {NullVec, {0, -1, 1}, 326, 96, false},
      {NullVec, {0, -1, 1}, 327, 95, true},
      {NullVec, {0, -1, 1}, 327, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    tPlane plane = Make(c.anchor, c.normal);
    EXPECT_EQ(plane.HitTest(c.x, c.y), c.hit);
  }
}

TEST_F(PlaneTest, PressGrabsAHandleAndAlwaysMarksModified) {
  struct Case {
    const char* name;
    tVector normal;
    int x, y;
    std::int32_t state;
  };
  // State 5 is a grabbed tip, 3 a grabbed anchor, 0 neither. With normal (1, 0, 0.1) the tip shows
  // only 0.1·20 = 2 pixels above the anchor, at (226, 191), so the press at row 192 is one pixel
  // from both and has to take the anchor.
  const Case cases[] = {
      {"tip", ZAxis, 226, 174, 5},
      {"anchor", ZAxis, 228, 195, 3},
      {"tip projection under 3 pixels: anchor wins", {1, 0, 0.1L}, 226, 192, 3},
      {"3 pixels beside the tip", ZAxis, 229, 173, 0},
      {"away from both", ZAxis, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tPlane plane = Make(NullVec, c.normal);
    EXPECT_EQ(plane.Drag(c.x, c.y, DragPress), c.state != 0);
    EXPECT_EQ(plane.DragState, c.state);
    // Holds for the presses that grab nothing as well.
    EXPECT_TRUE(plane.Modified);
  }
}

TEST_F(PlaneTest, DraggingTheTipTurnsTheNormal) {
  tPlane plane = Make(NullVec, ZAxis);
  ASSERT_TRUE(plane.Drag(226, 174, DragPress));
  // The release point itself becomes the tip: 20 pixels right and 0 up of the anchor is (0, 1, 0).
  // Adding the mouse's motion to the old tip would be one pixel off, since the press was at row
  // 174 and not 173.
  EXPECT_FALSE(plane.Drag(246, 193, DragRelease));
  EXPECT_EQ(plane.DragState, 0);
  ExpectVec(plane.HitNormal, 0, 1, 0);
  ExpectVec(plane.Anchor, 0, 0, 0);
  plane.Draw();
  EXPECT_EQ(BlackPixels(Image), Pixels(226, 0, 226, SceneImageHeight - 1));
}

TEST_F(PlaneTest, ReleasingTheTipNormalisesAndKeepsNx) {
  tPlane plane = Make({5, 0, 0}, {2, 0, 0.5L});  // tip at (226, 183)
  ASSERT_TRUE(plane.Drag(226, 183, DragPress));
  // The view cannot show x, so the normal's x = 2 is kept as it was before the division by the
  // length, which then scales all three components.
  plane.Drag(286, 113, DragRelease);  // 3 right, 4 up: (2, 3, 4) / sqrt(29)
  const long double len = 5.385164807134504031L;
  EXPECT_NEAR((long double)plane.HitNormal.x, 2 / len, 1e-11L);
  EXPECT_NEAR((long double)plane.HitNormal.y, 3 / len, 1e-11L);
  EXPECT_NEAR((long double)plane.HitNormal.z, 4 / len, 1e-11L);
  ExpectVec(plane.Anchor, 5, 0, 0);
}

TEST_F(PlaneTest, DraggingTheAnchorMovesItInTheView) {
  tPlane plane = Make({7, 0, 0}, ZAxis);
  ASSERT_TRUE(plane.Drag(226, 193, DragPress));
  EXPECT_EQ(plane.DragState, 3);
  // 20 pixels right and 40 up move the anchor by 1 in y and 2 in z.
  EXPECT_FALSE(plane.Drag(246, 153, DragRelease));
  ExpectVec(plane.Anchor, 7, 1, 2);  // x stays
  ExpectVec(plane.HitNormal, 0, 0, 1);
  EXPECT_EQ(plane.DragState, 0);
}

TEST_F(PlaneTest, ReleaseWithoutAGrabChangesNothing) {
  tPlane plane = Make({1, 2, 3}, ZAxis);
  EXPECT_FALSE(plane.Drag(10, 10, DragRelease));
  ExpectVec(plane.Anchor, 1, 2, 3);
  ExpectVec(plane.HitNormal, 0, 0, 1);
  // It is the press that marks the plane modified; a release with no handle held does not.
  EXPECT_FALSE(plane.Modified);
}

TEST_F(PlaneTest, MovePreviewsWithoutStoring) {
  struct Case {
    const char* name;
    int pressX, pressY, moveX, moveY;
    std::vector<std::string> line;
  };
  const Case cases[] = {
      {"tip", 226, 173, 246, 193, Pixels(226, 0, 226, SceneImageHeight - 1)},
      {"anchor", 226, 193, 300, 153, Pixels(0, 153, SceneImageWidth - 1, 153)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    tPlane plane = Make(NullVec, ZAxis);
    plane.Drag(c.pressX, c.pressY, DragPress);
    const std::int32_t state = plane.DragState;
    ASSERT_NE(state, 0);
    EXPECT_TRUE(plane.Drag(c.moveX, c.moveY, DragMove));
    // Only the previewed line is in the image: neither the handles nor the line at the old
    // position.
    EXPECT_EQ(BlackPixels(Image), c.line);
    // The handle stays held and the stored vectors stay old, so further moves and the release
    // still start from the original plane.
    EXPECT_EQ(plane.DragState, state);
    ExpectVec(plane.Anchor, 0, 0, 0);
    ExpectVec(plane.HitNormal, 0, 0, 1);
  }
}

TEST_F(PlaneTest, TipOnTheAnchorIsRefused) {
  tView view(Image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
  auto* plane = new tPlane(NullVec, ZAxis);
  view.Add(plane);
  view.MouseDown(226, 174);
  ASSERT_EQ(plane->DragState, 5);

  // The preview of a zero normal draws nothing on top of the redraw.
  view.Redraw();
  // Taken after the redraw and before the move, so the comparison shows what the move alone adds.
  const std::vector<std::string> redrawn = BlackPixels(Image);
  EXPECT_NO_THROW(view.MouseMove(226, 193));
  EXPECT_EQ(BlackPixels(Image), redrawn);
  EXPECT_EQ(plane->DragState, 5);

  try {
    // Released exactly on the anchor, the tip would give the normal (0, 0, 0).
    view.MouseUp(226, 193);
    ADD_FAILURE() << "no error";
  } catch (const VarIraError& e) {
    EXPECT_STREQ(e.what(), "Die Normale darf nicht die Länge 0 haben.");
  }
  // The drag has to end even though the release threw; otherwise the moves below, made with no
  // button down, would go on turning the normal. The old normal survives the refusal.
  EXPECT_EQ(plane->DragState, 0);
  ExpectVec(plane->HitNormal, 0, 0, 1);
  ExpectVec(plane->Anchor, 0, 0, 0);
  EXPECT_NO_THROW(view.MouseMove(226, 193));
  EXPECT_NO_THROW(view.MouseMove(230, 180));
}

TEST_F(PlaneTest, PlaneSeenFaceOnShowsOnlyItsHandles) {
  struct Case {
    const char* name;
    tVector normal;
  };
  // The second normal has a z part and still gives no line, so a plane counts as face-on before
  // its normal lies exactly along x.
  const Case cases[] = {
      {"normal along x", {1, 0, 0}},
      {"steep, without y", {1, 0, 0.3L}},
      {"zero normal as created", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    tPlane plane = Make({0, 1, 1}, c.normal);  // anchor at (246, 173)
    EXPECT_NO_THROW(plane.Draw());
    EXPECT_TRUE(BlackPixels(Image).empty());
    EXPECT_NO_THROW(plane.DrawSelected());
    EXPECT_EQ(Image.Pixel(246, 173), clBlack);
    // Only the surroundings of the anchor can be picked, within the usual 2 pixels. The last two
    // points lie on the anchor's row and column, where a level or an upright plane would be hit.
    EXPECT_TRUE(plane.HitTest(248, 175));
    EXPECT_TRUE(plane.HitTest(244, 171));
    EXPECT_FALSE(plane.HitTest(249, 173));
    EXPECT_FALSE(plane.HitTest(246, 176));
    EXPECT_FALSE(plane.HitTest(100, 173));
    EXPECT_FALSE(plane.HitTest(246, 50));
  }
  // In the scene the redraw and a pick go on without an error.
  tView view(Image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
  auto* plane = new tPlane({0, 1, 1}, XAxis);
  EXPECT_NO_THROW(view.Add(plane));
  // Cleared first, so that the two checks below show what each press itself selects.
  view.Selected = nullptr;
  EXPECT_NO_THROW(view.MouseDown(100, 100));
  EXPECT_EQ(view.Selected, nullptr);
  EXPECT_NO_THROW(view.MouseDown(247, 174));
  EXPECT_EQ(view.Selected, plane);
}

TEST_F(PlaneTest, FaceOnPlaneStillServesAsPaper) {
  tPlane plane({0, 0, 0}, {1, 0, 0});
  // From x = 4 along -x the ray meets the plane at t = 4, in (0, 2, 3).
  EXPECT_EQ(plane.Intersect({{-1, 0, 0}, {4, 2, 3}}), 1);
  ExpectVec(plane.HitPoint, 0, 2, 3);
  Real u, v;
  plane.GetSurfaceCoords(u, v);
  // Up is z; right is z x N = y.
  EXPECT_EQ((long double)u, 2);
  EXPECT_EQ((long double)v, 3);
}

TEST_F(PlanePropertiesTest, EditPropertiesNeedsTheForm) {
  // Empties the registered form's place, so EditProperties must report the missing form instead of
  // doing nothing.
  PropertiesFormOf(KindPlane) = nullptr;
  tPlane plane = Make(NullVec, ZAxis);
  try {
    plane.EditProperties();
    ADD_FAILURE() << "no error";
  } catch (const VarIraError& e) {
    EXPECT_STREQ(e.what(), "Das Eigenschaftenfenster fehlt.");
  }
}

TEST_F(PlanePropertiesTest, EditPropertiesFillsAnchorThenNormal) {
  tPlane plane = Make({1.5L, -2, 0.25L}, {0, 0.5L, 2});
  plane.Id = 7;
  plane.EditProperties();
  EXPECT_TRUE(Form.Visible);
  EXPECT_EQ(Form.Bound, 7);
  EXPECT_EQ(Form.Choice, -1);
  // The normal is shown as stored, not at unit length; it is normalised only when the texts are
  // applied.
  EXPECT_EQ(Form.Texts, (Texts{"1.5", "-2", "0.25", "0", "0.5", "2"}));
}

TEST_F(PlanePropertiesTest, ApplyIsAllOrNothing) {
  struct Case {
    const char* name;
    Texts texts;
    const char* error;  // null when applied
    tVector anchor, normal;
  };
  // The bad text comes third, after two valid numbers, and the zero normal after a complete valid
  // anchor, so storing anything before all six are accepted would change (9, 8, 7). The normal (0,
  // -3, 4) has length 5 and is stored as (0, -0.6, 0.8). An anchor coordinate of exactly 100000 is
  // still taken.
  const Case cases[] = {
      {"normal 0,0,2 is stored as unit", {"1", "2", "3", "0", "0", "2"}, nullptr, {1, 2, 3}, {0, 0, 1}},
      {"every component normalised",
       {"0", "0", "0", "0", "-3", "4"},
       nullptr,
       {0, 0, 0},
       {0, Real(-3.0L / 5), Real(4.0L / 5)}},
      {"bad text",
       {"1", "2", "x", "0", "0", "2"},
       "'x' ist kein gültiger Gleitkommawert",
       {9, 8, 7},
       {0, 1, 0}},
      {"zero normal",
       {"1", "2", "3", "0", "0", "0"},
       "Die Normale darf nicht die Länge 0 haben.",
       {9, 8, 7},
       {0, 1, 0}},
      // The anchor ends at 100000; the normal is a direction of any length.
      {"an anchor past the largest",
       {"1", "-2e5", "3", "0", "0", "1"},
       "'-2e5' ist dem Betrag nach zu groß: höchstens 100000",
       {9, 8, 7},
       {0, 1, 0}},
      {"a long normal", {"1", "2", "100000", "0", "0", "1e30"}, nullptr, {1, 2, 100000}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tPlane plane = Make({9, 8, 7}, {0, 1, 0});
    plane.EditProperties();
    try {
      Form.Apply(c.texts, -1);
      // Reached only when Apply did not throw, so a case that expects an error fails here.
      EXPECT_EQ(c.error, nullptr);
    } catch (const VarIraError& e) {
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_STREQ(e.what(), c.error);
    }
    ExpectVec(plane.Anchor, c.anchor.x, c.anchor.y, c.anchor.z);
    ExpectVec(plane.HitNormal, c.normal.x, c.normal.y, c.normal.z);
    // A refusal leaves the form open and the plane unmarked; success closes the form and marks the
    // plane modified.
    EXPECT_EQ(Form.Visible, c.error != nullptr);
    EXPECT_EQ(plane.Modified, c.error == nullptr);
  }
}

TEST_F(PlanePropertiesTest, BadTextNamesItsEdit) {
  tPlane plane = Make(NullVec, ZAxis);
  plane.EditProperties();
  try {
    Form.Apply({"0", "0", "0", "0", "1,5,0", "0"}, -1);  // two separators
    ADD_FAILURE() << "no error";
  } catch (const FieldError& e) {
    // Fields count from 0 through the anchor and then the normal, so 4 is the normal's y.
    EXPECT_EQ(e.Field, 4);
  }
}
