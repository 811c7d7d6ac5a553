/*
 * Marks the blocks of a frame that a painter's boxes reach and answers whether a given box avoids
 * them. The constructor does all the work: boxes go into a difference table, running sums turn it
 * into a count per block, and those counts become the summed-area table Taken. Free then needs
 * only four reads of Taken and changes nothing.
 */
#include "print/PictureArea.h"

#include "painting/Painter.h"

#include <algorithm>
#include <cmath>

std::int32_t AreaBlockPixels(std::int64_t width, std::int64_t height, long double scale) {
  long double block = std::max(1.0L, std::ceil(AreaBlockCm * scale));
  // So many blocks that the table would outgrow MaxAreaBlocks: larger ones.
  const long double least = std::ceil(std::sqrt((long double)width * (long double)height / MaxAreaBlocks));
  // At scale 118.11 the wanted side is 11.8, so 12 pixels, but a frame of 20000 × 20000 needs
  // sqrt(4e8 / 2^21) = 13.8, so 14 wins.
  block = std::max(block, least);
  // Compared before the cast, because converting a value too large for the integer is undefined.
  return block < 2147483647.0L ? std::int32_t(block) : 2147483647;
}

tPictureArea::tPictureArea(const tPainter& painter) {
  const tPixelFrame& frame = painter.Frame();
  const tAnamorph& ana = painter.Source;
  // Leaves Taken empty, which Free reads as nothing taken.
  if (frame.Width <= 0 || frame.Height <= 0) return;
  Block = AreaBlockPixels(frame.Width, frame.Height, (long double)frame.Scale);
  Columns = (frame.Width + Block - 1) / Block;
  Rows = (frame.Height + Block - 1) / Block;
  // The extra column and row take the entries just past a box that ends in the last block, so take
  // needs no bounds test for them.
  const std::int64_t stride = Columns + 1;
  // Each box adds 1 to its blocks through four entries of a difference table.
  std::vector<std::int64_t> count(std::size_t(stride * (Rows + 1)), 0);
  const auto take = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    // Boxes wholly off the frame must go before the clamping, which would otherwise pull them onto
    // edge blocks or reverse their ends.
    if (x1 < 0 || y1 < 0 || x0 >= frame.Width || y0 >= frame.Height) return;
    const std::int64_t c0 = std::max<std::int64_t>(x0, 0) / Block;
    const std::int64_t c1 = std::min<std::int64_t>(x1, frame.Width - 1) / Block;
    const std::int64_t r0 = std::max<std::int64_t>(y0, 0) / Block;
    const std::int64_t r1 = std::min<std::int64_t>(y1, frame.Height - 1) / Block;
    // A box over blocks 1 to 2 of row 0 adds 1 at column 1 and takes it back at column 3, then
    // does the reverse in row 1, so the sums are 1 inside it and 0 elsewhere.
    count[std::size_t(r0 * stride + c0)] += 1;
    count[std::size_t(r0 * stride + c1 + 1)] -= 1;
    count[std::size_t((r1 + 1) * stride + c0)] -= 1;
    count[std::size_t((r1 + 1) * stride + c1 + 1)] += 1;
  };

  ForEachPaintedBox(
      ana, (long double)frame.Scale,
      [&painter](int i, int j, long double& x, long double& y) {
        TPoint p;
        if (!painter.CornerPixel(i, j, p)) return false;
        x = p.x;
        y = p.y;
        return true;
      },
      [&take](long double x0, long double y0, long double x1, long double y1) {
        take(std::int64_t(x0), std::int64_t(y0), std::int64_t(x1), std::int64_t(y1));
      });

  // The running sums give each block's count; then the taken blocks are summed the same way,
  // shifted by one so that row 0 and column 0 of the table are 0.
  Taken.assign(std::size_t(stride * (Rows + 1)), 0);
  for (std::int64_t r = 0; r < Rows; ++r)
    for (std::int64_t c = 0; c < Columns; ++c) {
      // Summed in place: going row by row from the left, the neighbours left and above already
      // hold final counts.
      std::int64_t& n = count[std::size_t(r * stride + c)];
      if (c > 0) n += count[std::size_t(r * stride + c - 1)];
      if (r > 0) n += count[std::size_t((r - 1) * stride + c)];
      if (c > 0 && r > 0) n -= count[std::size_t((r - 1) * stride + c - 1)];
      // A block counts once however many boxes cover it.
      Taken[std::size_t((r + 1) * stride + c + 1)] =
          (n > 0 ? 1 : 0) + Taken[std::size_t(r * stride + c + 1)] +
          Taken[std::size_t((r + 1) * stride + c)] - Taken[std::size_t(r * stride + c)];
    }
}

bool tPictureArea::Free(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
  if (Taken.empty()) return true;
  const std::int64_t width = Columns * Block, height = Rows * Block;
  x0 = std::max<std::int64_t>(x0, 0);
  y0 = std::max<std::int64_t>(y0, 0);
  x1 = std::min<std::int64_t>(x1, width - 1);
  y1 = std::min<std::int64_t>(y1, height - 1);
  // Must come before the indices are formed: a box beyond the last block would read past the
  // table.
  if (x0 > x1 || y0 > y1) return true;
  const std::int64_t stride = Columns + 1;
  // c1 and r1 are one past the last block: with 12-pixel blocks, x from 10 to 25 touches blocks 0
  // to 2, so c0 = 0 and c1 = 3.
  const std::int64_t c0 = x0 / Block, c1 = x1 / Block + 1, r0 = y0 / Block, r1 = y1 / Block + 1;
  // The sum up to the far corner, less the parts above and to the left, plus their common corner,
  // which was subtracted twice.
  const std::int64_t taken = Taken[std::size_t(r1 * stride + c1)] - Taken[std::size_t(r0 * stride + c1)] -
                             Taken[std::size_t(r1 * stride + c0)] + Taken[std::size_t(r0 * stride + c0)];
  return taken == 0;
}
