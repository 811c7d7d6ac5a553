#include "painting/RectPainter.h"

#include "painting/CellGaps.h"

#include <array>

void tRectPainter::Paint() {
  Canvas& canvas = Bitmap.GetCanvas();
  const tLattice<bool>& hit = Source.PaperHit;
  const tCellGaps gaps(Source);
  PaintColumns(PictureWidth() - 1, PictureHeight() - 1, [&](int i, int j) {
    std::array<TPoint, 4> corners;
    if (!(hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1]) ||
        !(CornerPixel(i, j, corners[0]) && CornerPixel(i, j + 1, corners[1]) &&
          CornerPixel(i + 1, j + 1, corners[2]) && CornerPixel(i + 1, j, corners[3])) ||
        gaps.AcrossGap(i, j)) {
      ++CellsLeftOut;
      return;
    }
    const TColor color = SourceColor(i, j);
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    canvas.Polygon(corners);
  });
}
