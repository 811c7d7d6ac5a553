#pragma once
// The painter "Punkt": every lattice point that reached the paper becomes one output pixel in the
// colour of its picture pixel. It shows the raw mapping, with white where the mirror spreads the
// picture and several dots on one pixel where it squeezes it.
#include "painting/Painter.h"

class tDotPainter : public tPainter {
public:
  using tPainter::tPainter;

protected:
  // Points column by column, each from lattice row 0 upwards; the later of two points on one
  // pixel keeps it. The last lattice column and row have no picture pixel and are not drawn; the
  // loop (and the progress) still runs up to column W.
  void ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                 std::int64_t& leftOut) const override;
  void DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const override;
  int LastColumn() const override { return PictureWidth(); }
};
