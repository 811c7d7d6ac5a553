#pragma once
// The real type of every stored real number: 40-bit significand (1 + 39 bits), exponent range
// 2^-128 .. 2^127 (exclusive). Arithmetic runs in long double (80-bit extended); a value is
// rounded when it is stored into a Real: to nearest with ties away from zero, below the smallest
// normal to 0, above the largest the overflow error. Reading a Real gives its exact value.
//
// The checked operations below raise the system's arithmetic errors instead of producing NaN
// or infinity; the processor's status flags are not used (the compiler moves arithmetic across
// flag tests).
#include <cstdint>

class Real {
public:
  constexpr Real() = default;
  Real(long double v) : V(Store(v)) {}  // NOLINT: storing rounds, by design implicit

  operator long double() const { return V; }  // NOLINT: reading is exact

  Real& operator+=(long double v) { return *this = *this + v; }
  Real& operator-=(long double v) { return *this = *this - v; }
  Real& operator*=(long double v) { return *this = *this * v; }

  // The six bytes of the stored format: exponent biased by 129 (0 for the value 0), then the
  // 39-bit fraction, least significant byte first, the sign in the top bit of the last byte.
  void ToBytes(std::uint8_t out[6]) const;

  // Rounds v as a store would and returns the stored value.
  static double Store(long double v);

private:
  double V = 0;  // always exactly representable in the 6-byte format
};

// a / b; 0/0 raises the invalid operation, x/0 the division by zero, a result too large the overflow.
long double Div(long double a, long double b);
// Square root; a negative argument raises the invalid operation.
long double Sqrt(long double x);
// Nearest signed 32-bit integer, an exact half to the even neighbour; outside the range (or not a
// number) raises the invalid operation.
std::int32_t Round(long double x);
