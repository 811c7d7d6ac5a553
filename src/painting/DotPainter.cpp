#include "painting/DotPainter.h"

void tDotPainter::ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                            std::int64_t& leftOut) const {
  for (int i = firstColumn; i < endColumn; ++i)
    for (int j = 0; j < PictureHeight(); ++j) {
      if (!Source.PaperHit[i][j]) {
        ++leftOut;
        continue;
      }
      // Only with a sheet can a point lie beyond the pixel range: it is off the sheet.
      if (!corners.Has(i, j)) continue;
      const TPoint p = corners.At(i, j);
      if (TouchesBitmap(p.x, p.y, p.x, p.y))
        cells.push_back({p.y, p.y, std::uint16_t(i), std::uint16_t(j), CellUse::Whole});
    }
}

void tDotPainter::DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const {
  const TPoint p = corners.At(cell.I, cell.J);
  canvas.SetPixel(p.x, p.y, SourceColor(cell.I, cell.J));
}
