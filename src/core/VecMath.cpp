#include "core/VecMath.h"

const tVector NullVec{0, 0, 0};
const tVector XAxis{1, 0, 0};
const tVector YAxis{0, 1, 0};
const tVector ZAxis{0, 0, 1};

// The sums below are written out term by term: their order fixes the last bit.

Real VecLength(const tVector& v) {
  const long double xx = v.x * v.x;
  const long double yy = v.y * v.y;
  const long double zz = v.z * v.z;
  return Sqrt((xx + yy) + zz);
}

Real VecDot(const tVector& a, const tVector& b) {
  const long double xx = a.x * b.x;
  const long double yy = a.y * b.y;
  const long double zz = a.z * b.z;
  return (xx + yy) + zz;
}

void VecAdd(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.x + q.x;
  r.y = p.y + q.y;
  r.z = p.z + q.z;
}

void VecSub(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.x - q.x;
  r.y = p.y - q.y;
  r.z = p.z - q.z;
}

void VecLinear(const tVector& a, const tVector& b, long double s, long double t, tVector& r) {
  const tVector p = a, q = b;
  r.x = s * p.x + t * q.x;
  r.y = s * p.y + t * q.y;
  r.z = s * p.z + t * q.z;
}

void VecAddScaled(const tVector& a, const tVector& b, long double s, tVector& r) {
  const tVector p = a, q = b;
  r.x = s * p.x + q.x;
  r.y = s * p.y + q.y;
  r.z = s * p.z + q.z;
}

void RayPoint(const tRay& ray, long double t, tVector& r) { VecAddScaled(ray.Dir, ray.Start, t, r); }

void VecNormalize(tVector& v) {
  const Real len = VecLength(v);
  // The first division raises for the zero vector, before anything is written.
  v.x = Div(v.x, len);
  v.y = Div(v.y, len);
  v.z = Div(v.z, len);
}

void VecScale(tVector& v, long double s) {
  v.x = s * v.x;
  v.y = s * v.y;
  v.z = s * v.z;
}

void VecCross(const tVector& a, const tVector& b, tVector& r) {
  const tVector p = a, q = b;
  r.x = p.y * q.z - p.z * q.y;
  r.y = p.z * q.x - p.x * q.z;
  r.z = p.x * q.y - p.y * q.x;
}
