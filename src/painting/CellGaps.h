#pragma once
// tCellGaps: finds the cells of the result lattice that span a break in the light paths.
//
// Where neighbouring light paths part (the outline of a mirror, the apex of a cone, the seam of a
// cylinder paper) the corners of one cell land on both sides of the break, and its quadrilateral
// covers the gap between them. Such a cell is many times larger than the cells around it, while
// the cells of a smooth mapping, however large (a coarse picture, a far rim), grow gradually from
// one to the next. So a cell is across a gap when its area on the paper is more than AreaRatio
// times the median area of its neighbour cells (the up to eight around it whose corners all
// reached the paper). A cell without such neighbours is never across a gap.
#include "anamorphosis/Anamorphosis.h"

#include <vector>

class tCellGaps {
public:
  // Each side of a cell may grow fourfold against the cells around it.
  static constexpr double AreaRatio = 16;

  // The cells of the anamorphosis' picture, from its (computed) lattices.
  explicit tCellGaps(const tAnamorph& anamorph);

  // Whether cell (i, j), whose corners all reached the paper, spans a gap; 0 ≤ i < W, 0 ≤ j < H.
  bool AcrossGap(int i, int j) const;

  // The area on the paper of cell (i, j), in square scene units; below 0 when a corner missed it.
  double Area(int i, int j) const { return Areas[std::size_t(i) * Height + j]; }

private:
  int Width;
  int Height;
  std::vector<double> Areas;
};
