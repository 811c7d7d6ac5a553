#include "painting/Placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A cell's bounding box on the paper.
struct tBox {
  long double MinU, MaxU, MinV, MaxV;
};

// Calls f(box) for every cell whose four corners reached the paper.
template <class F>
void ForEachCell(const tAnamorph& anamorph, F&& f) {
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  const auto& hit = anamorph.PaperHit;
  const auto& u = anamorph.PaperU;
  const auto& v = anamorph.PaperV;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) {
      if (!(hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1])) continue;
      const long double us[4] = {u[i][j], u[i + 1][j], u[i][j + 1], u[i + 1][j + 1]};
      const long double vs[4] = {v[i][j], v[i + 1][j], v[i][j + 1], v[i + 1][j + 1]};
      const auto [u0, u1] = std::minmax_element(us, us + 4);
      const auto [v0, v1] = std::minmax_element(vs, vs + 4);
      f(tBox{*u0, *u1, *v0, *v1});
    }
}

// The candidate positions of the sheet's lower edge along one axis: Lo + k·Step, k = 0 .. Count − 1,
// from one end of the range to the other in steps of at most PlacementStepCm.
struct tAxis {
  long double Lo = 0;
  long double Step = 0;
  int Count = 1;
  long double Side = 0;  // the sheet's side along this axis

  tAxis(long double lo, long double hi, long double side) : Lo(lo), Side(side) {
    const int steps = int(std::ceil((hi - lo) / PlacementStepCm - 1e-9L));
    if (steps > 0) {
      Count = steps + 1;
      Step = (hi - lo) / steps;
    }
  }
  long double At(int k) const { return Lo + k * Step; }

  // The candidates k whose sheet holds [lo, hi] along this axis (At(k) ≤ lo and At(k) + Side ≥
  // hi), as first .. last; empty when first > last. Tested with At itself, so the count agrees
  // with SheetCoverage's test at the chosen corner.
  void Holding(long double lo, long double hi, int& first, int& last) const {
    const auto fitsLo = [&](int k) { return At(k) <= lo; };
    const auto fitsHi = [&](int k) { return At(k) + Side >= hi; };
    const auto guess = [&](long double x) {
      if (Step == 0) return 0.0L;
      return std::clamp((x - Lo) / Step, -1.0L, (long double)Count);
    };
    last = int(std::floor(guess(lo)));
    while (last + 1 < Count && fitsLo(last + 1)) ++last;
    while (last >= 0 && (last >= Count || !fitsLo(last))) --last;
    first = int(std::ceil(guess(hi - Side)));
    while (first - 1 >= 0 && fitsHi(first - 1)) --first;
    while (first < Count && (first < 0 || !fitsHi(first))) ++first;
  }
};

// The range of lower edges that hold lo .. hi along one axis: all of it, or only the footprint's
// centre when it is larger than the sheet.
tAxis HoldingAxis(long double lo, long double hi, long double center, long double side) {
  if (hi - lo <= side) return tAxis(hi - side, lo, side);
  return tAxis(center - side, center, side);
}

long double Median(std::vector<long double>& xs) {
  if (xs.empty()) return 0;
  const std::size_t mid = xs.size() / 2;
  std::nth_element(xs.begin(), xs.begin() + mid, xs.end());
  if (xs.size() % 2) return xs[mid];
  const long double upper = xs[mid];
  return (*std::max_element(xs.begin(), xs.begin() + mid) + upper) / 2;
}

tPaperPoint CenterOnMedian(const tAnamorph& anamorph, const tSheetSize& size) {
  std::vector<long double> us, vs;
  ForEachCell(anamorph, [&](const tBox& b) {
    us.push_back((b.MinU + b.MaxU) / 2);
    vs.push_back((b.MinV + b.MaxV) / 2);
  });
  return {Median(us) - size.WidthCm / 2, Median(vs) - size.HeightCm / 2};
}

}  // namespace

double SheetCoverage(const tAnamorph& anamorph, const tSheet& sheet) {
  const std::int64_t all = std::int64_t(anamorph.Picture.Width()) * anamorph.Picture.Height();
  if (all == 0) return 0;
  std::int64_t on = 0;
  ForEachCell(anamorph, [&](const tBox& b) {
    if (sheet.Origin.U <= b.MinU && sheet.Origin.U + sheet.Size.WidthCm >= b.MaxU &&
        sheet.Origin.V <= b.MinV && sheet.Origin.V + sheet.Size.HeightCm >= b.MaxV)
      ++on;
  });
  return double(on) / double(all);
}

tPaperPoint PlaceSheet(const tAnamorph& anamorph, const tSheetSize& size,
                       const std::optional<tFootprint>& footprint, const std::optional<tPaperBox>& marks) {
  if (!footprint) return CenterOnMedian(anamorph, size);
  const tFootprint& f = *footprint;
  const long double hw = f.HalfWidth(), hh = f.HalfHeight();
  const tPaperBox hold =
      marks ? *marks : tPaperBox{f.Center.U - hw, f.Center.U + hw, f.Center.V - hh, f.Center.V + hh};
  const tAxis au = HoldingAxis(hold.MinU, hold.MaxU, f.Center.U, size.WidthCm);
  const tAxis av = HoldingAxis(hold.MinV, hold.MaxV, f.Center.V, size.HeightCm);

  // Each cell adds 1 to the rectangle of corners that hold it: four entries of a difference table,
  // whose running sums (the summed-area table) give every corner's count.
  const std::size_t stride = std::size_t(au.Count) + 1;
  std::vector<std::int32_t> table(stride * (std::size_t(av.Count) + 1), 0);
  ForEachCell(anamorph, [&](const tBox& b) {
    int k0, k1, l0, l1;
    au.Holding(b.MinU, b.MaxU, k0, k1);
    if (k0 > k1) return;
    av.Holding(b.MinV, b.MaxV, l0, l1);
    if (l0 > l1) return;
    table[std::size_t(l0) * stride + k0] += 1;
    table[std::size_t(l0) * stride + k1 + 1] -= 1;
    table[std::size_t(l1 + 1) * stride + k0] -= 1;
    table[std::size_t(l1 + 1) * stride + k1 + 1] += 1;
  });

  std::int32_t best = -1;
  long double bestDistance = 0;
  tPaperPoint corner{au.At(0), av.At(0)};
  for (int l = 0; l < av.Count; ++l)
    for (int k = 0; k < au.Count; ++k) {
      std::int32_t& count = table[std::size_t(l) * stride + k];
      if (k > 0) count += table[std::size_t(l) * stride + k - 1];
      if (l > 0) count += table[std::size_t(l - 1) * stride + k];
      if (k > 0 && l > 0) count -= table[std::size_t(l - 1) * stride + k - 1];
      const long double du = au.At(k) + size.WidthCm / 2 - f.Center.U;
      const long double dv = av.At(l) + size.HeightCm / 2 - f.Center.V;
      const long double distance = du * du + dv * dv;
      if (count > best || (count == best && distance < bestDistance)) {
        best = count;
        bestDistance = distance;
        corner = {au.At(k), av.At(l)};
      }
    }
  return corner;
}
