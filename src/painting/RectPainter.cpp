#include "painting/RectPainter.h"

#include "painting/CellGaps.h"

#include <algorithm>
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
    // A cell wholly off the bitmap (off the sheet) is not drawn; it is not left out either.
    const auto [xmin, xmax] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    const auto [ymin, ymax] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    if (!TouchesBitmap(xmin, ymin, xmax, ymax)) return;
    const TColor color = SourceColor(i, j);
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    canvas.Polygon(corners);
  });
}
