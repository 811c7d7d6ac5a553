#include "objects/MeshShape.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>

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

// Every edge once, from each triangle's three sorted by their points: a run of exactly two is an
// inner edge, any other a border (or where more than two triangles meet). Returns whether every
// edge is inner: the surface is closed.
bool FindEdges(const tMeshData& d, std::vector<tMeshModel::tEdge>& edges) {
  struct tHalf {
    std::uint64_t Key;
    std::uint32_t Triangle;
  };
  std::vector<tHalf> halves;
  halves.reserve(3 * d.Triangles.size());
  for (std::uint32_t t = 0; t < d.Triangles.size(); ++t)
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
      edges.push_back({p0, p1, halves[k].Triangle, halves[k + 1].Triangle});
    } else {
      closed = false;
      for (std::size_t j = k; j < e; ++j) edges.push_back({p0, p1, halves[j].Triangle, NoTriangle});
    }
    k = e;
  }
  return closed;
}

// The corner of the triangle that is neither p0 nor p1.
std::uint32_t FarCorner(const tMeshTriangle& tri, std::uint32_t p0, std::uint32_t p1) {
  for (std::uint32_t p : tri.P)
    if (p != p0 && p != p1) return p;
  return p0;
}

// Whether the triangle's corners, in their order, run from p0 to p1.
bool RunsForward(const tMeshTriangle& tri, std::uint32_t p0, std::uint32_t p1) {
  for (int c = 0; c < 3; ++c)
    if (tri.P[c] == p0 && tri.P[(c + 1) % 3] == p1) return true;
  return false;
}

// The side of the triangle's plane (by the order of its corners) the point q lies on: 1, −1, or 0
// within rounding.
int SideOf(const tMeshData& d, const tMeshTriangle& tri, std::uint32_t q) {
  const tVec3 a = Widen(d.Points[tri.P[0]]);
  const tVec3 normal = Cross(Sub(Widen(d.Points[tri.P[1]]), a), Sub(Widen(d.Points[tri.P[2]]), a));
  const tVec3 v = Sub(Widen(d.Points[q]), a);
  const long double dist = Dot(normal, v);
  if (std::fabs(dist) <= 1e-12L * std::sqrt(Dot(normal, normal) * Dot(v, v))) return 0;
  return dist > 0 ? 1 : -1;
}

// Whether the n triangles joined by the inner edges are one piece.
bool OnePiece(std::size_t n, const std::vector<tMeshModel::tEdge>& edges) {
  std::vector<std::uint32_t> parent(n);
  for (std::uint32_t t = 0; t < n; ++t) parent[t] = t;
  const auto root = [&](std::uint32_t t) {
    while (parent[t] != t) t = parent[t] = parent[parent[t]];
    return t;
  };
  for (const tMeshModel::tEdge& e : edges) parent[root(e.A)] = root(e.B);
  for (std::uint32_t t = 0; t < n; ++t)
    if (root(t) != root(0)) return false;
  return true;
}

// Convex: closed, in one piece, wound alike, and at every edge the far corner of the one triangle
// on the same side of the other's plane (within rounding) for the whole mesh. Only for a closed
// mesh, whose every edge has two triangles.
void JudgeConvex(tMeshModel& m) {
  const tMeshData& d = m.Data;
  bool convex = true;
  int side = 0;
  for (const tMeshModel::tEdge& e : m.Edges) {
    if (RunsForward(d.Triangles[e.A], e.P0, e.P1) == RunsForward(d.Triangles[e.B], e.P0, e.P1))
      convex = false;
    const int s = SideOf(d, d.Triangles[e.A], FarCorner(d.Triangles[e.B], e.P0, e.P1));
    if (s == 0) continue;
    if (side == 0) side = s;
    if (s != side) convex = false;
  }
  m.Convex = convex && OnePiece(d.Triangles.size(), m.Edges);
  m.OutwardSign = side > 0 ? -1 : 1;
}

// What the smooth normals are made of: the faces at every point and their angles there.
struct tCornerFaces {
  std::vector<tVec3> Face;  // each triangle's unit normal
  // The corners at point p, each as triangle · 3 + corner: Corners[Start[p]] up to Corners[Start[p + 1]].
  std::vector<std::uint32_t> Start, Corners;
  std::vector<long double> Angle;  // each corner's angle, by triangle · 3 + corner
  // Per point, where no two of its faces lie across a crease: the sum every corner there takes.
  std::vector<std::optional<tVec3>> Whole;
  long double CreaseCos = std::cos(MeshCreaseDegrees * std::numbers::pi_v<long double> / 180.0L);
};

void GroupCorners(const tMeshData& d, tCornerFaces& f) {
  const std::size_t n = d.Triangles.size();
  f.Start.assign(d.Points.size() + 1, 0);
  for (const tMeshTriangle& t : d.Triangles)
    for (std::uint32_t p : t.P) ++f.Start[p + 1];
  for (std::size_t k = 1; k < f.Start.size(); ++k) f.Start[k] += f.Start[k - 1];
  f.Corners.resize(3 * n);
  std::vector<std::uint32_t> fill(f.Start.begin(), f.Start.end() - 1);
  for (std::uint32_t t = 0; t < n; ++t)
    for (std::uint32_t c = 0; c < 3; ++c) f.Corners[fill[d.Triangles[t].P[c]]++] = 3 * t + c;
}

// The faces' normals and each corner's angle once: a point's faces meet every other face there.
void FacesAndAngles(const tMeshData& d, tCornerFaces& f) {
  const std::size_t n = d.Triangles.size();
  f.Face.resize(n);
  f.Angle.resize(3 * n);
  for (std::uint32_t t = 0; t < n; ++t) {
    const auto& q = d.Triangles[t].P;
    f.Face[t] = Unit(Cross(Sub(Widen(d.Points[q[1]]), Widen(d.Points[q[0]])),
                           Sub(Widen(d.Points[q[2]]), Widen(d.Points[q[0]]))));
    for (std::uint32_t c = 0; c < 3; ++c)
      f.Angle[3 * t + c] = CornerAngle(Widen(d.Points[q[c]]), Widen(d.Points[q[(c + 1) % 3]]),
                                       Widen(d.Points[q[(c + 2) % 3]]));
  }
}

// Where every face at a point lies within a little less than half the crease angle of their mean,
// no two of them are across a crease, and every corner there takes the whole sum (the same sum in
// the same order): a fan of many faces, such as a model's flat cap, costs its number of faces
// instead of their square.
void WholeSums(std::size_t points, tCornerFaces& f) {
  const long double withinHalf =
      std::cos(0.49L * MeshCreaseDegrees * std::numbers::pi_v<long double> / 180.0L);
  f.Whole.assign(points, std::nullopt);
  for (std::size_t p = 0; p < points; ++p) {
    if (f.Start[p + 1] - f.Start[p] < 2) continue;
    tVec3 mean{0, 0, 0};
    for (std::uint32_t k = f.Start[p]; k < f.Start[p + 1]; ++k)
      for (int i = 0; i < 3; ++i) mean[i] += f.Face[f.Corners[k] / 3][i];
    if (!(Dot(mean, mean) > 0)) continue;
    mean = Unit(mean);
    bool together = true;
    for (std::uint32_t k = f.Start[p]; k < f.Start[p + 1] && together; ++k)
      together = Dot(f.Face[f.Corners[k] / 3], mean) >= withinHalf;
    if (!together) continue;
    tVec3 sum{0, 0, 0};
    for (std::uint32_t k = f.Start[p]; k < f.Start[p + 1]; ++k)
      for (int i = 0; i < 3; ++i) sum[i] += f.Angle[f.Corners[k]] * f.Face[f.Corners[k] / 3][i];
    f.Whole[p] = sum;
  }
}

// The smooth normal at corner c of triangle t: the file's where the face gives one, else the faces
// at the point weighted by their angle there, leaving out faces across a crease. A sum of length
// 0 (or a file normal of length 0) gives way to the face's own.
tVec3 SmoothNormal(const tMeshData& d, const tCornerFaces& f, std::uint32_t t, int c) {
  const tMeshTriangle& tri = d.Triangles[t];
  if (tri.N[c] >= 0) {
    const tVec3 fn = Widen(d.Normals[std::size_t(tri.N[c])]);
    return Dot(fn, fn) > 0 ? Unit(fn) : f.Face[t];
  }
  const std::uint32_t p = tri.P[c];
  tVec3 sum{0, 0, 0};
  if (f.Whole[p]) {
    sum = *f.Whole[p];
  } else {
    for (std::uint32_t k = f.Start[p]; k < f.Start[p + 1]; ++k) {
      const std::uint32_t u = f.Corners[k] / 3;
      if (u != t && Dot(f.Face[u], f.Face[t]) < f.CreaseCos) continue;
      for (int i = 0; i < 3; ++i) sum[i] += f.Angle[f.Corners[k]] * f.Face[u][i];
    }
  }
  return Dot(sum, sum) > 0 ? Unit(sum) : f.Face[t];
}

std::vector<std::array<tVec3, 3>> SmoothNormalsOf(const tMeshData& d) {
  tCornerFaces f;
  GroupCorners(d, f);
  FacesAndAngles(d, f);
  WholeSums(d.Points.size(), f);
  std::vector<std::array<tVec3, 3>> normals(d.Triangles.size());
  for (std::uint32_t t = 0; t < d.Triangles.size(); ++t)
    for (int c = 0; c < 3; ++c) normals[t][c] = SmoothNormal(d, f, t, c);
  return normals;
}

// The largest distance of a triangle's point from the file's origin.
long double ReachOf(const tMeshData& d) {
  long double reach = 0;
  for (const tMeshTriangle& t : d.Triangles)
    for (const std::uint32_t p : t.P) {
      const tMeshPoint& q = d.Points[p];
      reach = std::max(
          reach, std::sqrt((long double)q[0] * q[0] + (long double)q[1] * q[1] + (long double)q[2] * q[2]));
    }
  return reach;
}

// The model's points placed: Rz·Ry·Rx·(Scale·p) + Center.
std::vector<tPoint3> PlacedPoints(const tMeshData& d, const tMeshPlacement& place,
                                  const std::array<tVec3, 3>& rot) {
  std::vector<tPoint3> points;
  points.reserve(d.Points.size());
  for (const tMeshPoint& p : d.Points) {
    const tVec3 q = Apply(rot, {place.Scale * p[0], place.Scale * p[1], place.Scale * p[2]});
    points.push_back({q[0] + place.Center[0], q[1] + place.Center[1], q[2] + place.Center[2]});
  }
  return points;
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
  model->Closed = FindEdges(model->Data, model->Edges);
  if (model->Closed) JudgeConvex(*model);
  model->SmoothNormals = SmoothNormalsOf(model->Data);
  model->Reach = ReachOf(model->Data);
  return model;
}

tMeshShape::tMeshShape(std::shared_ptr<const tMeshModel> model, const tMeshPlacement& place)
    : Model(std::move(model)), Place(place) {
  const tMeshData& d = Model->Data;
  const auto rot = Rotation(Place.Rotation);
  Points = PlacedPoints(d, Place, rot);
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
  Hierarchy = tMeshHierarchy(Points, d.Triangles);
}

std::uint32_t tMeshShape::Nearest(const tPoint3& o, const tPoint3& d, std::uint32_t skip) const {
  return Hierarchy.Nearest(o, d, skip, MinDistance);
}
