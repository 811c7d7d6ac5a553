#pragma once
// The painter "Plasma": the lattice points are colour samples, and the quadrilateral between four
// neighbouring points on the paper is filled by repeated midpoint subdivision, every new pixel
// taking the mean colour of the pixels it lies between. Deterministic: the same lattice always
// gives the same bitmap.
//
// A quadrilateral whose corners lie more than one scene unit apart along either axis (where
// neighbouring light paths part, as at the outline of a mirror) is not filled; its corner pixels
// are set all the same.
#include "painting/Painter.h"

#include <cstdint>

class tPlasmaPainter : public tPainter {
public:
  using tPainter::tPainter;

  // Fills on canvas the quadrilateral P1 P2 P3 P4 (in order around it: P1P3 and P2P4 are the
  // diagonals), whose corner pixels already hold their colours. Colours are read back from the
  // canvas as it is at that moment; every pixel read lies within the corners' bounding box and was
  // set by this fill. False when it is too large to fill (TooLarge); a part off the canvas is
  // skipped.
  bool FillQuad(Canvas& canvas, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::int32_t x3, std::int32_t y3, std::int32_t x4, std::int32_t y4) const;

protected:
  // Cells column by column up to W − 2, each from lattice row 0 up to H − 2: a cell left out
  // (a corner that missed the paper or has no pixel, or too large) counts in CellsLeftOut; a cell
  // too large to fill keeps only its corner pixels.
  void ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                 std::int64_t& leftOut) const override;
  void DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const override;
  int LastColumn() const override { return PictureWidth() - 2; }
  // Filling reads back the pixels the fill has set.
  bool ReadsBack() const override { return true; }

private:
  // Whether two corners of P1 P2 P3 P4 lie more than one scene unit apart along either axis.
  bool TooLarge(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                std::int32_t y3, std::int32_t x4, std::int32_t y4) const;
};
