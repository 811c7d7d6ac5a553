/*
 * Rounds the lattice points in parallel, one column per part, into a flat table with a flag beside
 * each entry.
 */
#include "painting/CornerPixels.h"

#include "painting/Painter.h"
#include "platform/Threads.h"

tCornerPixels::tCornerPixels(const tPainter& painter, const tStopWatch& watch) {
  const int w = painter.Source.Picture.Width();
  const int h = painter.Source.Picture.Height();
  Rows = std::size_t(h) + 1;
  Pixels.resize(std::size_t(w + 1) * Rows);
  Known.resize(Pixels.size(), 0);
  // Each part rounds the points of one column.
  RunParts(
      w + 1, 0,
      [&](const tPart& part) {
        if (watch.Ending(part)) return;
        // Columns own separate runs of both tables: with h = 2, Rows is 3 and column 1 fills
        // entries 3 to 5.
        const int i = part.Index;
        const bool* hit = painter.Source.PaperHit[i];
        for (int j = 0; j <= h; ++j)
          if (hit[j] && painter.CornerPixel(i, j, Pixels[Index(i, j)])) Known[Index(i, j)] = 1;
      },
      {}, watch.Watch());
}
