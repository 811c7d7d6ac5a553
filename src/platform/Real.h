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
#include <cstring>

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

  // Rounds v as a store would and returns the stored value. Inline: every stored result of the
  // program passes through here.
  static double Store(long double v);

private:
  [[noreturn]] static void RaiseOverflow();
  // Store's rounding of the double's 52 fraction bits to our 39: the 13 dropped ones and half of them.
  static constexpr std::uint64_t StoreDropped = (std::uint64_t(1) << 13) - 1;
  static constexpr std::uint64_t StoreHalf = std::uint64_t(1) << 12;
  // The bits of the double nearest to v, which lie exactly on a tie of the dropped bits: one half
  // lower when v lies below the tie in magnitude (so that the rounding goes down), else as they are.
  static std::uint64_t TieBelow(long double v, std::uint64_t bits);

  double V = 0;  // always exactly representable in the 6-byte format
};

inline double Real::Store(long double v) {
  // Through the double nearest to v: its 52 fraction bits hold our 39 and 13 more, and rounding
  // those 13 away (ties away from zero) gives v rounded to 40 bits, except where rounding v to
  // the double made or unmade a tie of the 13 bits; only a double exactly on a tie can have come
  // from below it, and v itself decides. (One conversion and integer steps: no 80-bit image of v
  // to pick apart in memory.) Zero, an extended denormal and anything below 2^-128 become 0; a
  // value too large for the double turns into infinity and, like infinity and not a number,
  // raises the overflow. (The extended encodings the processor never makes, an integer bit clear
  // above the denormals, would convert to not a number.)
  const double nearest = double(v);
  std::uint64_t bits;
  std::memcpy(&bits, &nearest, sizeof bits);
  if ((bits & StoreDropped) == StoreHalf) [[unlikely]]
    bits = TieBelow(v, bits);
  // Round the magnitude, ties away from zero: add half of the dropped part, cut; a carry moves
  // into the exponent. Only a not a number can carry on into the sign, and it raises anyway.
  const std::uint64_t rounded = (bits + StoreHalf) & ~StoreDropped;
  const unsigned before = unsigned(bits >> 52) & 0x7FF;
  const unsigned after = unsigned(rounded >> 52) & 0x7FF;
  if (before == 0x7FF || after > 1023 + 126) [[unlikely]]
    RaiseOverflow();                   // 2^127 and above, infinity, not a number
  if (after < 1023 - 128) return 0.0;  // 2^-128 is the smallest normal
  double d;
  std::memcpy(&d, &rounded, sizeof d);
  return d;
}

// The errors of the checked operations, raised out of line so the checks stay small.
namespace real_detail {
// b = 0: 0/0 (or NaN/0) is the invalid operation, any other x/0 the division by zero.
[[noreturn]] void RaiseZeroDivisor(long double a);
// A quotient that is not finite: infinity is the overflow, not a number the invalid operation.
[[noreturn]] void RaiseNotFinite(long double q);
[[noreturn]] void RaiseInvalid();
}  // namespace real_detail

// a / b; 0/0 raises the invalid operation, x/0 the division by zero, a result too large the overflow.
// Inline: the light paths divide several times each.
inline long double Div(long double a, long double b) {
  if (b == 0) [[unlikely]]
    real_detail::RaiseZeroDivisor(a);
  const long double q = a / b;
  if (!__builtin_isfinite(q)) [[unlikely]]
    real_detail::RaiseNotFinite(q);
  return q;
}

// Square root; a negative argument (or not a number) raises the invalid operation.
inline long double Sqrt(long double x) {
  if (!(x >= 0)) [[unlikely]]
    real_detail::RaiseInvalid();
  return __builtin_sqrtl(x);
}
// Nearest signed 32-bit integer, an exact half to the even neighbour; outside the range (or not a
// number) raises the invalid operation.
std::int32_t Round(long double x);
