#include "painting/CellGaps.h"

#include <algorithm>
#include <cmath>

tCellGaps::tCellGaps(const tAnamorph& anamorph)
    : Width(anamorph.Picture.Width()), Height(anamorph.Picture.Height()),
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
        twice += (long double)u[ci[k]][cj[k]] * v[ci[n]][cj[n]] - (long double)u[ci[n]][cj[n]] * v[ci[k]][cj[k]];
      }
      Areas[std::size_t(i) * Height + j] = double(std::fabs(twice) / 2);
    }
}

bool tCellGaps::AcrossGap(int i, int j) const {
  double around[8];
  int n = 0;
  for (int di = -1; di <= 1; ++di)
    for (int dj = -1; dj <= 1; ++dj) {
      const int ni = i + di, nj = j + dj;
      if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= Width || nj >= Height) continue;
      const double a = Area(ni, nj);
      if (a >= 0) around[n++] = a;
    }
  if (n == 0) return false;
  std::nth_element(around, around + n / 2, around + n);
  return Area(i, j) > AreaRatio * around[n / 2];
}
