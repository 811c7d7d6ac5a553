#pragma once
// The geometry kit of the mesh mirror, shared by the hierarchy's build and search and by the hit
// on the chosen triangle:
//   tMeshBox      an axis-aligned box in double with its algebra (growth, union, area, widening,
//                 the bounds rounded outward to float, where a ray enters and leaves it);
//   MeetTriangle  the one ray–triangle test (Möller–Trumbore), in whatever number type the caller
//                 works in: double in the search, long double for the hit itself.
#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <optional>

template <class T>
using tTriple = std::array<T, 3>;

struct tMeshBox {
  // Empty: every bound beyond the other, so the first point or box grown in gives the box.
  tTriple<double> Lo{INFINITY, INFINITY, INFINITY};
  tTriple<double> Hi{-INFINITY, -INFINITY, -INFINITY};

  bool Empty() const { return !(Lo[0] <= Hi[0] && Lo[1] <= Hi[1] && Lo[2] <= Hi[2]); }
  void Grow(const tTriple<double>& p) {
    for (int i = 0; i < 3; ++i) {
      Lo[i] = std::min(Lo[i], p[i]);
      Hi[i] = std::max(Hi[i], p[i]);
    }
  }
  // Grown to the union with b.
  void Join(const tMeshBox& b) {
    for (int i = 0; i < 3; ++i) {
      Lo[i] = std::min(Lo[i], b.Lo[i]);
      Hi[i] = std::max(Hi[i], b.Hi[i]);
    }
  }
  friend tMeshBox Union(tMeshBox a, const tMeshBox& b) {
    a.Join(b);
    return a;
  }
  double Extent(int axis) const { return Hi[axis] - Lo[axis]; }
  int LongestAxis() const {
    int axis = 0;
    for (int i = 1; i < 3; ++i)
      if (Extent(i) > Extent(axis)) axis = i;
    return axis;
  }
  // Half the surface: what the cost of a split weighs a side's triangles by; 0 when empty.
  double Area() const {
    if (Empty()) return 0;
    const double x = Extent(0), y = Extent(1), z = Extent(2);
    return x * y + y * z + z * x;
  }
  // The box moved out by pad on every side.
  tMeshBox Widened(double pad) const {
    tMeshBox b = *this;
    for (int i = 0; i < 3; ++i) {
      b.Lo[i] -= pad;
      b.Hi[i] += pad;
    }
    return b;
  }
  // The bounds as floats rounded outward, so the float box holds this one; beyond the float range
  // an infinite bound.
  float FloatLo(int axis) const {
    const double v = Lo[axis];
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -INFINITY;
    const float f = float(v);
    return double(f) > v ? std::nextafter(f, -INFINITY) : f;
  }
  float FloatHi(int axis) const {
    const double v = Hi[axis];
    if (v < -FLT_MAX) return -FLT_MAX;
    if (v > FLT_MAX) return INFINITY;
    const float f = float(v);
    return double(f) < v ? std::nextafter(f, INFINITY) : f;
  }
  // Narrows [enter, leave] to the distances t at which o + t·d lies in the box; false when nothing
  // is left. A zero direction part stands for a tiny one of its sign (1e-300), so no step gives NaN.
  bool Clip(const tTriple<double>& o, const tTriple<double>& d, double& enter, double& leave) const {
    for (int i = 0; i < 3; ++i) {
      const double inv = d[i] != 0 ? 1.0 / d[i] : std::copysign(1e300, d[i]);
      double a = (Lo[i] - o[i]) * inv, b = (Hi[i] - o[i]) * inv;
      if (a > b) std::swap(a, b);
      enter = std::max(enter, a);
      leave = std::min(leave, b);
    }
    return enter <= leave;
  }
};

// Where the ray o + t·d meets the plane of a triangle: the distance Dist along d and the
// barycentric coordinates (U, V) of the point, which is V0 + U·E1 + V·E2.
template <class T>
struct tTriangleMeeting {
  T Dist, U, V;
};

// The triangle V0, V0 + E1, V0 + E2 as the test takes it.
template <class T>
struct tTriangleEdges {
  tTriple<T> V0, E1, E2;
};

template <class T>
tTriangleEdges<T> EdgesOf(const tTriple<T>& a, const tTriple<T>& b, const tTriple<T>& c) {
  return {a, {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]}};
}

// The ray o + t·d against the triangle (Möller–Trumbore), every step in T. None where the ray runs
// parallel to the triangle's plane (det exactly 0). Given a slack, none either where the point lies
// outside the triangle by more than the slack in U, V or 1 − U − V (or any of them is NaN); the
// slack lets a ray through a shared edge meet one of its triangles, not a crack between them.
// Without one the meeting with the plane is given wherever it lies. Nothing judges Dist.
template <class T>
std::optional<tTriangleMeeting<T>> MeetTriangle(const tTriple<T>& o, const tTriple<T>& d,
                                                const tTriangleEdges<T>& tri, std::optional<T> slack) {
  const tTriple<T>&e1 = tri.E1, &e2 = tri.E2;
  const T p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
  const T det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
  if (det == 0) return std::nullopt;
  const T f = T(1) / det;
  const T tv[3] = {o[0] - tri.V0[0], o[1] - tri.V0[1], o[2] - tri.V0[2]};
  const T u = (tv[0] * p[0] + tv[1] * p[1] + tv[2] * p[2]) * f;
  if (slack && !(u >= -*slack && u <= 1 + *slack)) return std::nullopt;
  const T q[3] = {tv[1] * e1[2] - tv[2] * e1[1], tv[2] * e1[0] - tv[0] * e1[2],
                  tv[0] * e1[1] - tv[1] * e1[0]};
  const T v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) * f;
  if (slack && !(v >= -*slack && u + v <= 1 + *slack)) return std::nullopt;
  return tTriangleMeeting<T>{(e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) * f, u, v};
}
