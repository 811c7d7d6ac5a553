#include "objects/MeshShape.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

using tVec3 = tPoint3;

tVec3 Sub(const tVec3& a, const tVec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
tVec3 Cross(const tVec3& a, const tVec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
long double Dot(const tVec3& a, const tVec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
tVec3 Unit(const tVec3& a) {
  const long double len = std::sqrt(Dot(a, a));
  return {a[0] / len, a[1] / len, a[2] / len};
}
tVec3 Widen(const tMeshPoint& p) { return {p[0], p[1], p[2]}; }

// The angle between the edges from p to a and from p to b.
long double CornerAngle(const tVec3& p, const tVec3& a, const tVec3& b) {
  const tVec3 u = Sub(a, p), v = Sub(b, p);
  return std::atan2(std::sqrt(Dot(Cross(u, v), Cross(u, v))), Dot(u, v));
}

// cos and sin of an angle in degrees; exact at the multiples of 90.
void CosSin(long double degrees, long double& c, long double& s) {
  const long double r = std::fmod(degrees, 360.0L);
  if (r == std::trunc(r) && std::fmod(r, 90.0L) == 0) {
    const int q = (int(r) / 90 + 4) % 4;
    static constexpr int cs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    c = cs[q][0];
    s = cs[q][1];
    return;
  }
  const long double a = r * std::numbers::pi_v<long double> / 180.0L;
  c = std::cos(a);
  s = std::sin(a);
}

// Rz·Ry·Rx for the angles in degrees, rows first.
std::array<tVec3, 3> Rotation(const tPoint3& degrees) {
  long double cx, sx, cy, sy, cz, sz;
  CosSin(degrees[0], cx, sx);
  CosSin(degrees[1], cy, sy);
  CosSin(degrees[2], cz, sz);
  return {{{cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx},
           {sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx},
           {-sy, cy * sx, cy * cx}}};
}

tVec3 Apply(const std::array<tVec3, 3>& m, const tVec3& v) {
  return {Dot(m[0], v), Dot(m[1], v), Dot(m[2], v)};
}

constexpr std::uint32_t LeafSize = 4;
constexpr int SplitBins = 16;
// The search's stack holds 128 nodes: 64 levels split by area, then halvings (at most 23 more for
// 5,000,000 triangles).
constexpr int MaxSahDepth = 64;

// A box's bounds as floats, rounded outward; beyond the float range an infinite bound.
float Down(double v) {
  if (v > FLT_MAX) return FLT_MAX;
  if (v < -FLT_MAX) return -INFINITY;
  const float f = float(v);
  return double(f) > v ? std::nextafter(f, -INFINITY) : f;
}
float Up(double v) {
  if (v < -FLT_MAX) return -FLT_MAX;
  if (v > FLT_MAX) return INFINITY;
  const float f = float(v);
  return double(f) < v ? std::nextafter(f, INFINITY) : f;
}

}  // namespace

std::shared_ptr<const tMeshModel> tMeshModel::Load(const std::string& path) {
  namespace fs = std::filesystem;
  struct tRead {
    std::uintmax_t Size;
    fs::file_time_type Changed;
    std::weak_ptr<const tMeshModel> Model;
  };
  static std::mutex lock;
  static std::map<std::string, tRead> read;
  std::error_code sizeError, timeError;
  const std::uintmax_t size = fs::file_size(path, sizeError);
  const fs::file_time_type changed = fs::last_write_time(path, timeError);
  const bool known = !sizeError && !timeError;
  if (known) {
    const std::lock_guard<std::mutex> hold(lock);
    const auto it = read.find(path);
    if (it != read.end() && it->second.Size == size && it->second.Changed == changed)
      if (auto model = it->second.Model.lock()) return model;
  }
  auto model = FromData(ReadMeshFile(path), path);
  if (known) {
    const std::lock_guard<std::mutex> hold(lock);
    read[path] = {size, changed, model};
  }
  return model;
}

std::shared_ptr<const tMeshShape> tMeshModel::Placed(const std::shared_ptr<const tMeshModel>& model,
                                                     const tMeshPlacement& place) {
  {
    const std::lock_guard<std::mutex> hold(model->PlacedLock);
    if (auto shape = model->LastPlaced.lock(); shape && shape->Place == place) return shape;
  }
  auto shape = std::make_shared<const tMeshShape>(model, place);
  const std::lock_guard<std::mutex> hold(model->PlacedLock);
  model->LastPlaced = shape;
  return shape;
}

std::shared_ptr<const tMeshModel> tMeshModel::FromData(tMeshData data, const std::string& path) {
  auto model = std::make_shared<tMeshModel>();
  model->Path = path;
  model->Data = std::move(data);
  const tMeshData& d = model->Data;
  const std::size_t n = d.Triangles.size();

  // Edges: each triangle's three, sorted by their points; a run of exactly two is an inner edge.
  struct tHalf {
    std::uint64_t Key;
    std::uint32_t Triangle;
  };
  std::vector<tHalf> halves;
  halves.reserve(3 * n);
  for (std::uint32_t t = 0; t < n; ++t)
    for (int c = 0; c < 3; ++c) {
      std::uint64_t a = d.Triangles[t].P[c], b = d.Triangles[t].P[(c + 1) % 3];
      if (a > b) std::swap(a, b);
      halves.push_back({a << 32 | b, t});
    }
  std::sort(halves.begin(), halves.end(), [](const tHalf& x, const tHalf& y) {
    return x.Key != y.Key ? x.Key < y.Key : x.Triangle < y.Triangle;
  });
  bool closed = true;
  for (std::size_t k = 0; k < halves.size();) {
    std::size_t e = k;
    while (e < halves.size() && halves[e].Key == halves[k].Key) ++e;
    const auto p0 = std::uint32_t(halves[k].Key >> 32), p1 = std::uint32_t(halves[k].Key);
    if (e - k == 2) {
      model->Edges.push_back({p0, p1, halves[k].Triangle, halves[k + 1].Triangle});
    } else {
      closed = false;
      for (std::size_t j = k; j < e; ++j) model->Edges.push_back({p0, p1, halves[j].Triangle, NoTriangle});
    }
    k = e;
  }
  model->Closed = closed;

  // Convex: closed, in one piece, wound alike, and at every edge the far corner of the one
  // triangle on the same side of the other's plane (within rounding) for the whole mesh.
  if (closed) {
    const auto corner = [&](std::uint32_t t, std::uint32_t p0, std::uint32_t p1) {
      for (std::uint32_t p : d.Triangles[t].P)
        if (p != p0 && p != p1) return p;
      return p0;
    };
    const auto forward = [&](std::uint32_t t, std::uint32_t p0, std::uint32_t p1) {
      const auto& p = d.Triangles[t].P;
      for (int c = 0; c < 3; ++c)
        if (p[c] == p0 && p[(c + 1) % 3] == p1) return true;
      return false;
    };
    std::vector<std::uint32_t> parent(n);
    for (std::uint32_t t = 0; t < n; ++t) parent[t] = t;
    const auto root = [&](std::uint32_t t) {
      while (parent[t] != t) t = parent[t] = parent[parent[t]];
      return t;
    };
    bool convex = true;
    int side = 0;
    for (const tEdge& e : model->Edges) {
      parent[root(e.A)] = root(e.B);
      if (forward(e.A, e.P0, e.P1) == forward(e.B, e.P0, e.P1)) convex = false;
      const auto& p = d.Triangles[e.A].P;
      const tVec3 a = Widen(d.Points[p[0]]);
      const tVec3 normal = Cross(Sub(Widen(d.Points[p[1]]), a), Sub(Widen(d.Points[p[2]]), a));
      const tVec3 q = Sub(Widen(d.Points[corner(e.B, e.P0, e.P1)]), a);
      const long double dist = Dot(normal, q);
      if (std::fabs(dist) <= 1e-12L * std::sqrt(Dot(normal, normal) * Dot(q, q))) continue;
      const int s = dist > 0 ? 1 : -1;
      if (side == 0) side = s;
      if (s != side) convex = false;
    }
    for (std::uint32_t t = 0; t < n; ++t)
      if (root(t) != root(0)) convex = false;
    model->Convex = convex;
    model->OutwardSign = side > 0 ? -1 : 1;
  }

  // Smooth normals: the file's where a face gives them, else the faces at the point weighted by
  // their angle there, leaving out faces across a crease.
  std::vector<tVec3> face(n);
  for (std::size_t t = 0; t < n; ++t) {
    const auto& p = d.Triangles[t].P;
    face[t] = Unit(Cross(Sub(Widen(d.Points[p[1]]), Widen(d.Points[p[0]])),
                         Sub(Widen(d.Points[p[2]]), Widen(d.Points[p[0]]))));
  }
  std::vector<std::uint32_t> start(d.Points.size() + 1, 0);
  for (const tMeshTriangle& t : d.Triangles)
    for (std::uint32_t p : t.P) ++start[p + 1];
  for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
  std::vector<std::uint32_t> corners(3 * n);  // triangle * 3 + corner, grouped by point
  {
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::uint32_t t = 0; t < n; ++t)
      for (std::uint32_t c = 0; c < 3; ++c) corners[fill[d.Triangles[t].P[c]]++] = 3 * t + c;
  }
  // Each corner's angle once: a point's faces meet every other face there.
  std::vector<long double> angle(3 * n);
  for (std::uint32_t t = 0; t < n; ++t) {
    const auto& q = d.Triangles[t].P;
    for (std::uint32_t c = 0; c < 3; ++c)
      angle[3 * t + c] = CornerAngle(Widen(d.Points[q[c]]), Widen(d.Points[q[(c + 1) % 3]]),
                                     Widen(d.Points[q[(c + 2) % 3]]));
  }
  const long double creaseCos = std::cos(MeshCreaseDegrees * std::numbers::pi_v<long double> / 180.0L);
  // Where every face at a point lies within a little less than half the crease angle of their
  // mean, no two of them are across a crease, and every corner there takes the whole sum (the
  // same sum in the same order): a fan of many faces, such as a model's flat cap, costs its
  // number of faces instead of their square.
  const long double withinHalf =
      std::cos(0.49L * MeshCreaseDegrees * std::numbers::pi_v<long double> / 180.0L);
  std::vector<std::optional<tVec3>> whole(d.Points.size());
  for (std::size_t p = 0; p < d.Points.size(); ++p) {
    if (start[p + 1] - start[p] < 2) continue;
    tVec3 mean{0, 0, 0};
    for (std::uint32_t k = start[p]; k < start[p + 1]; ++k)
      for (int i = 0; i < 3; ++i) mean[i] += face[corners[k] / 3][i];
    if (!(Dot(mean, mean) > 0)) continue;
    mean = Unit(mean);
    bool together = true;
    for (std::uint32_t k = start[p]; k < start[p + 1] && together; ++k)
      together = Dot(face[corners[k] / 3], mean) >= withinHalf;
    if (!together) continue;
    tVec3 sum{0, 0, 0};
    for (std::uint32_t k = start[p]; k < start[p + 1]; ++k)
      for (int i = 0; i < 3; ++i) sum[i] += angle[corners[k]] * face[corners[k] / 3][i];
    whole[p] = sum;
  }
  model->SmoothNormals.resize(n);
  for (std::uint32_t t = 0; t < n; ++t) {
    const tMeshTriangle& tri = d.Triangles[t];
    for (int c = 0; c < 3; ++c) {
      if (tri.N[c] >= 0) {
        const tVec3 fn = Widen(d.Normals[std::size_t(tri.N[c])]);
        // A file normal of length 0 gives way to the face's own.
        model->SmoothNormals[t][c] = Dot(fn, fn) > 0 ? Unit(fn) : face[t];
        continue;
      }
      const std::uint32_t p = tri.P[c];
      tVec3 sum{0, 0, 0};
      if (whole[p]) {
        sum = *whole[p];
        model->SmoothNormals[t][c] = Dot(sum, sum) > 0 ? Unit(sum) : face[t];
        continue;
      }
      for (std::uint32_t k = start[p]; k < start[p + 1]; ++k) {
        const std::uint32_t u = corners[k] / 3;
        if (u != t && Dot(face[u], face[t]) < creaseCos) continue;
        for (int i = 0; i < 3; ++i) sum[i] += angle[corners[k]] * face[u][i];
      }
      model->SmoothNormals[t][c] = Dot(sum, sum) > 0 ? Unit(sum) : face[t];
    }
  }
  for (const tMeshTriangle& t : d.Triangles)
    for (const std::uint32_t p : t.P) {
      const tMeshPoint& q = d.Points[p];
      model->Reach = std::max(model->Reach, std::sqrt((long double)q[0] * q[0] + (long double)q[1] * q[1] +
                                                      (long double)q[2] * q[2]));
    }
  return model;
}

tMeshShape::tMeshShape(std::shared_ptr<const tMeshModel> model, const tMeshPlacement& place)
    : Model(std::move(model)), Place(place) {
  const tMeshData& d = Model->Data;
  const auto rot = Rotation(Place.Rotation);
  Points.reserve(d.Points.size());
  for (const tMeshPoint& p : d.Points) {
    const tVec3 q = Apply(rot, {Place.Scale * p[0], Place.Scale * p[1], Place.Scale * p[2]});
    Points.push_back({q[0] + Place.Center[0], q[1] + Place.Center[1], q[2] + Place.Center[2]});
  }
  const std::size_t n = d.Triangles.size();
  FaceNormals.resize(n);
  Normals.resize(n);
  for (std::size_t t = 0; t < n; ++t) {
    const auto& p = d.Triangles[t].P;
    FaceNormals[t] = Unit(Cross(Sub(Points[p[1]], Points[p[0]]), Sub(Points[p[2]], Points[p[0]])));
    for (int c = 0; c < 3; ++c)
      Normals[t][c] =
          Place.Normals == MeshFlat ? FaceNormals[t] : Unit(Apply(rot, Model->SmoothNormals[t][c]));
  }
  Lo = Hi = Points.empty() ? tPoint3{} : Points.front();
  for (const tPoint3& p : Points)
    for (int i = 0; i < 3; ++i) {
      Lo[i] = std::min(Lo[i], p[i]);
      Hi[i] = std::max(Hi[i], p[i]);
    }
  const tVec3 diag = Sub(Hi, Lo);
  MinDistance = 1e-9L * std::sqrt(Dot(diag, diag));

  // The hierarchy (see Build).
  std::vector<std::array<double, 3>> centroids(n);
  for (std::size_t t = 0; t < n; ++t)
    for (int i = 0; i < 3; ++i) {
      const auto& p = d.Triangles[t].P;
      centroids[t][i] = double((Points[p[0]][i] + Points[p[1]][i] + Points[p[2]][i]) / 3);
    }
  std::vector<std::uint32_t> order(n);
  for (std::uint32_t t = 0; t < n; ++t) order[t] = t;
  if (n > 0) {
    std::vector<tBinaryNode> binary;
    binary.reserve(2 * n / LeafSize + 2);
    binary.push_back({});
    Build(binary, order, 0, 0, std::uint32_t(n), centroids, 0);
    Nodes.reserve(binary.size() / 2 + 1);
    Gather(binary, 0);
  }
  for (int i = 0; i < 3; ++i) Reach = std::max({Reach, std::fabs(double(Lo[i])), std::fabs(double(Hi[i]))});
  Triangles.reserve(n);
  for (std::uint32_t t : order) {
    const auto& p = d.Triangles[t].P;
    tSearchTriangle s;
    for (int i = 0; i < 3; ++i) {
      s.V0[i] = double(Points[p[0]][i]);
      s.E1[i] = double(Points[p[1]][i]) - s.V0[i];
      s.E2[i] = double(Points[p[2]][i]) - s.V0[i];
    }
    s.Index = t;
    Triangles.push_back(s);
  }
}

void tMeshShape::Build(std::vector<tBinaryNode>& nodes, std::vector<std::uint32_t>& order, std::uint32_t node,
                       std::uint32_t begin, std::uint32_t end,
                       const std::vector<std::array<double, 3>>& centroids, int depth) const {
  const tMeshData& d = Model->Data;
  double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  double clo[3] = {INFINITY, INFINITY, INFINITY}, chi[3] = {-INFINITY, -INFINITY, -INFINITY};
  for (std::uint32_t k = begin; k < end; ++k) {
    const std::uint32_t t = order[k];
    for (std::uint32_t p : d.Triangles[t].P)
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], double(Points[p][i]));
        hi[i] = std::max(hi[i], double(Points[p][i]));
      }
    for (int i = 0; i < 3; ++i) {
      clo[i] = std::min(clo[i], centroids[t][i]);
      chi[i] = std::max(chi[i], centroids[t][i]);
    }
  }
  tBinaryNode& out = nodes[node];
  for (int i = 0; i < 3; ++i) {
    out.Lo[i] = lo[i];
    out.Hi[i] = hi[i];
  }
  if (end - begin <= LeafSize) {
    out.Index = begin;
    out.Count = end - begin;
    return;
  }
  // The split by the surface area heuristic over SplitBins bins of the centres along each axis:
  // the one that gives the least sum of (box area × triangles) of the two sides.
  struct tBin {
    double Lo[3] = {INFINITY, INFINITY, INFINITY};
    double Hi[3] = {-INFINITY, -INFINITY, -INFINITY};
    std::uint32_t Count = 0;
    void Grow(const tBin& b) {
      for (int i = 0; i < 3; ++i) {
        Lo[i] = std::min(Lo[i], b.Lo[i]);
        Hi[i] = std::max(Hi[i], b.Hi[i]);
      }
      Count += b.Count;
    }
    double Area() const {
      if (Count == 0) return 0;
      const double x = Hi[0] - Lo[0], y = Hi[1] - Lo[1], z = Hi[2] - Lo[2];
      return x * y + y * z + z * x;
    }
  };
  const auto binOf = [&](std::uint32_t t, int axis) {
    const double extent = chi[axis] - clo[axis];
    const int b = int((centroids[t][axis] - clo[axis]) / extent * SplitBins);
    return std::clamp(b, 0, SplitBins - 1);
  };
  int bestAxis = -1, bestSplit = 0;
  double bestCost = INFINITY;
  for (int axis = 0; axis < 3; ++axis) {
    if (!(chi[axis] > clo[axis])) continue;
    tBin bins[SplitBins];
    for (std::uint32_t k = begin; k < end; ++k) {
      const std::uint32_t t = order[k];
      tBin& b = bins[binOf(t, axis)];
      ++b.Count;
      for (std::uint32_t p : d.Triangles[t].P)
        for (int i = 0; i < 3; ++i) {
          b.Lo[i] = std::min(b.Lo[i], double(Points[p][i]));
          b.Hi[i] = std::max(b.Hi[i], double(Points[p][i]));
        }
    }
    double rightCost[SplitBins];
    tBin right;
    for (int k = SplitBins - 1; k > 0; --k) {
      right.Grow(bins[k]);
      rightCost[k] = right.Area() * right.Count;
    }
    tBin left;
    for (int k = 0; k + 1 < SplitBins; ++k) {
      left.Grow(bins[k]);
      const double cost = left.Area() * left.Count + rightCost[k + 1];
      if (left.Count > 0 && left.Count < end - begin && cost < bestCost) {
        bestCost = cost;
        bestAxis = axis;
        bestSplit = k;
      }
    }
  }
  // Below MaxSahDepth levels (or with every centre in one point) the triangles are halved at
  // the median of the longest side instead, so no branch grows deeper than the search's stack.
  std::uint32_t mid = begin + (end - begin) / 2;
  if (bestAxis >= 0 && depth < MaxSahDepth) {
    mid = std::uint32_t(std::partition(order.begin() + begin, order.begin() + end,
                                       [&](std::uint32_t t) { return binOf(t, bestAxis) <= bestSplit; }) -
                        order.begin());
  } else {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (chi[i] - clo[i] > chi[axis] - clo[axis]) axis = i;
    std::nth_element(
        order.begin() + begin, order.begin() + mid, order.begin() + end,
        [&](std::uint32_t a, std::uint32_t b) {
          return centroids[a][axis] != centroids[b][axis] ? centroids[a][axis] < centroids[b][axis] : a < b;
        });
  }
  const auto left = std::uint32_t(nodes.size());
  nodes.push_back({});
  Build(nodes, order, left, begin, mid, centroids, depth + 1);
  const auto right = std::uint32_t(nodes.size());
  nodes.push_back({});
  Build(nodes, order, right, mid, end, centroids, depth + 1);
  nodes[node].Index = right;
  nodes[node].Count = 0;
}

std::uint32_t tMeshShape::Gather(const std::vector<tBinaryNode>& nodes, std::uint32_t node) {
  // The node's two children, then, while fewer than four, the inner child of the largest box
  // replaced by its two: the tree is as good as the binary one with a quarter of the levels.
  const auto area = [&](std::uint32_t k) {
    const tBinaryNode& b = nodes[k];
    const double x = b.Hi[0] - b.Lo[0], y = b.Hi[1] - b.Lo[1], z = b.Hi[2] - b.Lo[2];
    return x * y + y * z + z * x;
  };
  std::uint32_t lanes[4];
  int used = 0;
  if (nodes[node].Count > 0) {
    lanes[used++] = node;  // a root that is a leaf
  } else {
    lanes[used++] = node + 1;
    lanes[used++] = nodes[node].Index;
    while (used < 4) {
      int widest = -1;
      for (int k = 0; k < used; ++k)
        if (nodes[lanes[k]].Count == 0 && (widest < 0 || area(lanes[k]) > area(lanes[widest]))) widest = k;
      if (widest < 0) break;
      const std::uint32_t opened = lanes[widest];
      lanes[widest] = opened + 1;
      lanes[used++] = nodes[opened].Index;
    }
  }
  const auto index = std::uint32_t(Nodes.size());
  Nodes.push_back({});
  tMeshNode4 out{};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i < 3; ++i) {
      out.Lo[i][k] = INFINITY;
      out.Hi[i][k] = -INFINITY;
    }
  for (int k = 0; k < used; ++k) {
    const tBinaryNode& b = nodes[lanes[k]];
    for (int i = 0; i < 3; ++i) {
      out.Lo[i][k] = Down(b.Lo[i]);
      out.Hi[i][k] = Up(b.Hi[i]);
    }
    out.Lanes |= 1u << k;
    if (b.Count > 0) {
      out.Child[k] = b.Index;
      out.Count[k] = b.Count;
    } else {
      out.Child[k] = Gather(nodes, lanes[k]);
      out.Count[k] = 0;
    }
  }
  Nodes[index] = out;
  return index;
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

}  // namespace

std::uint32_t tMeshShape::Nearest(const tPoint3& origin, const tPoint3& dir, std::uint32_t skip) const {
  if (Triangles.empty()) return NoTriangle;
  const double o[3] = {double(origin[0]), double(origin[1]), double(origin[2])};
  const double d[3] = {double(dir[0]), double(dir[1]), double(dir[2])};
  const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!(len > 0) || !std::isfinite(len)) return NoTriangle;
  const double tMin = double(MinDistance) / len;
  // Barycentric slack: a ray through a shared edge meets one of its triangles, not a crack.
  constexpr double Slack = 1e-9;

  // Where the ray enters the mesh's box, found in double on a box widened far beyond double's
  // rounding. The boxes inside are met from there in float, so the float origin lies near them
  // however far away the true one is.
  double base = tMin, end = INFINITY;
  {
    double oMax = 0;
    for (double v : o) oMax = std::max(oMax, std::fabs(v));
    const double pad = 1e-12 * (Reach + oMax);
    for (int i = 0; i < 3; ++i) {
      const double inv = d[i] != 0 ? 1.0 / d[i] : std::copysign(1e300, d[i]);
      double a = (double(Lo[i]) - pad - o[i]) * inv, b = (double(Hi[i]) + pad - o[i]) * inv;
      if (a > b) std::swap(a, b);
      base = std::max(base, a);
      end = std::min(end, b);
    }
    if (!(base <= end)) return NoTriangle;
  }
  // The float ray from there. Each box is widened by pad on every side, more than sixteen times
  // what rounding the origin, the differences and the products can move a box's entry or exit,
  // so no box the ray meets is passed over. A zero direction part becomes a tiny one of its sign:
  // the slab is then met at a huge distance or not at all, and no step gives NaN.
  float of[3], inv[3], oNear[3], oFar[3];
  int nearAt[3], farAt[3];  // where in a node the near and the far bounds of each axis are
  bool everyBox = !(Reach < 1e30);
  float oMax = 0;
  for (int i = 0; i < 3; ++i) {
    of[i] = float(o[i] + base * d[i]);
    if (!(std::fabs(of[i]) < 1e30f)) everyBox = true;
    oMax = std::max(oMax, std::fabs(of[i]));
  }
  const float pad = 16 * FLT_EPSILON * (oMax + float(std::min(Reach, 1e30))) + 1e-30f;
  for (int i = 0; i < 3; ++i) {
    float df = float(d[i]);
    if (!(std::fabs(df) >= 1e-30f)) df = std::copysign(1e-30f, float(d[i]));
    inv[i] = 1.0f / df;
    const bool back = inv[i] < 0;
    oNear[i] = back ? of[i] - pad : of[i] + pad;
    oFar[i] = back ? of[i] + pad : of[i] - pad;
    nearAt[i] = back ? 12 + 4 * i : 4 * i;
    farAt[i] = back ? 4 * i : 12 + 4 * i;
  }
  const float tLow = -Above(-float(tMin - base));

  double best = INFINITY;
  float bestF = INFINITY;  // best from base, rounded up
  std::uint32_t found = NoTriangle;
  // Nodes and runs of triangles to visit with the distance at which the ray enters their box; one
  // entered beyond the best hit found since it was put on the stack is passed over.
  struct tPending {
    std::uint32_t Child;
    std::uint32_t Count;
    float Enter;
  };
  tPending stack[StackSize];
  int top = 0;
  stack[top++] = {0, 0, tLow};
  while (top > 0) {
    const tPending pending = stack[--top];
    if (pending.Enter > bestF) continue;
    if (pending.Count > 0) {
      for (std::uint32_t k = pending.Child; k < pending.Child + pending.Count; ++k) {
        const tSearchTriangle& s = Triangles[k];
        if (s.Index == skip) continue;
        const double p[3] = {d[1] * s.E2[2] - d[2] * s.E2[1], d[2] * s.E2[0] - d[0] * s.E2[2],
                             d[0] * s.E2[1] - d[1] * s.E2[0]};
        const double det = s.E1[0] * p[0] + s.E1[1] * p[1] + s.E1[2] * p[2];
        if (det == 0) continue;
        const double f = 1.0 / det;
        const double tv[3] = {o[0] - s.V0[0], o[1] - s.V0[1], o[2] - s.V0[2]};
        const double u = (tv[0] * p[0] + tv[1] * p[1] + tv[2] * p[2]) * f;
        if (!(u >= -Slack && u <= 1 + Slack)) continue;
        const double q[3] = {tv[1] * s.E1[2] - tv[2] * s.E1[1], tv[2] * s.E1[0] - tv[0] * s.E1[2],
                             tv[0] * s.E1[1] - tv[1] * s.E1[0]};
        const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * f;
        if (!(v >= -Slack && u + v <= 1 + Slack)) continue;
        const double t = (s.E2[0] * q[0] + s.E2[1] * q[1] + s.E2[2] * q[2]) * f;
        // Of two meetings at the same distance the triangle first in the file wins, whatever
        // order the search found them in.
        if (t > tMin && (t < best || (t == best && s.Index < found))) {
          best = t;
          found = s.Index;
          bestF = Above(float(best - base));
        }
      }
      continue;
    }
    const tMeshNode4& n = Nodes[pending.Child];
    float enter[4];
    unsigned hit = n.Lanes;
    if (everyBox) {
      std::fill(enter, enter + 4, tLow);
    } else {
      const float* bounds = &n.Lo[0][0];
      tLanes near = tLanes::All(tLow), far = tLanes::All(bestF);
      for (int i = 0; i < 3; ++i) {
        near = Max(near, (tLanes::Load(bounds + nearAt[i]) - tLanes::All(oNear[i])) * tLanes::All(inv[i]));
        far = Min(far, (tLanes::Load(bounds + farAt[i]) - tLanes::All(oFar[i])) * tLanes::All(inv[i]));
      }
      hit &= AtMost(near, far);
      near.Store(enter);
    }
    // The lanes met, farthest first onto the stack, so the nearest is visited first.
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
    for (int c = 0; c < count; ++c) {
      const int k = order[c];
      stack[top++] = {n.Child[k], n.Count[k], enter[k]};
    }
  }
  return found;
}
