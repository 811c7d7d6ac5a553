#pragma once
// tPictureArea: where on a drawing's frame a painter may paint the picture, so that marks can be
// laid where it is not.
//
// A painter paints only within these pixel boxes, whatever the painter:
//  - the pixel of every lattice point (i, j), i < W and j < H, that reached the paper ("Punkt");
//  - the box of the four corner pixels of every cell whose corners all reached the paper, unless
//    the cell spans a gap in the light paths (tCellGaps) and two of its corners lie more than one
//    scene unit apart along an axis: "Rechteck" leaves out every cell across a gap, "Plasma"
//    every cell that large (it keeps only the corners), so none fills such a cell.
// Corners are rounded as the painters round them (tPainter::CornerPixel).
//
// The frame is cut into square blocks of BlockPixels() pixels: AreaBlockCm, or larger where the
// frame would need more than MaxAreaBlocks blocks. A block is taken when one of the boxes reaches
// into it, so a box that Free() passes lies at least the gap to the next block away from the
// picture. One summed-area table over the blocks answers Free in constant time.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "painting/CellGaps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class tPainter;

constexpr long double AreaBlockCm = 0.1L;
constexpr std::int64_t MaxAreaBlocks = std::int64_t(1) << 21;

// The side of a block, in pixels, on a frame of that size and scale.
std::int32_t AreaBlockPixels(std::int64_t width, std::int64_t height, long double scale);

class tPictureArea {
public:
  // No picture: every box is free.
  tPictureArea() = default;
  // The picture the painter paints, on its frame.
  explicit tPictureArea(const tPainter& painter);

  // Whether no block taken by the picture meets the pixel box x0 .. x1, y0 .. y1 (edges
  // included); the part of the box off the frame is free.
  bool Free(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;
  std::int32_t BlockPixels() const { return Block; }

private:
  std::int64_t Columns = 0;  // blocks across and down
  std::int64_t Rows = 0;
  std::int32_t Block = 1;
  // Taken blocks above and left of block (c, r) at index r·(Columns + 1) + c; empty: nothing taken.
  std::vector<std::int32_t> Taken;
};

// Calls box(x0, y0, x1, y1) for every point and every cell box of the rule above, in positions
// where corner(i, j, x, y) puts lattice point (i, j) (false: it has none) and unit is one scene
// unit: pixels for the painters, cm on the paper.
template <class Corner, class Box>
void ForEachPaintedBox(const tAnamorph& ana, long double unit, Corner&& corner, Box&& box) {
  constexpr int gapColumns = 64;  // columns whose gaps are judged at a time, to keep little memory
  const int w = ana.Picture.Width(), h = ana.Picture.Height();
  for (int from = 0; from < w; from += gapColumns) {
    const int to = std::min(w, from + gapColumns);
    const tCellGaps gaps(ana, from, to);
    for (int i = from; i < to; ++i)
      for (int j = 0; j < h; ++j) {
        long double x[4], y[4];
        if (!ana.PaperHit[i][j] || !corner(i, j, x[0], y[0])) continue;
        box(x[0], y[0], x[0], y[0]);
        if (!(ana.PaperHit[i + 1][j] && ana.PaperHit[i][j + 1] && ana.PaperHit[i + 1][j + 1] &&
              corner(i + 1, j, x[1], y[1]) && corner(i, j + 1, x[2], y[2]) &&
              corner(i + 1, j + 1, x[3], y[3])))
          continue;
        const auto [x0, x1] = std::minmax_element(x, x + 4);
        const auto [y0, y1] = std::minmax_element(y, y + 4);
        if (gaps.AcrossGap(i, j) && (*x1 - *x0 > unit || *y1 - *y0 > unit)) continue;
        box(*x0, *y0, *x1, *y1);
      }
  }
}
