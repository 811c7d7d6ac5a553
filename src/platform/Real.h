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

  double V = 0;  // always exactly representable in the 6-byte format
};

inline double Real::Store(long double v) {
  // The x87 extended format as it lies in memory: explicit 64-bit significand, then sign and a
  // 15-bit exponent biased by 16383.
  struct Extended {
    std::uint64_t Mantissa;
    std::uint16_t SignExponent;
  };
  static_assert(sizeof(long double) >= sizeof(Extended), "needs the 80-bit extended format");
  constexpr int DroppedBits = 64 - 40;  // extended significand minus ours

  Extended e{};
  std::memcpy(&e, &v, 10);
  int exponent = int(e.SignExponent & 0x7FFF);
  if (exponent == 0x7FFF) RaiseOverflow();           // infinity or not a number
  if (exponent == 0 || e.Mantissa == 0) return 0.0;  // zero, or an extended denormal far below our range
  exponent -= 16383;

  // Round the magnitude to 40 bits, ties away from zero: add half of the dropped part, cut.
  std::uint64_t mantissa = e.Mantissa + (std::uint64_t(1) << (DroppedBits - 1));
  if (mantissa < e.Mantissa) {  // carried out of the top bit: 1.111.. rounded up to 10.000..
    mantissa = std::uint64_t(1) << 63;
    ++exponent;
  }
  if (exponent < -128) return 0.0;  // 2^-128 is the smallest normal
  if (exponent > 126) RaiseOverflow();

  // Build the double directly: our 39 fraction bits fit its 52.
  const std::uint64_t fraction = ((mantissa << 1) >> 12) & ~((std::uint64_t(1) << (DroppedBits - 11)) - 1);
  const std::uint64_t bits =
      (std::uint64_t(e.SignExponent >> 15) << 63) | (std::uint64_t(exponent + 1023) << 52) | fraction;
  double d;
  std::memcpy(&d, &bits, sizeof d);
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
