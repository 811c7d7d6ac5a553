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
#include <map>
#include <memory>
#include <mutex>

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

private:
  // Whether two corners of P1 P2 P3 P4 lie more than one scene unit apart along either axis.
  bool TooLarge(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::int32_t x3,
                std::int32_t y3, std::int32_t x4, std::int32_t y4) const;

  // A cell that reaches beyond the rows of the band it is drawn on is filled once on pixels of its
  // own, its bounding box on the frame, which the bands it reaches copy their rows from; it is kept
  // until all of its rows have been copied (or the painter goes).
  struct tOwnFill;
  std::shared_ptr<tOwnFill> OwnFill(const tCell& cell, const TPoint (&c)[4], const TColor (&colors)[4],
                                    std::int64_t top, std::int64_t bottom) const;
  void CopiedRows(const tCell& cell, std::int64_t rows) const;
  mutable std::mutex OwnFillsLock;
  mutable std::map<std::uint32_t, std::shared_ptr<tOwnFill>> OwnFills;  // by I · 65536 + J
};
