#pragma once
// Vectors and rays of Reals. Every operation that writes an out vector first copies its inputs,
// so the out vector may be one of them. Intermediate results are extended; each stored
// component is rounded to Real on its own.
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

Real VecLength(const tVector& v);
Real VecDot(const tVector& a, const tVector& b);
void VecAdd(const tVector& a, const tVector& b, tVector& r);
void VecSub(const tVector& a, const tVector& b, tVector& r);
// r = s·a + t·b
void VecLinear(const tVector& a, const tVector& b, long double s, long double t, tVector& r);
// r = b + s·a (the scaled vector comes first)
void VecAddScaled(const tVector& a, const tVector& b, long double s, tVector& r);
// r = Start + t·Dir
void RayPoint(const tRay& ray, long double t, tVector& r);
// v = v / |v|; the zero vector raises the invalid operation and keeps its value.
void VecNormalize(tVector& v);
void VecScale(tVector& v, long double s);
// r = a × b, right-handed
void VecCross(const tVector& a, const tVector& b, tVector& r);
