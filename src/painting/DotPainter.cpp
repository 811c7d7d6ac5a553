#include "painting/DotPainter.h"

void tDotPainter::Paint() {
  Canvas& canvas = Bitmap.GetCanvas();
  const int w = PictureWidth();
  const int h = PictureHeight();
  // The loops include the last lattice column and row, so the progress ends at W.
  PaintColumns(w, h, [&](int i, int j) {
    if (i == w || j == h) return;
    if (!Source.PaperHit[i][j]) {
      ++CellsLeftOut;
      return;
    }
    const TPoint p = OutPixel(i, j);
    canvas.SetPixel(p.x, p.y, SourceColor(i, j));
  });
}
