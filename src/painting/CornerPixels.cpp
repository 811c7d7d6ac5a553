#include "painting/CornerPixels.h"

#include "painting/ColumnChunks.h"
#include "painting/Painter.h"

tCornerPixels::tCornerPixels(const tPainter& painter) {
  const int w = painter.Source.Picture.Width();
  const int h = painter.Source.Picture.Height();
  Rows = std::size_t(h) + 1;
  Pixels.resize(std::size_t(w + 1) * Rows);
  Known.resize(Pixels.size(), 0);
  ForEachChunk(w + 1, ChunkCount(w + 1), [&](int, int first, int end) {
    for (int i = first; i < end; ++i) {
      const bool* hit = painter.Source.PaperHit[i];
      for (int j = 0; j <= h; ++j)
        if (hit[j] && painter.CornerPixel(i, j, Pixels[Index(i, j)])) Known[Index(i, j)] = 1;
    }
  });
}
