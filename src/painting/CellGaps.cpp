#include "painting/CellGaps.h"

#include <algorithm>
#include <cmath>

tCellGaps::tCellGaps(const tAnamorph& anamorph) : tCellGaps(anamorph, 0, anamorph.Picture.Width()) {}

tCellGaps::tCellGaps(const tAnamorph& anamorph, int firstColumn, int endColumn)
    : Width(anamorph.Picture.Width()),
      Height(anamorph.Picture.Height()),
      From(std::max(0, firstColumn - 1)),
      To(std::min(Width, endColumn + 1)),
      Areas(std::size_t(std::max(0, To - From)) * Height, -1.0) {
  const auto& hit = anamorph.PaperHit;
  const auto& u = anamorph.PaperU;
  const auto& v = anamorph.PaperV;
  for (int i = From; i < To; ++i)
    for (int j = 0; j < Height; ++j) {
      if (!(hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1])) continue;
      // The shoelace formula over the corners in the order the painter draws them.
      const int ci[4] = {i, i, i + 1, i + 1};
      const int cj[4] = {j, j + 1, j + 1, j};
      long double twice = 0;
      for (int k = 0; k < 4; ++k) {
        const int n = (k + 1) % 4;
        twice +=
            (long double)u[ci[k]][cj[k]] * v[ci[n]][cj[n]] - (long double)u[ci[n]][cj[n]] * v[ci[k]][cj[k]];
      }
      Areas[std::size_t(i - From) * Height + j] = double(std::fabs(twice) / 2);
    }
}

bool tCellGaps::AcrossGap(int i, int j) const {
  if (i == 0 || j == 0 || i + 1 == Width || j + 1 == Height) return false;
  double around[8];
  int n = 0;
  double least = 0;
  for (int di = -1; di <= 1; ++di)
    for (int dj = -1; dj <= 1; ++dj) {
      if (di == 0 && dj == 0) continue;
      const double a = Area(i + di, j + dj);
      if (a < 0) return false;
      least = n == 0 ? a : std::min(least, a);
      around[n++] = a;
    }
  // The median is at least the least area: a cell within AreaRatio of that is within it of the
  // median, and the usual cell needs no sorting.
  const double area = Area(i, j);
  if (area <= AreaRatio * least) return false;
  std::nth_element(around, around + 4, around + 8);
  return area > AreaRatio * around[4];
}
