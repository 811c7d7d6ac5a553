#include "platform/Errors.h"
#include "platform/Real.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>

namespace {
constexpr long double Two39 = 549755813888.0L;  // 2^39: one unit in the last place of 1.0 is 2^-39
}

TEST(RealStore, RoundsToFortyBitSignificand) {
  // 0.1 = 1.6 · 2^-4, so the last place is 2^-43: 0.1 · 2^43 = 879609302220.8 rounds up.
  const long double stored = Real(0.1L);
  EXPECT_EQ(stored, 879609302221.0L / 8796093022208.0L);
  EXPECT_NE(stored, (long double)0.1);
  EXPECT_NE(stored, 0.1L);
}

TEST(RealStore, Table) {
  struct Case {
    long double in;
    long double out;
  };
  const Case cases[] = {
      {0, 0},
      {1, 1},
      {-2.5L, -2.5L},
      {1 + 1 / (2 * Two39), 1 + 1 / Two39},        // a tie goes away from zero
      {-(1 + 1 / (2 * Two39)), -(1 + 1 / Two39)},  // also below zero
      {1 + 1 / (2 * Two39) - 0x1p-62L, 1},         // just below the tie goes down
      {1 + 3 / (2 * Two39), 1 + 2 / Two39},        // tie at an odd last place: still up
      {2 - 1 / (4 * Two39), 2},                    // the carry moves into the exponent
      {0x1p-128L, 0x1p-128L},                      // smallest normal
      {0x1p-129L, 0},                              // too small becomes 0
      {-0x1p-140L, 0},
      {(2 - 1 / Two39) * 0x1p126L, (2 - 1 / Two39) * 0x1p126L},  // largest
  };
  for (const auto& c : cases) {
    EXPECT_EQ((long double)Real(c.in), c.out) << (double)c.in;
  }
}

// The store's rounding, bit by bit on the extended format as it lies in memory, as a second way
// to the same result: (-1)^sign · 1.m · 2^e keeps the top 40 bits of the 64-bit significand,
// adding half of the 24 dropped ones first. Returns false for the overflow.
bool StoreByBits(long double v, double& out) {
  std::uint64_t m = 0;
  std::uint16_t se = 0;
  std::memcpy(&m, &v, 8);
  std::memcpy(&se, reinterpret_cast<const unsigned char*>(&v) + 8, 2);
  int e = se & 0x7FFF;
  if (e == 0x7FFF) return false;
  out = 0;
  if (e == 0 || m == 0) return true;
  e -= 16383;
  std::uint64_t r = m + (std::uint64_t(1) << 23);
  if (r < m) {
    r = std::uint64_t(1) << 63;
    ++e;
  }
  if (e < -128) return true;
  if (e > 126) return false;
  out = std::ldexp(double(r >> 24), e - 39);
  if (se & 0x8000) out = -out;
  return true;
}

long double Extended(std::uint64_t mantissa, std::uint16_t signExponent) {
  long double v = 0;
  std::memcpy(&v, &mantissa, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signExponent, 2);
  return v;
}

// Millions of extended values, most of them near a tie of the 40-bit rounding and near the ends
// of the range, every one stored as the bits say: the same value, or the overflow.
TEST(RealStore, AgreesWithTheBitsOfTheExtendedFormat) {
  std::mt19937_64 random(20240611);
  const auto check = [](long double v) {
    double expected = 0;
    const bool fits = StoreByBits(v, expected);
    try {
      const double stored = (long double)Real(v);
      ASSERT_TRUE(fits) << std::hexfloat << v;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(stored), std::bit_cast<std::uint64_t>(expected))
          << std::hexfloat << v;
    } catch (const OverflowError&) {
      ASSERT_FALSE(fits) << std::hexfloat << v;
    }
  };
  const int edges[] = {0,           1,           16383 - 1100, 16383 - 1023, 16383 - 1022,
                       16383 - 130, 16383 - 129, 16383 - 128,  16383 - 127,  16383,
                       16383 + 125, 16383 + 126, 16383 + 127,  16383 + 1023, 16383 + 1024,
                       0x7FFE,      0x7FFF};
  for (int k = 0; k < 3000000; ++k) {
    std::uint64_t m = random() | (std::uint64_t(1) << 63);
    switch (k % 4) {
      case 0:  // the dropped 24 bits within 2^11 of the tie: where the double may sit on it
        m = (m & ~std::uint64_t(0xFFFFFF)) + 0x800000 + (random() % 4097) - 2048;
        break;
      case 1:  // every fraction bit set: the rounding carries into the exponent
        m |= 0xFFFFFFFFFFull << (random() % 40);
        break;
      case 2:  // a few low bits only
        m = (m & ~std::uint64_t(0xFFFFFF)) | (random() % 8) << (random() % 22);
        break;
      default:
        break;
    }
    int e = k % 3 == 0 ? edges[random() % std::size(edges)] : int(16383 - 140 + random() % 280);
    if (random() % 50 == 0) m = std::uint64_t(1) << 63;  // a power of two (or an infinity)
    // The explicit integer bit is clear exactly in zeros and denormals: the processor makes no
    // other kind of value.
    if (e == 0) m = random() % 2 ? m & ~(std::uint64_t(1) << 63) : 0;
    check(Extended(m, std::uint16_t(e | (random() % 2 ? 0x8000 : 0))));
  }
  check(Extended(~std::uint64_t(0), 0x7FFF));  // a not-a-number with every payload bit set
  check(Extended(~std::uint64_t(0), 0xFFFF));
}

TEST(RealStore, TooLargeOrNotFiniteRaisesOverflow) {
  const long double cases[] = {0x1p127L,
                               -0x1p127L,
                               (2 - 1 / (2 * Two39)) * 0x1p126L,
                               1e300L,
                               std::numeric_limits<long double>::infinity(),
                               std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : cases) {
    EXPECT_THROW(Real r(v), OverflowError) << (double)v;
  }
}

TEST(RealStore, AssignmentRoundsAndKeepsOldValueOnOverflow) {
  Real r = 3;
  EXPECT_THROW(r = 1e40L, OverflowError);
  EXPECT_EQ((long double)r, 3);
  r = r * 0.1L;  // computed in extended, rounded once when stored
  EXPECT_EQ((long double)r, (long double)Real(3 * (long double)Real(0.1L)));
}

TEST(RealStore, SixByteLayout) {
  struct Case {
    long double value;
    std::uint8_t bytes[6];
  };
  const Case cases[] = {
      {0, {0, 0, 0, 0, 0, 0}},
      {1, {129, 0, 0, 0, 0, 0}},
      {-2.5L, {130, 0, 0, 0, 0, 0xA0}},
      {0.75L, {128, 0, 0, 0, 0, 0x40}},
  };
  for (const auto& c : cases) {
    std::uint8_t out[6];
    Real(c.value).ToBytes(out);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], c.bytes[i]) << (double)c.value << " byte " << i;
  }
}

TEST(CheckedArithmetic, RaisesInsteadOfNanOrInfinity) {
  EXPECT_THROW(Div(0, 0), InvalidOperationError);
  EXPECT_THROW(Div(1, 0), DivisionByZeroError);
  EXPECT_THROW(Div(-1, 0), DivisionByZeroError);
  EXPECT_THROW(Div(1e4000L, 1e-4000L), OverflowError);
  EXPECT_THROW(Sqrt(-1), InvalidOperationError);
  EXPECT_EQ(Div(3, 4), 0.75L);
  EXPECT_EQ(Sqrt(2.25L), 1.5L);
  EXPECT_EQ(Sqrt(0), 0);
}

TEST(Round, HalvesGoToEvenNeighbour) {
  struct Case {
    long double in;
    std::int32_t out;
  };
  const Case cases[] = {{2.5L, 2},
                        {3.5L, 4},
                        {-2.5L, -2},
                        {-3.5L, -4},
                        {0.5L, 0},
                        {1.5L, 2},
                        {2.4999L, 2},
                        {-0.5L, 0},
                        {7, 7},
                        {2147483647.4L, 2147483647},
                        {-2147483648.5L, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << (double)c.in;
}

TEST(Round, OutOfRangeRaisesInvalidOperation) {
  const long double cases[] = {2147483647.5L, 2147483648.0L, -2147483649.0L, 1e20L,
                               std::numeric_limits<long double>::quiet_NaN()};
  for (long double v : cases) EXPECT_THROW(Round(v), InvalidOperationError) << (double)v;
}

TEST(Errors, GermanMessages) {
  EXPECT_STREQ(InvalidOperationError().what(), "Ungültige Gleitkommaoperation");
  EXPECT_STREQ(DivisionByZeroError().what(), "Gleitkommadivision durch Null");
  EXPECT_STREQ(OverflowError().what(), "Gleitkommaüberlauf");
  EXPECT_STREQ(AbstractError().what(), "Abstrakter Fehler");
  EXPECT_STREQ(ConversionError("x").what(), "'x' ist kein gültiger Gleitkommawert");
}
