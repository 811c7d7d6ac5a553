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
    // Only with a sheet can a point lie beyond the pixel range: it is off the sheet.
    TPoint p;
    if (CornerPixel(i, j, p)) canvas.SetPixel(p.x, p.y, SourceColor(i, j));
  });
}
