#include "core/Quadratic.h"

tRoots QuadraticRoots(long double a, long double b, long double c) {
  tRoots r;
  // Deliberate: the textbook formula, though −b ± √Disc cancels when b² is much larger than
  // |4ac|, because every mirror's roots have always been taken from it, and a stabler form
  // would move them in the last bits.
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
