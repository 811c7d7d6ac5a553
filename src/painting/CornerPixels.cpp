#include "painting/CornerPixels.h"

#include "painting/Painter.h"
#include "platform/Threads.h"

tCornerPixels::tCornerPixels(const tPainter& painter, const tStopWatch& watch) {
  const int w = painter.Source.Picture.Width();
  const int h = painter.Source.Picture.Height();
  Rows = std::size_t(h) + 1;
  Pixels.resize(std::size_t(w + 1) * Rows);
  Known.resize(Pixels.size(), 0);
  // Each job rounds the points of a run of columns.
  const int jobs = JobCount(w + 1);
  RunJobs(
      jobs,
      [&](int k, tJobs& run) {
        for (int i = JobStart(w + 1, jobs, k); i < JobStart(w + 1, jobs, k + 1) && !watch.Ending(k, run);
             ++i) {
          const bool* hit = painter.Source.PaperHit[i];
          for (int j = 0; j <= h; ++j)
            if (hit[j] && painter.CornerPixel(i, j, Pixels[Index(i, j)])) Known[Index(i, j)] = 1;
        }
      },
      watch.Watch());
}
