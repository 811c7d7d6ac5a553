#include "platform/Real.h"

#include "platform/Errors.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

void Real::RaiseOverflow() { throw OverflowError(); }

std::uint64_t Real::TieBelow(long double v, std::uint64_t bits) {
  const auto nearest = std::bit_cast<double>(bits);
  return std::fabs(v) < std::fabs((long double)nearest) ? bits - StoreHalf : bits;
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

namespace real_detail {
void RaiseZeroDivisor(long double a) {
  if (a == 0 || std::isnan(a)) throw InvalidOperationError();
  throw DivisionByZeroError();
}
void RaiseNotFinite(long double q) {
  if (std::isinf(q)) throw OverflowError();
  throw InvalidOperationError();
}
void RaiseInvalid() { throw InvalidOperationError(); }
}  // namespace real_detail

std::int32_t Round(long double x) {
  // rint rounds with the current mode, which is to nearest, halves to even. (nearbyint would also
  // save and restore the status flags on every call, which nothing here reads.)
  const long double r = __builtin_rintl(x);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw InvalidOperationError();
  return std::int32_t(r);
}
