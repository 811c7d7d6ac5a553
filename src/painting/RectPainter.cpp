#include "painting/RectPainter.h"

#include "painting/CellGaps.h"

#include <algorithm>
#include <array>

namespace {
// The corners in the order the polygon goes round them.
std::array<TPoint, 4> CellCorners(const tCornerPixels& corners, int i, int j) {
  return {corners.At(i, j), corners.At(i, j + 1), corners.At(i + 1, j + 1), corners.At(i + 1, j)};
}
}  // namespace

void tRectPainter::ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                             std::int64_t& leftOut) const {
  const tCellGaps gaps(Source, firstColumn, endColumn);
  for (int i = firstColumn; i < endColumn; ++i)
    for (int j = 0; j < PictureHeight(); ++j) {
      if (!(corners.Has(i, j) && corners.Has(i, j + 1) && corners.Has(i + 1, j + 1) &&
            corners.Has(i + 1, j)) ||
          gaps.AcrossGap(i, j)) {
        ++leftOut;
        continue;
      }
      // A cell wholly off the bitmap (off the sheet) is not drawn; it is not left out either.
      const std::array<TPoint, 4> c = CellCorners(corners, i, j);
      const auto [xmin, xmax] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
      const auto [ymin, ymax] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
      if (!TouchesBitmap(xmin, ymin, xmax, ymax)) continue;
      cells.push_back({ymin, ymax, std::uint16_t(i), std::uint16_t(j), CellUse::Whole});
    }
}

void tRectPainter::DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const {
  const TColor color = SourceColor(cell.I, cell.J);
  canvas.Brush.Color = color;
  canvas.Pen.Color = color;
  canvas.Polygon(CellCorners(corners, cell.I, cell.J));
}
