#pragma once
// The painter "Rechteck": every picture pixel becomes one filled quadrilateral through the paper
// positions of its four corners, in the pixel's colour. No gaps, one flat patch per pixel, and no
// size limit on a patch of its own; only a cell that spans a break in the light paths (tCellGaps)
// is left out, as one whose corner lies beyond the pixel range is.
#include "painting/Painter.h"

class tRectPainter : public tPainter {
public:
  using tPainter::tPainter;

protected:
  // Cells column by column, each from lattice row 0 upwards; a later cell covers an earlier one.
  // A cell is drawn only when all four of its corners reached the paper, have a pixel and it does
  // not span a gap; every other cell counts in CellsLeftOut.
  void ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                 std::int64_t& leftOut) const override;
  void DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const override;
  int LastColumn() const override { return PictureWidth() - 1; }
};
