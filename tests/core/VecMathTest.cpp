/*
 * Checks the vector and ray helpers on small inputs whose results are known exactly, and compares
 * the components through ExpectVec. The functions return vectors through a reference argument, so
 * several tests pass the same object as input and output and expect the result to be as if they
 * were apart. Failures are expected as exceptions.
 */
#include "core/VecMath.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {
void ExpectVec(const tVector& v, long double x, long double y, long double z) {
  // Compared without tolerance, so expected values must be exact in Real or rounded to Real first.
  EXPECT_EQ((long double)v.x, x);
  EXPECT_EQ((long double)v.y, y);
  EXPECT_EQ((long double)v.z, z);
}
}  // namespace

TEST(VecMath, CrossProduct) {
  tVector r;
  VecCross(XAxis, YAxis, r);
  ExpectVec(r, 0, 0, 1);
  VecCross(YAxis, XAxis, r);
  ExpectVec(r, 0, 0, -1);
  const tVector a{2, -3, 5};
  VecCross(a, a, r);
  ExpectVec(r, 0, 0, 0);
  tVector b{1, 2, 3};
  // If y = 3 were stored before z is computed, z would become -3 instead of -2.
  VecCross(b, XAxis, b);  // result aliased to the first input
  ExpectVec(b, 0, 3, -2);
}

TEST(VecMath, NormalizeRoundsEachComponent) {
  tVector v{3, 4, 0};
  // 3/5 and 4/5 have no finite binary form, so the expected values go through Real as well.
  VecNormalize(v);
  ExpectVec(v, (long double)Real(0.6L), (long double)Real(0.8L), 0);
}

TEST(VecMath, NormalizeNullVecRaisesAndKeepsIt) {
  tVector v = NullVec;
  EXPECT_THROW(VecNormalize(v), InvalidOperationError);
  ExpectVec(v, 0, 0, 0);
}

TEST(VecMath, AliasedResults) {
  tVector p{5, 6, 7};
  const tVector c{1, 2, 3};
  VecSub(p, c, p);
  ExpectVec(p, 4, 4, 4);
  VecAdd(p, c, p);
  ExpectVec(p, 5, 6, 7);
  tVector a{1, -2, 0.5L};
  VecAdd(a, a, a);
  ExpectVec(a, 2, -4, 1);
  tVector q{1, 1, 1};
  VecSub(c, q, q);  // aliased to the second input
  ExpectVec(q, 0, 1, 2);
}

TEST(VecMath, LinearAndScaled) {
  const tVector a{1, 2, 3}, b{10, 20, 30};
  tVector r;
  VecLinear(a, b, 1, 0, r);
  ExpectVec(r, 1, 2, 3);
  VecLinear(a, b, 2, 0.5L, r);
  ExpectVec(r, 7, 14, 21);
  VecAddScaled(a, b, 0, r);
  ExpectVec(r, 10, 20, 30);
  VecAddScaled(a, b, 2, r);  // b + 2·a
  ExpectVec(r, 12, 24, 36);
  tVector s = a;
  VecScale(s, -2);
  ExpectVec(s, -2, -4, -6);
}

TEST(VecMath, RayPoint) {
  const tRay ray{{1, 0, -1}, {2, 3, 4}};
  tVector r;
  RayPoint(ray, 0, r);
  ExpectVec(r, 2, 3, 4);
  // The first vector of the ray is scaled and the second is the start: 1·(1, 0, -1) + (2, 3, 4).
  RayPoint(ray, 1, r);
  ExpectVec(r, 3, 3, 3);
}

TEST(VecMath, DotAndLength) {
  EXPECT_EQ((long double)VecDot(XAxis, YAxis), 0);
  EXPECT_EQ((long double)VecLength(NullVec), 0);
  EXPECT_EQ((long double)VecLength(tVector{3, 4, 12}), 13);
  EXPECT_EQ((long double)VecDot(tVector{1, 2, 3}, tVector{4, -5, 6}), 12);
  // The length is rounded to Real before it is returned.
  const long double len = VecLength(tVector{1, 1, 0});
  EXPECT_EQ(len, (long double)Real(Sqrt(2)));
}

TEST(VecMath, OverflowRaises) {
  tVector v{1e38L, 0, 0};
  EXPECT_THROW(VecScale(v, 10), OverflowError);
}
