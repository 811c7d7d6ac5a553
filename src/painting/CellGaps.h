#pragma once
// tCellGaps: finds the cells of the result lattice that span a break in the light paths.
//
// Where neighbouring light paths part inside the picture (the apex of a cone, the seam of a
// cylinder paper, the outline of a mirror seen against the paper) the corners of one cell land on
// both sides of the break, and its quadrilateral covers the gap between them. Such a cell is many
// times larger than the cells around it, while the cells of a smooth mapping, however large (a
// coarse picture), grow gradually: their area stays near the median of their neighbours'.
//
// So a cell is across a gap when all eight cells around it reached the paper and its area on the
// paper is more than AreaRatio times the median of theirs. At the edge of what reached the paper
// (the rim of a sphere, where the last cells stretch steeply before the rays miss it) a cell has
// missing neighbours, and nothing is judged there: it is drawn like any other cell.
#include "anamorphosis/Anamorphosis.h"
#include "platform/LargeBuffer.h"

#include <vector>

class tCellGaps {
public:
  // Each side of a cell may be four times that of a typical neighbour.
  static constexpr double AreaRatio = 16;

  // The cells of the anamorphosis' picture, from its (computed) lattices.
  explicit tCellGaps(const tAnamorph& anamorph);
  // The same for the cells of columns firstColumn .. endColumn − 1 only (a thread's share).
  tCellGaps(const tAnamorph& anamorph, int firstColumn, int endColumn);

  // Whether cell (i, j), whose corners all reached the paper, spans a gap; 0 ≤ j < H and i one of
  // the columns asked for (0 ≤ i < W).
  bool AcrossGap(int i, int j) const;

private:
  // The area on the paper of cell (i, j), in square scene units; below 0 when a corner missed.
  double Area(int i, int j) const { return Areas[std::size_t(i - From) * Height + j]; }

  int Width;
  int Height;
  int From;  // the columns whose areas are kept: those asked for and their neighbours
  int To;
  std::vector<double, tLargeAllocator<double>> Areas;
};
