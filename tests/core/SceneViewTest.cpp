/*
 * Drives tView with fake objects that log their draw, handles, drag and free calls, and checks the
 * object list, ids, selection, redraws and mouse handling. Most tests add objects, clear the log,
 * call the view and then compare the log, the pixels or the objects' fields. Objects handed to Add
 * are never deleted by the tests; Remove frees them. In the log, "drag 0 2" means object 0 and
 * mode 2, where 0 is the press, 2 a move and 1 the release.
 */
#include "core/SceneView.h"
#include "support/FakeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {
class ViewTest : public ::testing::Test {
protected:
  ViewTest()
      : Image(SceneImageWidth, SceneImageHeight),
        View(Image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight) {
    View.Redraw();
  }

  // The caller passes the new object on to View.Add. The corner (l, t) is also where the tests
  // grab its handle.
  FakeObject* Make(int l, int t, int r, int b, std::int32_t kind = KindSphere) {
    return new FakeObject(&Log, l, t, r, b, kind);
  }
  int Count(const std::string& entry) const { return int(std::count(Log.begin(), Log.end(), entry)); }
  // The objects of the list in order, checking the links both ways.
  std::vector<int> Ids() const {
    // Only EXPECT works here, because a failing ASSERT can't return from a function with a result.
    std::vector<int> ids;
    const tRayObject* prev = nullptr;
    for (const tRayObject* o = View.First; o; o = o->Next) {
      EXPECT_EQ(o->Prev, prev);
      ids.push_back(o->Id);
      prev = o;
    }
    return ids;
  }

  // The order matters: members are destroyed from last to first, so View goes while the bitmap it
  // draws on and the log its objects write to still exist.
  std::vector<std::string> Log;
  Bitmap Image;
  tView View;
};
}  // namespace

TEST_F(ViewTest, CreateFillsTheSettings) {
  EXPECT_EQ((long double)View.Opt.Scale, 20);
  EXPECT_EQ(View.Opt.Width, SceneImageWidth);
  EXPECT_EQ(View.Opt.Height, SceneImageHeight);
  EXPECT_EQ(View.Opt.Canvas, &Image.GetCanvas());
  EXPECT_EQ(View.NextId, 0);
  EXPECT_EQ(View.First, nullptr);
  EXPECT_EQ(View.Selected, nullptr);
  EXPECT_EQ(View.CurrentAna, nullptr);
}

TEST_F(ViewTest, IdsAreNeverReused) {
  View.Add(Make(0, 0, 5, 5));
  auto* second = Make(0, 0, 5, 5);
  View.Add(second);
  View.Add(Make(0, 0, 5, 5));
  EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
  View.Remove(second);
  View.Add(Make(0, 0, 5, 5));
  // Id 1 is free again, yet the new object gets 3.
  EXPECT_EQ(Ids(), (std::vector<int>{0, 2, 3}));
  View.Add(nullptr);  // ignored
  // The ignored null has used up no id.
  EXPECT_EQ(View.NextId, 4);
}

TEST_F(ViewTest, RemoveFirstMiddleLastOnly) {
  struct Case {
    const char* name;
    std::vector<int> removeOrder;
    std::vector<std::vector<int>> after;
  };
  // The numbers in removeOrder are indices into objs and equal the ids, as every case starts with
  // a new view. after[k] is the list left by removal k: 1, 0, 2 leaves {0, 2}, then {2}, then
  // nothing.
  const Case cases[] = {
      {"first, then first again", {0, 1}, {{1, 2}, {2}}},
      {"middle", {1}, {{0, 2}}},
      {"last, then last again", {2, 1}, {{0, 1}, {0}}},
      {"all three", {1, 0, 2}, {{0, 2}, {2}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap image(SceneImageWidth, SceneImageHeight);
    tView view(image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
    std::vector<FakeObject*> objs;
    for (int i = 0; i < 3; ++i) {
      objs.push_back(new FakeObject(nullptr, 10 * i, 0, 10 * i + 5, 5));
      view.Add(objs.back());
    }
    for (std::size_t k = 0; k < c.removeOrder.size(); ++k) {
      // The pointer in objs is dead after this, so no case may name an index twice.
      view.Remove(objs[std::size_t(c.removeOrder[k])]);
      std::vector<int> ids;
      const tRayObject* prev = nullptr;
      for (const tRayObject* o = view.First; o; o = o->Next) {
        EXPECT_EQ(o->Prev, prev);
        ids.push_back(o->Id);
        prev = o;
      }
      EXPECT_EQ(ids, c.after[k]);
    }
  }
}

TEST_F(ViewTest, RemovedSurvivorStillDraws) {
  auto* a = Make(0, 0, 5, 5);
  auto* b = Make(10, 0, 15, 5);
  View.Add(a);
  View.Add(b);
  View.Add(Make(20, 0, 25, 5));
  View.Remove(a);
  View.Remove(b);
  Log.clear();
  View.Redraw();
  // Object 2 was added last and is still selected, hence its handles.
  EXPECT_EQ(Log, (std::vector<std::string>{"draw 2", "handles 2"}));
  EXPECT_EQ(Image.Pixel(20, 4), clBlack);
}

TEST_F(ViewTest, SelectionFollowsAddAndRemove) {
  auto* sphere = Make(0, 0, 5, 5);
  View.Add(sphere);
  EXPECT_EQ(View.Selected, sphere);
  auto* ana = Make(0, 0, 0, 0, KindAnamorph);
  // Set by hand here; Remove has to clear it later, or it would point to a freed object.
  View.CurrentAna = ana;
  View.Add(ana);
  EXPECT_EQ(View.Selected, sphere);  // an anamorphosis is never selected by Add
  auto* other = Make(10, 10, 20, 20);
  View.Add(other);
  EXPECT_EQ(View.Selected, other);
  View.Remove(sphere);  // not selected: the selection stays
  EXPECT_EQ(View.Selected, other);
  EXPECT_EQ(View.CurrentAna, ana);
  View.Remove(ana);
  EXPECT_EQ(View.CurrentAna, nullptr);
  View.Remove(other);
  EXPECT_EQ(View.Selected, nullptr);
  EXPECT_EQ(Count("free 0") + Count("free 1") + Count("free 2"), 3);
}

TEST_F(ViewTest, PressPicksTheEarliestAndKeepsSelectionOnEmptySpace) {
  // Both cover the same rectangle, so only their order in the list can decide the press.
  auto* first = Make(100, 100, 140, 140);
  auto* second = Make(100, 100, 140, 140);
  View.Add(first);
  View.Add(second);
  EXPECT_EQ(View.Selected, second);
  View.MouseDown(120, 120);
  EXPECT_EQ(View.Selected, first);
  Log.clear();
  View.MouseDown(300, 300);  // empty space
  EXPECT_EQ(View.Selected, first);
  EXPECT_EQ(Count("draw 0"), 1);  // and redraws
}

TEST_F(ViewTest, HandleGrabNeitherReselectsNorRedraws) {
  auto* a = Make(100, 100, 140, 140);
  View.Add(a);
  View.Add(Make(90, 90, 150, 150));
  View.MouseDown(120, 120);  // picks a, which lies first
  ASSERT_EQ(View.Selected, a);
  Log.clear();
  // The point is above a's rectangle but inside the second object's, so a press that looked for
  // objects before handles would select the other one.
  View.MouseDown(101, 99);  // on a's handle at (100, 100)
  EXPECT_EQ(Log, (std::vector<std::string>{"drag 0 0"}));
  EXPECT_EQ(a->DragState, 1);
  Log.clear();
  View.MouseMove(50, 60);
  // The preview comes after the objects and handles, since drawing it earlier would let them cover
  // it.
  EXPECT_EQ(Log, (std::vector<std::string>{"draw 0", "draw 1", "handles 0", "drag 0 2"}));
  EXPECT_EQ(Image.Pixel(50, 60), TColor(0x0000FF));  // the preview on top
  EXPECT_EQ(a->L, 100);                              // only previewed
  View.MouseUp(50, 60);
  EXPECT_EQ(a->L, 50);
  EXPECT_EQ(a->DragState, 0);
}

// A press and release at one pixel is a click: it changes no object and marks none, also on a
// handle. Any movement in between makes it a drag, which the object carries out on release.
TEST_F(ViewTest, AClickChangesNothingAndAnyMovementDrags) {
  using Moves = std::vector<std::pair<int, int>>;
  struct Case {
    const char* name;
    int pressX, pressY;
    Moves moves;  // between press and release
    int releaseX, releaseY;
    int left, top;  // the object's handle afterwards
    bool modified;
    std::vector<std::string> drags;
  };
  // Moves to the pressed pixel keep it a click, so no mode 1 is sent. Once the mouse has left that
  // pixel, coming back doesn't undo the drag: the handle goes from (100, 100) to the release point
  // (101, 99). A press beside the handle grabs nothing, so its move sends no mode 2, but the
  // release still sends mode 1 and marks the object while its corner stays.
  const Case cases[] = {
      {"click on the handle", 101, 99, {}, 101, 99, 100, 100, false, {"drag 0 0"}},
      {"click, moves to the same pixel",
       101,
       99,
       {{101, 99}, {101, 99}},
       101,
       99,
       100,
       100,
       false,
       {"drag 0 0", "drag 0 2", "drag 0 2"}},
      {"click beside the handle", 120, 120, {}, 120, 120, 100, 100, false, {"drag 0 0"}},
      {"released elsewhere", 101, 99, {}, 50, 60, 50, 60, true, {"drag 0 0", "drag 0 1"}},
      {"moved away and back",
       101,
       99,
       {{102, 99}, {101, 99}},
       101,
       99,
       101,
       99,
       true,
       {"drag 0 0", "drag 0 2", "drag 0 2", "drag 0 1"}},
      {"moved beside the handle", 120, 120, {{121, 120}}, 120, 120, 100, 100, true, {"drag 0 0", "drag 0 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    Bitmap image(453, 386);
    tView view(image.GetCanvas(), 0, 0, 20, 453, 386);
    auto* obj = new FakeObject(&log, 100, 100, 140, 140);
    view.Add(obj);
    log.clear();
    view.MouseDown(c.pressX, c.pressY);
    for (const auto& [x, y] : c.moves) view.MouseMove(x, y);
    view.MouseUp(c.releaseX, c.releaseY);
    std::vector<std::string> drags;
    // Redraws log entries of their own in between; only those starting with "drag " count here.
    for (const std::string& entry : log)
      if (entry.rfind("drag ", 0) == 0) drags.push_back(entry);
    EXPECT_EQ(drags, c.drags);
    EXPECT_EQ(obj->L, c.left);
    EXPECT_EQ(obj->T, c.top);
    EXPECT_EQ(obj->DragState, 0);
    EXPECT_EQ(obj->Modified, c.modified);
    EXPECT_EQ(view.Selected, obj);
  }
}

// A click that selects another object leaves the one selected before as it was.
TEST_F(ViewTest, AClickSelectingAnotherObjectMarksNeither) {
  auto* a = Make(100, 100, 140, 140);
  auto* b = Make(300, 100, 340, 140);
  View.Add(a);
  View.Add(b);
  // Add had selected b, so this press changes the selection, and the release at the same pixel
  // must still count as a click.
  View.MouseDown(120, 120);
  View.MouseUp(120, 120);
  EXPECT_EQ(View.Selected, a);
  EXPECT_FALSE(a->Modified);
  EXPECT_FALSE(b->Modified);
}

TEST_F(ViewTest, MouseWithoutSelection) {
  Log.clear();
  View.MouseMove(10, 10);
  EXPECT_TRUE(Log.empty());
  // Add doesn't select this kind, so the view has an object but still no selection, and no handles
  // are drawn below.
  View.Add(Make(0, 0, 5, 5, KindAnamorph));
  Log.clear();
  View.MouseUp(3, 3);  // redraws even without a selection
  EXPECT_EQ(Log, (std::vector<std::string>{"draw 0"}));
}

TEST_F(ViewTest, RedrawClearsExactlyTheViewArea) {
  Bitmap big(460, 390);
  for (int y = 0; y < 390; ++y)
    for (int x = 0; x < 460; ++x) big.SetPixel(x, y, clBlack);
  tView view(big.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
  // Redraw must paint white even with a clear brush set on the canvas, and put that style back
  // afterwards.
  big.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
  view.Redraw();
  for (int y = 0; y < 390; ++y)
    for (int x = 0; x < 460; ++x)
      ASSERT_EQ(big.Pixel(x, y), (x < SceneImageWidth && y < SceneImageHeight) ? clWhite : clBlack)
          << x << "," << y;
  EXPECT_EQ(big.GetCanvas().Brush.Style(), BrushStyle::Clear);
}

TEST_F(ViewTest, DrawErrorEndsTheRedrawAtThatObject) {
  auto* a = Make(0, 0, 5, 5);
  View.Add(a);
  View.Add(Make(10, 0, 15, 5));
  a->FailDraw = true;
  Log.clear();
  EXPECT_THROW(View.Redraw(), std::runtime_error);
  // The exception reaches the caller; neither the second object nor any handles are drawn after
  // it.
  EXPECT_EQ(Log, (std::vector<std::string>{"draw 0"}));
}

TEST_F(ViewTest, RemovalWatchersSeeObjectsLeaveWhileTheirTokenLives) {
  auto* a = Make(0, 0, 5, 5);
  auto* b = Make(10, 0, 15, 5);
  View.Add(a);
  View.Add(b);
  std::vector<int> seen;
  // The watcher reads Id, so it has to be called before the object is freed.
  tRemovalWatch token = View.Watch([&](tRayObject& obj) { seen.push_back(obj.Id); });
  View.Remove(a);
  token.Reset();
  View.Remove(b);
  EXPECT_EQ(seen, (std::vector<int>{0}));

  // A token may outlive its view.
  tRemovalWatch late;
  {
    Bitmap image(10, 10);
    tView view(image.GetCanvas(), 0, 0, 20, 10, 10);
    late = view.Watch([](tRayObject&) {});
  }
  // The view is gone by now, so Reset must not reach into it.
  late.Reset();
}
