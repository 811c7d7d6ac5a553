#include "objects/MeshHierarchy.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

constexpr std::uint32_t LeafSize = 4;
constexpr int SplitBins = 16;
// The search's stack holds 128 nodes: 64 levels split by area, then halvings (at most 23 more for
// 5,000,000 triangles).
constexpr int MaxSahDepth = 64;

tTriple<double> Narrow(const tPoint3& p) { return {double(p[0]), double(p[1]), double(p[2])}; }

// The binary tree is built first, then gathered into nodes of four.
struct tBinaryNode {
  tMeshBox Box;
  std::uint32_t Index;  // inner: the second child (the first follows the node); leaf: first triangle
  std::uint32_t Count;  // 0 for an inner node
};

// The triangles whose centres lie in the bins up to Bin along Axis go to the first side.
struct tSplit {
  int Axis = -1;
  int Bin = 0;
  double Cost = INFINITY;
};

// The binary tree over the triangles: each node split by the surface area heuristic over
// SplitBins bins of the triangles' centres, below MaxSahDepth levels halved at the median.
class tBinaryBuild {
public:
  tBinaryBuild(const std::vector<tPoint3>& points, const std::vector<tMeshTriangle>& triangles);

  std::vector<tBinaryNode> Nodes;    // the root first
  std::vector<std::uint32_t> Order;  // the triangles in the order the leaves hold them

private:
  tMeshBox TriangleBox(std::uint32_t t) const;
  void Node(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int depth);
  std::uint32_t Divide(std::uint32_t begin, std::uint32_t end, const tMeshBox& centres, int depth);
  void ConsiderAxis(int axis, std::uint32_t begin, std::uint32_t end, const tMeshBox& centres,
                    tSplit& best) const;
  int BinOf(std::uint32_t t, int axis, const tMeshBox& centres) const;

  const std::vector<tMeshTriangle>& Triangles;
  std::vector<tTriple<double>> Points;  // in double, as the boxes hold them
  std::vector<tTriple<double>> Centres;
};

tBinaryBuild::tBinaryBuild(const std::vector<tPoint3>& points, const std::vector<tMeshTriangle>& triangles)
    : Triangles(triangles), Centres(triangles.size()) {
  const auto n = std::uint32_t(triangles.size());
  for (std::uint32_t t = 0; t < n; ++t)
    for (int i = 0; i < 3; ++i) {
      const auto& p = Triangles[t].P;
      Centres[t][i] = double((points[p[0]][i] + points[p[1]][i] + points[p[2]][i]) / 3);
    }
  Points.reserve(points.size());
  for (const tPoint3& p : points) Points.push_back(Narrow(p));
  Order.resize(n);
  for (std::uint32_t t = 0; t < n; ++t) Order[t] = t;
  if (n == 0) return;
  Nodes.reserve(2 * n / LeafSize + 2);
  Nodes.push_back({});
  Node(0, 0, n, 0);
}

inline tMeshBox tBinaryBuild::TriangleBox(std::uint32_t t) const {
  tMeshBox box;
  for (std::uint32_t p : Triangles[t].P) box.Grow(Points[p]);
  return box;
}

void tBinaryBuild::Node(std::uint32_t node, std::uint32_t begin, std::uint32_t end, int depth) {
  tMeshBox box, centres;
  for (std::uint32_t k = begin; k < end; ++k) {
    box.Join(TriangleBox(Order[k]));
    centres.Grow(Centres[Order[k]]);
  }
  Nodes[node].Box = box;
  if (end - begin <= LeafSize) {
    Nodes[node].Index = begin;
    Nodes[node].Count = end - begin;
    return;
  }
  const std::uint32_t mid = Divide(begin, end, centres, depth);
  const auto first = std::uint32_t(Nodes.size());
  Nodes.push_back({});
  Node(first, begin, mid, depth + 1);
  const auto second = std::uint32_t(Nodes.size());
  Nodes.push_back({});
  Node(second, mid, end, depth + 1);
  Nodes[node].Index = second;
  Nodes[node].Count = 0;
}

// Orders the triangles from begin to end into the two sides and returns where the second begins.
std::uint32_t tBinaryBuild::Divide(std::uint32_t begin, std::uint32_t end, const tMeshBox& centres,
                                   int depth) {
  // Below MaxSahDepth levels (or with every centre in one point) the triangles are halved at the
  // median of the longest side instead, so no branch grows deeper than the search's stack.
  tSplit best;
  if (depth < MaxSahDepth)
    for (int axis = 0; axis < 3; ++axis) ConsiderAxis(axis, begin, end, centres, best);
  if (best.Axis >= 0) {
    const auto first = std::partition(Order.begin() + begin, Order.begin() + end, [&](std::uint32_t t) {
      return BinOf(t, best.Axis, centres) <= best.Bin;
    });
    return std::uint32_t(first - Order.begin());
  }
  const std::uint32_t mid = begin + (end - begin) / 2;
  const int axis = centres.LongestAxis();
  std::nth_element(Order.begin() + begin, Order.begin() + mid, Order.begin() + end,
                   [&](std::uint32_t a, std::uint32_t b) {
                     const double ca = Centres[a][axis], cb = Centres[b][axis];
                     return ca != cb ? ca < cb : a < b;
                   });
  return mid;
}

// The split along axis that gives the least sum of (box area × triangles) of the two sides, where
// it is cheaper than best and leaves neither side empty.
void tBinaryBuild::ConsiderAxis(int axis, std::uint32_t begin, std::uint32_t end, const tMeshBox& centres,
                                tSplit& best) const {
  if (!(centres.Hi[axis] > centres.Lo[axis])) return;
  tMeshBox bins[SplitBins];
  std::uint32_t counts[SplitBins] = {};
  for (std::uint32_t k = begin; k < end; ++k) {
    const int b = BinOf(Order[k], axis, centres);
    ++counts[b];
    bins[b].Join(TriangleBox(Order[k]));
  }
  double secondCost[SplitBins];
  tMeshBox second;
  std::uint32_t secondCount = 0;
  for (int k = SplitBins - 1; k > 0; --k) {
    second.Join(bins[k]);
    secondCount += counts[k];
    secondCost[k] = second.Area() * secondCount;
  }
  tMeshBox first;
  std::uint32_t firstCount = 0;
  for (int k = 0; k + 1 < SplitBins; ++k) {
    first.Join(bins[k]);
    firstCount += counts[k];
    const double cost = first.Area() * firstCount + secondCost[k + 1];
    if (firstCount > 0 && firstCount < end - begin && cost < best.Cost) best = {axis, k, cost};
  }
}

int tBinaryBuild::BinOf(std::uint32_t t, int axis, const tMeshBox& centres) const {
  const double extent = centres.Hi[axis] - centres.Lo[axis];
  const int b = int((Centres[t][axis] - centres.Lo[axis]) / extent * SplitBins);
  return std::clamp(b, 0, SplitBins - 1);
}

// The binary node's two children, then, while fewer than four, the inner child of the largest box
// replaced by its two: the tree is as good as the binary one with a quarter of the levels. Returns
// how many lanes are used.
int LanesOf(const std::vector<tBinaryNode>& nodes, std::uint32_t node, std::uint32_t (&lanes)[4]) {
  if (nodes[node].Count > 0) {
    lanes[0] = node;  // a root that is a leaf
    return 1;
  }
  int used = 0;
  lanes[used++] = node + 1;
  lanes[used++] = nodes[node].Index;
  while (used < 4) {
    int widest = -1;
    for (int k = 0; k < used; ++k)
      if (nodes[lanes[k]].Count == 0 &&
          (widest < 0 || nodes[lanes[k]].Box.Area() > nodes[lanes[widest]].Box.Area()))
        widest = k;
    if (widest < 0) break;
    const std::uint32_t opened = lanes[widest];
    lanes[widest] = opened + 1;
    lanes[used++] = nodes[opened].Index;
  }
  return used;
}

// The node of four made from the binary node, and below it the nodes of its lanes; returns its index.
std::uint32_t Gather(const std::vector<tBinaryNode>& nodes, std::uint32_t node,
                     std::vector<tMeshNode4>& out) {
  std::uint32_t lanes[4];
  const int used = LanesOf(nodes, node, lanes);
  const auto index = std::uint32_t(out.size());
  out.push_back({});
  tMeshNode4 wide{};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 3; ++i) {
      wide.Lo[i][k] = INFINITY;
      wide.Hi[i][k] = -INFINITY;
    }
  for (int k = 0; k < used; ++k) {
    const tBinaryNode& b = nodes[lanes[k]];
    for (int i = 0; i < 3; ++i) {
      wide.Lo[i][k] = b.Box.FloatLo(i);
      wide.Hi[i][k] = b.Box.FloatHi(i);
    }
    wide.Lanes |= 1u << k;
    wide.Child[k] = b.Count > 0 ? b.Index : Gather(nodes, lanes[k], out);
    wide.Count[k] = b.Count;
  }
  out[index] = wide;
  return index;
}

}  // namespace

tMeshHierarchy::tMeshHierarchy(const std::vector<tPoint3>& points,
                               const std::vector<tMeshTriangle>& triangles) {
  for (const tPoint3& p : points) Bounds.Grow(Narrow(p));
  if (triangles.empty()) return;
  for (int i = 0; i < 3; ++i) Reach = std::max({Reach, std::fabs(Bounds.Lo[i]), std::fabs(Bounds.Hi[i])});
  const tBinaryBuild binary(points, triangles);
  Nodes.reserve(binary.Nodes.size() / 2 + 1);
  Gather(binary.Nodes, 0, Nodes);
  Triangles.reserve(triangles.size());
  for (std::uint32_t t : binary.Order) {
    const auto& p = triangles[t].P;
    Triangles.push_back({EdgesOf(Narrow(points[p[0]]), Narrow(points[p[1]]), Narrow(points[p[2]])), t});
  }
}

namespace {

// Four floats side by side, with the few steps the box test needs: vector instructions where the
// processor has them, a loop otherwise, the same results either way.
#if defined(__SSE2__)
struct tLanes {
  __m128 V;
  static tLanes Load(const float* p) { return {_mm_load_ps(p)}; }
  static tLanes All(float x) { return {_mm_set1_ps(x)}; }
  friend tLanes operator-(tLanes a, tLanes b) { return {_mm_sub_ps(a.V, b.V)}; }
  friend tLanes operator*(tLanes a, tLanes b) { return {_mm_mul_ps(a.V, b.V)}; }
  friend tLanes Max(tLanes a, tLanes b) { return {_mm_max_ps(a.V, b.V)}; }
  friend tLanes Min(tLanes a, tLanes b) { return {_mm_min_ps(a.V, b.V)}; }
  // Bit k: lane k of a is at most lane k of b.
  friend unsigned AtMost(tLanes a, tLanes b) { return unsigned(_mm_movemask_ps(_mm_cmple_ps(a.V, b.V))); }
  void Store(float* p) const { _mm_storeu_ps(p, V); }
};
#else
struct tLanes {
  float V[4];
  static tLanes Load(const float* p) { return {{p[0], p[1], p[2], p[3]}}; }
  static tLanes All(float x) { return {{x, x, x, x}}; }
  template <class F>
  static tLanes Each(tLanes a, tLanes b, F f) {
    return {{f(a.V[0], b.V[0]), f(a.V[1], b.V[1]), f(a.V[2], b.V[2]), f(a.V[3], b.V[3])}};
  }
  friend tLanes operator-(tLanes a, tLanes b) {
    return Each(a, b, [](float x, float y) { return x - y; });
  }
  friend tLanes operator*(tLanes a, tLanes b) {
    return Each(a, b, [](float x, float y) { return x * y; });
  }
  friend tLanes Max(tLanes a, tLanes b) {
    return Each(a, b, [](float x, float y) { return x > y ? x : y; });
  }
  friend tLanes Min(tLanes a, tLanes b) {
    return Each(a, b, [](float x, float y) { return x < y ? x : y; });
  }
  friend unsigned AtMost(tLanes a, tLanes b) {
    unsigned bits = 0;
    for (int k = 0; k < 4; ++k) bits |= unsigned(a.V[k] <= b.V[k]) << k;
    return bits;
  }
  void Store(float* p) const { std::copy(V, V + 4, p); }
};
#endif

// A float a little above x (at least one step of its precision): where a box may still be
// entered at the distance x.
float Above(float x) { return x + std::fabs(x) * 0x1p-20f + 1e-30f; }

// The search's stack: a node pops one entry and pushes at most four, and no branch of the tree
// is deeper than 64 levels split by area and 23 halvings.
constexpr int StackSize = 3 * (MaxSahDepth + 24) + 4;

// Barycentric slack of the search (see MeetTriangle).
constexpr double Slack = 1e-9;

// A node or a run of triangles to visit, with the distance at which the ray enters its box.
struct tPending {
  std::uint32_t Child;
  std::uint32_t Count;
  float Enter;
};

}  // namespace

struct tMeshHierarchy::tSearch {
  tSearch(const tMeshHierarchy& h, const tPoint3& origin, const tPoint3& dir, std::uint32_t skip)
      : H(h), Skip(skip), O(Narrow(origin)), D(Narrow(dir)) {}
  std::uint32_t Run(long double minDistance);
  bool EnterBounds();
  void FloatRay();
  void MeetTriangles(const tPending& run);
  unsigned MeetBoxes(const tMeshNode4& n, float (&enter)[4]) const;
  int PushNearestLast(const tMeshNode4& n, tPending* push) const;

  const tMeshHierarchy& H;
  const std::uint32_t Skip;
  const tTriple<double> O, D;
  double TMin = 0;
  double Base = 0;  // where the ray enters the mesh's box: the float ray starts there
  // The float ray from Base: its origin, the inverse of its direction, the origin moved by the
  // boxes' widening towards each box's near and far side, and where in a node those bounds are.
  float Of[3], Inv[3], ONear[3], OFar[3];
  int NearAt[3], FarAt[3];
  bool EveryBox = false;  // every box is entered (the float ray would overflow)
  float TLow = 0;         // TMin from Base, rounded down
  double Best = INFINITY;
  float BestF = INFINITY;  // Best from Base, rounded up
  std::uint32_t Found = NoTriangle;
};

std::uint32_t tMeshHierarchy::Nearest(const tPoint3& o, const tPoint3& d, std::uint32_t skip,
                                      long double minDistance) const {
  if (Triangles.empty()) return NoTriangle;
  return tSearch(*this, o, d, skip).Run(minDistance);
}

std::uint32_t tMeshHierarchy::tSearch::Run(long double minDistance) {
  const double len = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
  if (!(len > 0) || !std::isfinite(len)) return NoTriangle;
  TMin = double(minDistance) / len;
  if (!EnterBounds()) return NoTriangle;
  FloatRay();
  // A pending entry entered beyond the best hit found since it was put on the stack is passed over.
  tPending stack[StackSize];
  int top = 0;
  stack[top++] = {0, 0, TLow};
  while (top > 0) {
    const tPending pending = stack[--top];
    if (pending.Enter > BestF) continue;
    if (pending.Count > 0) MeetTriangles(pending);
    else top += PushNearestLast(H.Nodes[pending.Child], stack + top);
  }
  return Found;
}

// Where the ray enters the mesh's box, found in double on a box widened far beyond double's
// rounding. The boxes inside are met from there in float, so the float origin lies near them
// however far away the true one is.
bool tMeshHierarchy::tSearch::EnterBounds() {
  double oMax = 0;
  for (double v : O) oMax = std::max(oMax, std::fabs(v));
  const double pad = 1e-12 * (H.Reach + oMax);
  Base = TMin;
  double leave = INFINITY;
  return H.Bounds.Widened(pad).Clip(O, D, Base, leave);
}

// The float ray from Base. Each box is widened by pad on every side, more than sixteen times what
// rounding the origin, the differences and the products can move a box's entry or exit, so no box
// the ray meets is passed over. A zero direction part becomes a tiny one of its sign: the slab is
// then met at a huge distance or not at all, and no step gives NaN.
void tMeshHierarchy::tSearch::FloatRay() {
  EveryBox = !(H.Reach < 1e30);
  float oMax = 0;
  for (int i = 0; i < 3; ++i) {
    Of[i] = float(O[i] + Base * D[i]);
    if (!(std::fabs(Of[i]) < 1e30f)) EveryBox = true;
    oMax = std::max(oMax, std::fabs(Of[i]));
  }
  const float pad = 16 * FLT_EPSILON * (oMax + float(std::min(H.Reach, 1e30))) + 1e-30f;
  for (int i = 0; i < 3; ++i) {
    float df = float(D[i]);
    if (!(std::fabs(df) >= 1e-30f)) df = std::copysign(1e-30f, float(D[i]));
    Inv[i] = 1.0f / df;
    const bool back = Inv[i] < 0;
    ONear[i] = back ? Of[i] - pad : Of[i] + pad;
    OFar[i] = back ? Of[i] + pad : Of[i] - pad;
    NearAt[i] = back ? 12 + 4 * i : 4 * i;
    FarAt[i] = back ? 4 * i : 12 + 4 * i;
  }
  TLow = -Above(-float(TMin - Base));
}

void tMeshHierarchy::tSearch::MeetTriangles(const tPending& run) {
  for (std::uint32_t k = run.Child; k < run.Child + run.Count; ++k) {
    const tSearchTriangle& s = H.Triangles[k];
    if (s.Index == Skip) continue;
    const auto meeting = MeetTriangle<double>(O, D, s.Edges, Slack);
    if (!meeting) continue;
    const double t = meeting->Dist;
    // Of two meetings at the same distance the triangle first in the file wins, whatever order
    // the search found them in.
    if (t > TMin && (t < Best || (t == Best && s.Index < Found))) {
      Best = t;
      Found = s.Index;
      BestF = Above(float(Best - Base));
    }
  }
}

// The lanes of the node whose boxes the ray enters before BestF (bit k for lane k), and where it
// enters each.
unsigned tMeshHierarchy::tSearch::MeetBoxes(const tMeshNode4& n, float (&enter)[4]) const {
  if (EveryBox) {
    std::fill(enter, enter + 4, TLow);
    return n.Lanes;
  }
  const float* bounds = &n.Lo[0][0];
  tLanes near = tLanes::All(TLow), far = tLanes::All(BestF);
  for (int i = 0; i < 3; ++i) {
    near = Max(near, (tLanes::Load(bounds + NearAt[i]) - tLanes::All(ONear[i])) * tLanes::All(Inv[i]));
    far = Min(far, (tLanes::Load(bounds + FarAt[i]) - tLanes::All(OFar[i])) * tLanes::All(Inv[i]));
  }
  near.Store(enter);
  return n.Lanes & AtMost(near, far);
}

// Puts the lanes the ray meets onto the stack at push, farthest first, so the nearest is visited
// first; returns how many.
int tMeshHierarchy::tSearch::PushNearestLast(const tMeshNode4& n, tPending* push) const {
  float enter[4];
  const unsigned hit = MeetBoxes(n, enter);
  int order[4], count = 0;
  for (int k = 0; k < 4; ++k) {
    if (!(hit >> k & 1)) continue;
    int at = count++;
    while (at > 0 && enter[order[at - 1]] < enter[k]) {
      order[at] = order[at - 1];
      --at;
    }
    order[at] = k;
  }
  for (int c = 0; c < count; ++c) push[c] = {n.Child[order[c]], n.Count[order[c]], enter[order[c]]};
  return count;
}
