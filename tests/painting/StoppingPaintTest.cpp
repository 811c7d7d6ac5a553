// Stopping a painter: a stop asked for at any look of the work, in any stage (the corners, the
// listing, the band plan, the bands, between the bands handed on), ends every thread's work at
// its next look. The progress window answers "stop" from its n-th question on; the painters count
// the cells they list and draw, and what they do after that answer stays within one look of each
// job.
#include "painting/DotPainter.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"
#include "platform/Errors.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace paintfix;

// The columns a painter lists and the cells it draws, on any thread.
struct WorkDone {
  std::atomic<std::int64_t> Listed{0};
  std::atomic<std::int64_t> Drawn{0};
};

template <class P>
class Counting : public P {
public:
  Counting(const tAnamorph& anamorph, Real scale, WorkDone& work) : P(anamorph, scale), Work(work) {}

protected:
  void ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tPainter::tCellList& cells,
                 std::int64_t& leftOut) const override {
    Work.Listed += endColumn - firstColumn;
    P::ListCells(corners, firstColumn, endColumn, cells, leftOut);
  }
  void DrawCell(Canvas& canvas, const tPainter::tCell& cell, const tCornerPixels& corners) const override {
    ++Work.Drawn;
    P::DrawCell(canvas, cell, corners);
  }

private:
  WorkDone& Work;
};

// Answers "stop" from its StopAt-th question on, and notes the work done by then.
class StoppingProgress : public FakeProgress {
public:
  StoppingProgress(int stopAt, const WorkDone& work) : StopAt(stopAt), Work(work) {}
  bool CancelRequested() const override {
    if (++Asks < StopAt) return false;
    if (Asks == StopAt) {
      ListedAtStop = Work.Listed;
      DrawnAtStop = Work.Drawn;
    }
    return true;
  }
  const int StopAt;
  const WorkDone& Work;
  mutable int Asks = 0;
  mutable std::int64_t ListedAtStop = 0;
  mutable std::int64_t DrawnAtStop = 0;
};

// A regular lattice of Side × Side pixel cells, large enough that a look of each job is a small
// share of the work: 120 × 90 cells in 16 bands.
class StoppingPaintTest : public PaintingTest {
protected:
  static constexpr int W = 120;
  static constexpr int H = 90;
  static constexpr int Side = 6;
  static constexpr int Jobs = 3;

  StoppingPaintTest() : Saved(Progress()) {
    setenv("VARIRA_THREADS", "3", 1);
    MakePicture(W, H);
    for (int i = 0; i <= W; ++i)
      for (int j = 0; j <= H; ++j) Place(i, j, Side * i, Side * (H - j));
  }
  ~StoppingPaintTest() override {
    unsetenv("VARIRA_THREADS");
    Progress() = Saved;
  }

  std::unique_ptr<tPainter> Make(const std::string& kind, WorkDone& work) const {
    if (kind == "Plasma") return std::make_unique<Counting<tPlasmaPainter>>(*Ana, Scale, work);
    if (kind == "Rechteck") return std::make_unique<Counting<tRectPainter>>(*Ana, Scale, work);
    return std::make_unique<Counting<tDotPainter>>(*Ana, Scale, work);
  }

  tProgress* Saved;
};

TEST_F(StoppingPaintTest, EveryJobEndsWithinOneLook) {
  for (const std::string kind : {"Plasma", "Rechteck", "Punkt"}) {
    SCOPED_TRACE(kind);
    // The whole drawing, never stopped: how often the window is asked, and the work.
    WorkDone whole;
    StoppingProgress never(INT_MAX, whole);
    Progress() = &never;
    Make(kind, whole)->Paint();
    const std::int64_t drawnBound = (Jobs - 1) * std::int64_t(tPainter::BandRowsBetweenLooks);
    const std::int64_t listedBound = (Jobs - 1) * std::int64_t(tPainter::ListColumnsBetweenLooks);
    ASSERT_GT(whole.Drawn, 10 * drawnBound) << "a look must be a small share of the drawing";
    ASSERT_GT(never.Asks, 100);

    // A stop at questions spread over all of it.
    for (int stopAt = 1; stopAt <= never.Asks; stopAt += never.Asks / 40) {
      SCOPED_TRACE("stop at question " + std::to_string(stopAt));
      WorkDone work;
      StoppingProgress window(stopAt, work);
      Progress() = &window;
      const std::unique_ptr<tPainter> painter = Make(kind, work);
      try {
        painter->Paint();
        // The calling thread may ask fewer questions while it waits for the others.
        EXPECT_LT(window.Asks, stopAt) << "the work went on after the stop";
        continue;
      } catch (const CancelledError&) {}
      EXPECT_EQ(window.Asks, stopAt) << "the calling thread asked again after the stop";
      EXPECT_LE(work.Drawn - window.DrawnAtStop, drawnBound);
      EXPECT_LE(work.Listed - window.ListedAtStop, listedBound);
      EXPECT_EQ(window.Calls.back(), "Hide");
    }
  }
}

}  // namespace
