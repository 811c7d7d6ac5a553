#pragma once
// The roots of the quadratic a·t² + b·t + c = 0 that the curved mirrors solve along a ray.
#include "platform/Real.h"

#include <cstdint>

struct tRoots {
  Real Disc;               // b² − 4ac, stored as a Real
  Real T1 = 0;             // (−b + √Disc) / 2a, or −b / 2a when Disc is 0
  Real T2 = 0;             // (−b − √Disc) / 2a; 0 unless there are two roots
  std::int32_t Count = 0;  // 0, 1 or 2
};

// Each root is stored as a Real; a = 0 with a real root raises the division error of Div.
tRoots QuadraticRoots(long double a, long double b, long double c);
