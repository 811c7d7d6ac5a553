// The stages of tPainter::PaintInBands after the corners: listing the cells, and painting and
// handing on the bands of a tBandPlan.
#include "painting/BandPlan.h"
#include "painting/Painter.h"
#include "platform/Errors.h"
#include "platform/Threads.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

tPainter::tCellList tPainter::ListAllCells(const tCornerPixels& corners, const tStopWatch& watch) {
  const int columns = std::max(PictureWidth(), 0);
  const std::size_t rows = std::size_t(std::max(PictureHeight(), 0));
  const int jobs = JobCount(columns);
  std::vector<tCellList> lists(static_cast<std::size_t>(jobs));
  std::vector<std::int64_t> leftOut(static_cast<std::size_t>(jobs), 0);
  RunJobs(
      jobs,
      [&](int k, tJobs& run) {
        const int first = JobStart(columns, jobs, k);
        const int end = JobStart(columns, jobs, k + 1);
        tCellList& list = lists[std::size_t(k)];
        list.reserve(std::size_t(end - first) * rows);  // at most one cell per picture pixel
        // A few columns at a time, looking for a stop in between; the list is the same.
        for (int i = first; i < end && !watch.Ending(k, run); i += ListColumnsBetweenLooks)
          ListCells(corners, i, std::min(end, i + ListColumnsBetweenLooks), list, leftOut[std::size_t(k)]);
      },
      watch.Watch());
  for (const std::int64_t n : leftOut) CellsLeftOut += n;
  if (jobs == 1) return std::move(lists[0]);
  std::size_t total = 0;
  for (const tCellList& list : lists) total += list.size();
  tCellList cells;
  cells.reserve(total);
  for (tCellList& list : lists) {
    cells.insert(cells.end(), list.begin(), list.end());
    tCellList().swap(list);
  }
  return cells;
}

void tPainter::PaintBandGroups(const tBandPlan& plan, const tCellList& cells, const tCornerPixels& corners,
                               bool bottomUp, const tBandSink& deliver, ProgressFrame& frame) const {
  const int bands = plan.Count();
  const int lastColumn = LastColumn();
  const int threads = std::max(1, std::min(WorkThreads(), bands));
  int reported = 0;  // columns reported to the progress window
  for (int first = 0; first < bands; first += threads) {
    const int count = std::min(threads, bands - first);
    const auto bandOf = [&](int k) { return bottomUp ? bands - 1 - (first + k) : first + k; };
    std::vector<::Bitmap> painted{std::size_t(count)};
    // A band that fails is met after the bands before it are handed on, as on one thread. A band
    // that ends early for a stop is never handed on: RunJobs raises CancelledError.
    std::vector<std::exception_ptr> failed{std::size_t(count)};
    RunJobs(
        count,
        [&](int k, tJobs& run) {
          try {
            PaintBand(plan, bandOf(k), cells, corners, painted[std::size_t(k)], k, run, frame.Watch());
          } catch (const CancelledError&) {
            throw;
          } catch (...) {
            failed[std::size_t(k)] = std::current_exception();
          }
        },
        frame.Watch().Watch());
    for (int k = 0; k < count; ++k) {
      if (failed[std::size_t(k)]) std::rethrow_exception(failed[std::size_t(k)]);
      const int top = bandOf(k) * plan.Rows();
      ::Bitmap& done = painted[std::size_t(k)];
      done.GetCanvas().SetBandTop(top);
      deliver(done, top);
      ::Bitmap().Swap(done);  // the band's memory goes now
      // The columns of the painter's loop in proportion to the bands done.
      const int upTo = int(std::int64_t(first + k + 1) * (lastColumn + 1) / bands);
      for (; reported < upTo; ++reported) frame.Column(reported);
      frame.Watch().Check();  // also where no column is reported
    }
  }
  for (; reported <= lastColumn; ++reported) frame.Column(reported);
}

bool tPainter::PaintBand(const tBandPlan& plan, int band, const tCellList& cells,
                         const tCornerPixels& corners, ::Bitmap& out, int k, tJobs& jobs,
                         const tStopWatch& watch) const {
  const int top = band * plan.Rows();
  const int rows = std::min(plan.Rows(), OutHeight - top);
  const int above = std::min(plan.Margin(), top);
  const int below = std::min(plan.Margin(), OutHeight - top - rows);
  ::Bitmap painted(OutWidth, above + rows + below);
  Canvas& canvas = painted.GetCanvas();
  canvas.SetBandTop(top - above);
  if (Underlay) Underlay(canvas);
  // The rows painted since the last look for a stop: a cell counts those it paints, at least one.
  const std::int64_t first = top - above;
  const std::int64_t last = top + rows + below - 1;
  std::int64_t sinceLook = 0;
  const std::int32_t* const end = PaintsCells ? plan.End(band) : plan.First(band);
  for (const std::int32_t* n = plan.First(band); n != end; ++n) {
    const tCell& cell = cells[std::size_t(*n)];
    sinceLook += std::max<std::int64_t>(
        1, std::min<std::int64_t>(cell.Bottom, last) - std::max<std::int64_t>(cell.Top, first) + 1);
    if (sinceLook >= BandRowsBetweenLooks) {
      sinceLook = 0;
      if (watch.Ending(k, jobs)) return false;
    }
    DrawCell(canvas, cell, corners);
  }
  if (Overlay) Overlay(canvas);
  if (above == 0 && below == 0) {
    out.Swap(painted);
    return true;
  }
  out.SetSize(OutWidth, rows);
  std::memcpy(out.Bits(), painted.Bits() + std::size_t(above) * std::size_t(OutWidth),
              std::size_t(rows) * std::size_t(OutWidth) * sizeof(std::uint32_t));
  return true;
}
