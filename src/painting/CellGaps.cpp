#include "painting/CellGaps.h"

#include <algorithm>
#include <cmath>

tCellGaps::tCellGaps(const tAnamorph& anamorph)
    : Width(anamorph.Picture.Width()),
      Height(anamorph.Picture.Height()),
      Areas(std::size_t(Width) * Height, -1.0) {
  const auto& hit = anamorph.PaperHit;
  const auto& u = anamorph.PaperU;
  const auto& v = anamorph.PaperV;
  for (int i = 0; i < Width; ++i)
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
      Areas[std::size_t(i) * Height + j] = double(std::fabs(twice) / 2);
    }
}

bool tCellGaps::AcrossGap(int i, int j) const {
  if (i == 0 || j == 0 || i + 1 == Width || j + 1 == Height) return false;
  double around[8];
  int n = 0;
  for (int di = -1; di <= 1; ++di)
    for (int dj = -1; dj <= 1; ++dj) {
      if (di == 0 && dj == 0) continue;
      const double a = Area(i + di, j + dj);
      if (a < 0) return false;
      around[n++] = a;
    }
  std::nth_element(around, around + 4, around + 8);
  return Area(i, j) > AreaRatio * around[4];
}
