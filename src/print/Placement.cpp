#include "print/Placement.h"

#include "print/PictureArea.h"

#include <algorithm>
#include <array>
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

  // The candidates k with lo ≤ At(k) ≤ hi, as first .. last; empty when first > last.
  void Within(long double lo, long double hi, int& first, int& last) const {
    if (Step == 0) {
      first = 0;
      last = (Lo >= lo && Lo <= hi) ? 0 : -1;
      return;
    }
    first = int(std::clamp(std::ceil((lo - Lo) / Step), -1.0L, (long double)Count));
    last = int(std::clamp(std::floor((hi - Lo) / Step), -1.0L, (long double)Count));
    while (first < Count && (first < 0 || At(first) < lo)) ++first;
    while (first - 1 >= 0 && At(first - 1) >= lo) --first;
    while (last >= 0 && (last >= Count || At(last) > hi)) --last;
    while (last + 1 < Count && At(last + 1) <= hi) ++last;
    first = std::max(first, 0);
    last = std::min(last, Count - 1);
  }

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

// Calls f(box) for every box the picture may be painted in (tPictureArea's rule), on the paper.
template <class F>
void ForEachPaintedPaperBox(const tAnamorph& anamorph, F&& f) {
  ForEachPaintedBox(
      anamorph, 1.0L,
      [&anamorph](int i, int j, long double& u, long double& v) {
        u = anamorph.PaperU[i][j];
        v = anamorph.PaperV[i][j];
        return true;
      },
      [&f](long double u0, long double v0, long double u1, long double v1) {
        f(tBox{u0, u1, v0, v1});
      });
}

bool Meet(const tPaperBox& a, const tBox& b, long double gap) {
  return a.MinU <= b.MaxU + gap && b.MinU <= a.MaxU + gap && a.MinV <= b.MaxV + gap && b.MinV <= a.MaxV + gap;
}

// Whether the arrow standing at the footprint stays clear of the picture.
bool StandingArrowFree(const tAnamorph& anamorph, const tMarkRoom& marks) {
  if (marks.ArrowLines.empty()) return false;
  bool free = true;
  ForEachPaintedPaperBox(anamorph, [&](const tBox& b) {
    for (const tPaperBox& line : marks.ArrowLines)
      if (Meet(line, b, marks.ClearCm)) free = false;
  });
  return free;
}

// A box of the marks at a corner of the sheet: offset from the sheet's lower-left corner, size.
struct tCornerBox {
  long double U, V, Width, Height;
  bool Meets(const tCornerBox& o, long double gap) const {
    return U <= o.U + o.Width + gap && o.U <= U + Width + gap && V <= o.V + o.Height + gap &&
           o.V <= V + Height + gap;
  }
};

// The box of that size at the four corners (lower left, lower right, upper left, upper right),
// its lines ScaleBarInsetCm in from the sheet's edges.
std::array<tCornerBox, 4> CornerBoxes(const tSheetSize& size, long double width, long double height,
                                      long double half) {
  const long double left = ScaleBarInsetCm - half, right = size.WidthCm - ScaleBarInsetCm + half - width;
  const long double low = ScaleBarInsetCm - half, high = size.HeightCm - ScaleBarInsetCm + half - height;
  return {{{left, low, width, height},
           {right, low, width, height},
           {left, high, width, height},
           {right, high, width, height}}};
}

// A table of counts per corner, (columns + 1) entries a row, filled as differences: a rectangle
// of corners gets 1 added by four entries, and the running sums (the summed-area table) then give
// every corner's count.
template <class Count>
void AddToCorners(std::vector<Count>& table, std::size_t stride, int k0, int k1, int l0, int l1) {
  table[std::size_t(l0) * stride + k0] += 1;
  table[std::size_t(l0) * stride + k1 + 1] -= 1;
  table[std::size_t(l1 + 1) * stride + k0] -= 1;
  table[std::size_t(l1 + 1) * stride + k1 + 1] += 1;
}
// Turns the differences into counts; call once, after every AddToCorners.
template <class Count>
void SumCorners(std::vector<Count>& table, std::size_t stride, int columns, int rows) {
  for (int l = 0; l < rows; ++l)
    for (int k = 0; k < columns; ++k) {
      Count& n = table[std::size_t(l) * stride + k];
      if (k > 0) n += table[std::size_t(l) * stride + k - 1];
      if (l > 0) n += table[std::size_t(l - 1) * stride + k];
      if (k > 0 && l > 0) n -= table[std::size_t(l - 1) * stride + k - 1];
    }
}

// For every candidate corner, how many painted boxes meet a box at a corner of the sheet:
// counted like the cells, one rectangle of corners per painted box.
class tCornerTable {
public:
  tCornerTable(const tAxis& au, const tAxis& av, const tCornerBox& box, long double clear)
      : Au(au),
        Av(av),
        Box(box),
        Clear(clear),
        Stride(std::size_t(au.Count) + 1),
        Counts(Stride * (std::size_t(av.Count) + 1), 0) {}

  void Add(const tBox& b) {
    int k0, k1, l0, l1;
    Au.Within(b.MinU - Clear - Box.U - Box.Width, b.MaxU + Clear - Box.U, k0, k1);
    if (k0 > k1) return;
    Av.Within(b.MinV - Clear - Box.V - Box.Height, b.MaxV + Clear - Box.V, l0, l1);
    if (l0 > l1) return;
    AddToCorners(Counts, Stride, k0, k1, l0, l1);
  }
  // Turns the differences into counts; call once, after every Add.
  void Sum() { SumCorners(Counts, Stride, Au.Count, Av.Count); }
  bool Free(int k, int l) const { return Counts[std::size_t(l) * Stride + k] == 0; }
  const tCornerBox& Corner() const { return Box; }

private:
  const tAxis& Au;
  const tAxis& Av;
  tCornerBox Box;
  long double Clear;
  std::size_t Stride;
  std::vector<std::int64_t> Counts;
};

tPaperPoint CenterOnMedian(const tAnamorph& anamorph, const tSheetSize& size) {
  std::vector<long double> us, vs;
  ForEachCell(anamorph, [&](const tBox& b) {
    us.push_back((b.MinU + b.MaxU) / 2);
    vs.push_back((b.MinV + b.MaxV) / 2);
  });
  return {Median(us) - size.WidthCm / 2, Median(vs) - size.HeightCm / 2};
}

// What the sheet must hold around the mirror: the footprint's box, or with marks the outline's
// box and, when the arrow stands at the footprint, the arrow's lines too.
tPaperBox HeldBox(const tFootprint& f, const std::optional<tMarkRoom>& marks, bool standing) {
  const long double hw = f.HalfWidth(), hh = f.HalfHeight();
  tPaperBox hold{f.Center.U - hw, f.Center.U + hw, f.Center.V - hh, f.Center.V + hh};
  if (marks) {
    hold = marks->Footprint;
    if (standing)
      for (const tPaperBox& line : marks->ArrowLines)
        hold = {std::min(hold.MinU, line.MinU), std::max(hold.MaxU, line.MaxU),
                std::min(hold.MinV, line.MinV), std::max(hold.MaxV, line.MaxV)};
  }
  return hold;
}

// How many cells each corner's sheet holds whole, row by row with (au.Count + 1) entries a row.
// Each cell counts for the rectangle of corners that hold it (AddToCorners).
std::vector<std::int32_t> CellsHeldPerCorner(const tAnamorph& anamorph, const tAxis& au, const tAxis& av) {
  const std::size_t stride = std::size_t(au.Count) + 1;
  std::vector<std::int32_t> table(stride * (std::size_t(av.Count) + 1), 0);
  ForEachCell(anamorph, [&](const tBox& b) {
    int k0, k1, l0, l1;
    au.Holding(b.MinU, b.MaxU, k0, k1);
    if (k0 > k1) return;
    av.Holding(b.MinV, b.MaxV, l0, l1);
    if (l0 > l1) return;
    AddToCorners(table, stride, k0, k1, l0, l1);
  });
  SumCorners(table, stride, au.Count, av.Count);
  return table;
}

// Whether the marks find room on the sheet at a corner: the bar's box at one of the sheet's
// corners, and the arrow's at another when it does not stand at the footprint, each free of
// painted cells and clear of the outline and the cross. Always without marks.
class tMarkRoomAt {
public:
  tMarkRoomAt(const tAnamorph& anamorph, const tSheetSize& size, const tAxis& au, const tAxis& av,
              const std::optional<tMarkRoom>& marks, bool standing)
      : Au(au), Av(av), Marks(marks), ArrowNeeded(marks && !standing && marks->ArrowWidth > 0) {
    if (!marks) return;
    const auto onSheet = [&size](const tCornerBox& c) {
      return c.U >= 0 && c.V >= 0 && c.U + c.Width <= size.WidthCm && c.V + c.Height <= size.HeightCm;
    };
    for (const tCornerBox& c : CornerBoxes(size, marks->BarWidth, marks->BarHeight, marks->HalfLineCm))
      if (onSheet(c)) Bars.emplace_back(au, av, c, marks->ClearCm);
    if (ArrowNeeded)
      for (const tCornerBox& c : CornerBoxes(size, marks->ArrowWidth, marks->ArrowHeight, marks->HalfLineCm))
        if (onSheet(c)) Arrows.emplace_back(au, av, c, marks->ClearCm);
    if (!Bars.empty() || !Arrows.empty())
      ForEachPaintedPaperBox(anamorph, [&](const tBox& b) {
        for (tCornerTable& t : Bars) t.Add(b);
        for (tCornerTable& t : Arrows) t.Add(b);
      });
    for (tCornerTable& t : Bars) t.Sum();
    for (tCornerTable& t : Arrows) t.Sum();
  }

  bool operator()(int k, int l) const {
    if (!Marks) return true;
    for (const tCornerTable& bar : Bars) {
      if (!Fits(bar, k, l)) continue;
      if (!ArrowNeeded) return true;
      for (const tCornerTable& arrow : Arrows)
        if (!arrow.Corner().Meets(bar.Corner(), MarkGapCm) && Fits(arrow, k, l)) return true;
    }
    return false;
  }

private:
  bool Fits(const tCornerTable& t, int k, int l) const {
    if (!t.Free(k, l)) return false;
    // Clear of the outline and the cross.
    const tCornerBox& c = t.Corner();
    const tBox at{Au.At(k) + c.U, Au.At(k) + c.U + c.Width, Av.At(l) + c.V, Av.At(l) + c.V + c.Height};
    return !Meet(Marks->Footprint, at, MarkGapCm);
  }

  const tAxis& Au;
  const tAxis& Av;
  const std::optional<tMarkRoom>& Marks;
  bool ArrowNeeded;
  std::vector<tCornerTable> Bars, Arrows;
};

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
                       const std::optional<tFootprint>& footprint, const std::optional<tMarkRoom>& marks) {
  if (!footprint) return CenterOnMedian(anamorph, size);
  const tFootprint& f = *footprint;
  const bool standing = marks && StandingArrowFree(anamorph, *marks);
  const tPaperBox hold = HeldBox(f, marks, standing);
  const tAxis au = HoldingAxis(hold.MinU, hold.MaxU, f.Center.U, size.WidthCm);
  const tAxis av = HoldingAxis(hold.MinV, hold.MaxV, f.Center.V, size.HeightCm);
  const std::vector<std::int32_t> table = CellsHeldPerCorner(anamorph, au, av);
  const std::size_t stride = std::size_t(au.Count) + 1;
  const tMarkRoomAt room(anamorph, size, au, av, marks, standing);

  // The corner with room for the marks that holds the most cells, then the one nearest the
  // footprint's centre.
  bool bestRoom = false;
  std::int32_t best = -1;
  long double bestDistance = 0;
  tPaperPoint corner{au.At(0), av.At(0)};
  for (int l = 0; l < av.Count; ++l)
    for (int k = 0; k < au.Count; ++k) {
      const std::int32_t count = table[std::size_t(l) * stride + k];
      const long double du = au.At(k) + size.WidthCm / 2 - f.Center.U;
      const long double dv = av.At(l) + size.HeightCm / 2 - f.Center.V;
      const long double distance = du * du + dv * dv;
      // Only a sheet that would win on the cells needs its room judged.
      if (bestRoom && count < best) continue;
      const bool r = room(k, l);
      if (best < 0 || (r && !bestRoom) ||
          (r == bestRoom && (count > best || (count == best && distance < bestDistance)))) {
        bestRoom = r;
        best = count;
        bestDistance = distance;
        corner = {au.At(k), av.At(l)};
      }
    }
  return corner;
}
