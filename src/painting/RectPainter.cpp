#include "painting/RectPainter.h"

#include <array>

void tRectPainter::Paint() {
  Canvas& canvas = Bitmap.GetCanvas();
  const tLattice<bool>& hit = Source.PaperHit;
  PaintColumns(PictureWidth() - 1, PictureHeight() - 1, [&](int i, int j) {
    if (!(hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1])) return;
    const TColor color = SourceColor(i, j);
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    const std::array<TPoint, 4> corners = {OutPixel(i, j), OutPixel(i, j + 1), OutPixel(i + 1, j + 1),
                                           OutPixel(i + 1, j)};
    canvas.Polygon(corners);
  });
}
