#pragma once
// tBandPlan: which of a drawing's listed cells each band draws, and how many rows a band is
// painted beyond its own. A band of rows is painted from the cells that reach into it, in
// painting order, on a bitmap of its own; a cell is listed for every band it reaches into.
#include "painting/Painter.h"

#include <cstdint>
#include <vector>

class tBandPlan {
public:
  // The bands of bandRows rows (at least one; the last may be shorter) of a drawing width ×
  // height pixels (none when it has no pixels) for its cells in painting order. With readsBack
  // (tPainter::ReadsBack) a band is painted with Margin() more rows above and below. On the
  // calling thread, watch looks for a stop every tPainter::BandPlanCellsBetweenLooks cells and
  // raises CancelledError.
  tBandPlan(const tPainter::tCellList& cells, int bandRows, int width, int height, bool readsBack,
            const tStopWatch& watch);

  int Count() const { return Bands; }
  // The rows of every band but perhaps the last.
  int Rows() const { return BandRows; }
  // The rows a filled cell reaches beyond any row it touches, at most the drawing's height.
  int Margin() const { return MarginRows; }

  // The cells band b draws, as indexes into the list, in painting order: First(b) .. End(b) − 1.
  const std::int32_t* First(int band) const { return Order.data() + Start[std::size_t(band)]; }
  const std::int32_t* End(int band) const { return Order.data() + Start[std::size_t(band) + 1]; }

private:
  int BandRows;
  int Bands;
  int MarginRows = 0;
  std::vector<std::int64_t> Start;  // band b's cells begin at Order[Start[b]]
  std::vector<std::int32_t, tLargeAllocator<std::int32_t>> Order;
};
