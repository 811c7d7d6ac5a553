// The stages of tPainter::PaintInBands after the corners: listing the cells, and painting and
// handing on the bands of a tBandPlan.
#include "painting/BandPlan.h"
#include "painting/Painter.h"
#include "platform/Errors.h"
#include "platform/Threads.h"

#include <algorithm>
#include <cstring>
#include <vector>

tPainter::tCellList tPainter::ListAllCells(const tCornerPixels& corners, const tStopWatch& watch) {
  const int columns = std::max(PictureWidth(), 0);
  const std::size_t rows = std::size_t(std::max(PictureHeight(), 0));
  // Each part lists the cells of a few columns, looking for a stop first; the parts' lists are
  // joined in order as they are finished, so the list is the same however the columns are shared,
  // and a part's list goes once it is joined.
  const int parts = (columns + ListColumnsBetweenLooks - 1) / ListColumnsBetweenLooks;
  std::vector<tCellList> lists(static_cast<std::size_t>(parts));
  std::vector<std::int64_t> leftOut(static_cast<std::size_t>(parts), 0);
  tCellList cells;
  cells.reserve(std::size_t(columns) * rows);  // at most one cell per picture pixel
  RunParts(
      parts, 0,
      [&](const tPart& part) {
        if (watch.Ending(part)) return;
        const int first = part.Index * ListColumnsBetweenLooks;
        const int end = std::min(columns, first + ListColumnsBetweenLooks);
        tCellList& list = lists[std::size_t(part.Index)];
        list.reserve(std::size_t(end - first) * rows);
        ListCells(corners, first, end, list, leftOut[std::size_t(part.Index)]);
      },
      [&](int n, tParts&) {
        tCellList& list = lists[std::size_t(n)];
        cells.insert(cells.end(), list.begin(), list.end());
        tCellList().swap(list);
      },
      watch.Watch());
  for (const std::int64_t n : leftOut) CellsLeftOut += n;
  return cells;
}

void tPainter::PaintAndDeliverBands(const tBandPlan& plan, const tCellList& cells,
                                    const tCornerPixels& corners, bool bottomUp, const tBandSink& deliver,
                                    ProgressFrame& frame) const {
  const int bands = plan.Count();
  const int lastColumn = LastColumn();
  const auto bandOf = [&](int n) { return bottomUp ? bands - 1 - n : n; };
  // A band is held from its painting until it is handed on, at most one per worker.
  std::vector<::Bitmap> painted{std::size_t(std::max(bands, 0))};
  int reported = 0;  // columns reported to the progress window
  // The bands are handed on in order, as one thread hands them on; one that ended early for a stop
  // or after a band that failed is never handed on.
  RunParts(
      bands, 0,
      [&](const tPart& part) {
        PaintBand(plan, bandOf(part.Index), cells, corners, painted[std::size_t(part.Index)], part,
                  frame.Watch());
      },
      [&](int n, tParts& parts) {
        const int top = bandOf(n) * plan.Rows();
        ::Bitmap& done = painted[std::size_t(n)];
        done.GetCanvas().SetBandTop(top);
        deliver(done, top);
        ::Bitmap().Swap(done);  // the band's memory goes now
        // The columns of the painter's loop in proportion to the bands done.
        const int upTo = int(std::int64_t(n + 1) * (lastColumn + 1) / bands);
        for (; reported < upTo; ++reported) frame.Watch().Step(parts, reported);
        frame.Watch().Look(parts);  // also where no column is reported
      },
      frame.Watch().Watch(), WorkerCount(bands));
  for (; reported <= lastColumn; ++reported) frame.Column(reported);
}

bool tPainter::PaintBand(const tBandPlan& plan, int band, const tCellList& cells,
                         const tCornerPixels& corners, ::Bitmap& out, const tPart& part,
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
      if (watch.Ending(part)) return false;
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
