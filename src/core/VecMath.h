#pragma once
// Vectors and rays of Reals. Every operation that writes an out vector first copies its inputs,
// so the out vector may be one of them. Intermediate results are extended; each stored
// component is rounded to Real on its own. Inline: the light paths spend their time here.
#include "platform/Real.h"

struct tVector {
  Real x;
  Real y;
  Real z;
};

struct tRay {
  tVector Dir;
  tVector Start;
};

extern const tVector NullVec;
extern const tVector XAxis;
extern const tVector YAxis;
extern const tVector ZAxis;

// The sums below are written out term by term: their order fixes the last bit.

inline Real VecLength(const tVector& v) {
  const long double xx = v.x * v.x;
  const long double yy = v.y * v.y;
  const long double zz = v.z * v.z;
  return Sqrt((xx + yy) + zz);
}

inline Real VecDot(const tVector& a, const tVector& b) {
  const long double xx = a.x * b.x;
  const long double yy = a.y * b.y;
  const long double zz = a.z * b.z;
  return (xx + yy) + zz;
}

inline void VecAdd(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.x + q.x;
  r.y = p.y + q.y;
  r.z = p.z + q.z;
}

inline void VecSub(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.x - q.x;
  r.y = p.y - q.y;
  r.z = p.z - q.z;
}

// r = s·a + t·b
inline void VecLinear(const tVector& a, const tVector& b, long double s, long double t, tVector& r) {
  const tVector p = a, q = b;
  r.x = s * p.x + t * q.x;
  r.y = s * p.y + t * q.y;
  r.z = s * p.z + t * q.z;
}

// r = b + s·a (the scaled vector comes first)
inline void VecAddScaled(const tVector& a, const tVector& b, long double s, tVector& r) {
  const tVector p = a, q = b;
  r.x = s * p.x + q.x;
  r.y = s * p.y + q.y;
  r.z = s * p.z + q.z;
}

// r = Start + t·Dir
inline void RayPoint(const tRay& ray, long double t, tVector& r) { VecAddScaled(ray.Dir, ray.Start, t, r); }

// v = v / |v|; the zero vector raises the invalid operation and keeps its value.
inline void VecNormalize(tVector& v) {
  const Real len = VecLength(v);
  // The first division raises for the zero vector, before anything is written.
  v.x = Div(v.x, len);
  v.y = Div(v.y, len);
  v.z = Div(v.z, len);
}

inline void VecScale(tVector& v, long double s) {
  v.x = s * v.x;
  v.y = s * v.y;
  v.z = s * v.z;
}

// r = a × b, right-handed
inline void VecCross(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.y * q.z - p.z * q.y;
  r.y = p.z * q.x - p.x * q.z;
  r.z = p.x * q.y - p.y * q.x;
}
