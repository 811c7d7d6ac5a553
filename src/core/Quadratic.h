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

// Each root is stored as a Real; a = 0 with a real root raises the division error of Div. Inline:
// every curved mirror solves one per light path.
inline tRoots QuadraticRoots(long double a, long double b, long double c) {
  tRoots r;
  // Deliberate: the textbook formula, though −b ± √Disc cancels when b² is much larger than
  // |4ac|, because a stabler form would move every mirror's roots in the last bits, and the
  // pinned drawings with them.
  r.Disc = b * b - 4 * a * c;
  if (r.Disc == 0) {
    r.T1 = Div(-b, 2 * a);
    r.Count = 1;
  } else if (r.Disc > 0) {
    const long double root = Sqrt(r.Disc);
    r.T1 = Div(-b + root, 2 * a);
    r.T2 = Div(-b - root, 2 * a);
    r.Count = 2;
  }
  return r;
}
