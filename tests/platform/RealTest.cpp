#include "platform/Errors.h"
#include "platform/Real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
