#include "platform/Real.h"

#include "platform/ArithErrors.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
// The x87 extended format as it lies in memory: explicit 64-bit significand, then sign and
// 15-bit exponent.
struct Extended {
  std::uint64_t Mantissa;
  std::uint16_t SignExponent;
};

constexpr int ExtendedBias = 16383;
constexpr int SmallestExponent = -128;  // 2^-128 is the smallest normal
constexpr int LargestExponent = 126;    // values below 2^127
constexpr int DroppedBits = 64 - 40;    // extended significand minus ours
}  // namespace

double Real::Store(long double v) {
  static_assert(std::numeric_limits<long double>::digits == 64, "needs the 80-bit extended format");
  if (v == 0) return 0.0;
  if (!std::isfinite(v)) throw OverflowError();

  Extended e{};
  std::memcpy(&e, &v, sizeof e);
  const bool negative = (e.SignExponent & 0x8000) != 0;
  int exponent = int(e.SignExponent & 0x7FFF);
  if (exponent == 0) return 0.0;  // an extended denormal is far below our range
  exponent -= ExtendedBias;

  // Round the magnitude to 40 bits, ties away from zero: add half of the dropped part, cut.
  std::uint64_t mantissa = e.Mantissa + (std::uint64_t(1) << (DroppedBits - 1));
  if (mantissa < e.Mantissa) {  // carried out of the top bit: 1.111.. rounded up to 10.000..
    mantissa = std::uint64_t(1) << 63;
    ++exponent;
  }
  mantissa &= ~((std::uint64_t(1) << DroppedBits) - 1);

  if (exponent < SmallestExponent) return 0.0;
  if (exponent > LargestExponent) throw OverflowError();

  // Build the double directly: the 39 fraction bits fit its 52.
  const std::uint64_t fraction = (mantissa << 1) >> 12;
  const std::uint64_t bits = (std::uint64_t(negative) << 63) |
                             (std::uint64_t(exponent + 1023) << 52) | fraction;
  return std::bit_cast<double>(bits);
}

void Real::ToBytes(std::uint8_t out[6]) const {
  std::memset(out, 0, 6);
  if (V == 0) return;
  const auto bits = std::bit_cast<std::uint64_t>(V);
  const int exponent = int((bits >> 52) & 0x7FF) - 1023;
  const std::uint64_t fraction = (bits & ((std::uint64_t(1) << 52) - 1)) >> 13;  // 39 bits
  out[0] = std::uint8_t(exponent + 129);
  for (int i = 0; i < 5; ++i) out[1 + i] = std::uint8_t(fraction >> (8 * i));
  if (bits >> 63) out[5] |= 0x80;
}

long double Div(long double a, long double b) {
  if (b == 0) {
    if (a == 0 || std::isnan(a)) throw InvalidOperationError();
    throw DivisionByZeroError();
  }
  const long double q = a / b;
  if (std::isinf(q)) throw OverflowError();
  if (std::isnan(q)) throw InvalidOperationError();
  return q;
}

long double Sqrt(long double x) {
  if (x < 0 || std::isnan(x)) throw InvalidOperationError();
  return std::sqrt(x);
}

std::int32_t Round(long double x) {
  // nearbyint rounds with the current mode, which is to nearest, halves to even.
  const long double r = std::nearbyint(x);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw InvalidOperationError();
  return std::int32_t(r);
}
