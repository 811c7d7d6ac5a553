#include "painting/BandPlan.h"

#include <algorithm>
#include <utility>

tBandPlan::tBandPlan(const tPainter::tCellList& cells, int bandRows, int width, int height, bool readsBack,
                     const tStopWatch& watch)
    : BandRows(std::max(1, bandRows)), Bands(width > 0 ? (height + BandRows - 1) / BandRows : 0) {
  // The bands a cell reaches into: those of its rows within the drawing.
  const auto bandsOf = [&](const tPainter::tCell& c) {
    return std::pair{std::max(c.Top, 0) / BandRows, std::min(c.Bottom, height - 1) / BandRows};
  };
  // How many cells each band draws, then where its cells begin.
  Start.assign(std::size_t(Bands) + 1, 0);
  // The plan is made on the calling thread, which asks the window itself.
  const auto look = [&](std::size_t k) {
    if (k % tPainter::BandPlanCellsBetweenLooks == 0) watch.Check();
  };
  for (std::size_t k = 0; k < cells.size(); ++k) {
    look(k);
    const auto [first, last] = bandsOf(cells[k]);
    for (int b = first; b <= last; ++b) ++Start[std::size_t(b) + 1];
  }
  for (int b = 0; b < Bands; ++b) Start[std::size_t(b) + 1] += Start[std::size_t(b)];
  Order.resize(std::size_t(Start[std::size_t(Bands)]));
  std::vector<std::int64_t> next(Start.begin(), Start.end() - 1);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    look(k);
    const auto [first, last] = bandsOf(cells[k]);
    for (int b = first; b <= last; ++b) Order[std::size_t(next[std::size_t(b)]++)] = std::int32_t(k);
  }

  if (!readsBack) return;
  std::int64_t margin = 0;
  for (const tPainter::tCell& c : cells)
    if (c.Use == tPainter::CellUse::Whole) margin = std::max(margin, std::int64_t(c.Bottom) - c.Top);
  MarginRows = int(std::min<std::int64_t>(margin, height));
}
