#pragma once
// The painter "Rechteck": every picture pixel becomes one filled quadrilateral through the paper
// positions of its four corners, in the pixel's colour. No gaps, one flat patch per pixel, and no
// size limit on a patch.
#include "painting/Painter.h"

class tRectPainter : public tPainter {
public:
  using tPainter::tPainter;

  // Cells column by column, each from lattice row 0 upwards; a later cell covers an earlier one.
  // A cell is drawn only when all four of its corners reached the paper.
  void Paint() override;
};
