/*
 * Checks the conversion of floating-point numbers to text and back against tables of exact
 * results, then ties the two directions together with a round trip. The decimal separator is state
 * shared by the conversions, so each test changes it through a scope object that restores it on
 * leaving. Values are shown both as a Real and as a long double, because the two give different
 * digits.
 */
#include "platform/Errors.h"
#include "platform/TextConv.h"

#include <gtest/gtest.h>

namespace {
// Sets the decimal separator for one test and puts the old one back.
class SeparatorScope {
public:
  // Old is initialised before the body runs, so it holds the separator from before the change.
  explicit SeparatorScope(char c) : Old(DecimalSeparator()) { SetDecimalSeparator(c); }
  ~SeparatorScope() { SetDecimalSeparator(Old); }

private:
  char Old;
};
}  // namespace

TEST(FloatToStr, StoredRealsShowShortest) {
  SeparatorScope german(',');
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {-2.5L, "-2,5"},
      {0.5L, "0,5"},
      {0.1L, "0,1"},
      {1.33L, "1,33"},
      {20, "20"},
      {0.00001L, "0,00001"},
      {1e-6L, "1E-6"},
      {1.5e20L, "1,5E20"},
      {123456, "123456"},
      {-0.001L, "-0,001"},
      {1e14L, "100000000000000"},
      {1e15L, "1E15"},
      {1.0L / 3, "0,3333333333335"},
  };
  // Converting to Real first decides the digits: a third gives 0,3333333333335 here, but
  // 0.333333333333333 as a plain long double in the next test.
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(Real(c.value)), c.text) << (double)c.value;
}

TEST(FloatToStr, ExtendedValuesWithFifteenDigits) {
  SeparatorScope english('.');
  struct Case {
    long double value;
    const char* text;
  };
  const Case cases[] = {
      {10, "10"},
      {5, "5"},
      {1.0L / 3, "0.333333333333333"},
      {123456789012345.0L, "123456789012345"},
      {1234567890123456.0L, "1.23456789012346E15"},
      // Decimal ties of the 15th digit go to the even neighbour.
      {1000000000000005.0L, "1E15"},
      {1000000000000015.0L, "1.00000000000002E15"},
      {-0.0L, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << (double)c.value;
}

// A comma and a point are both the decimal separator, whatever separator numbers are shown with.
TEST(StrToFloat, ReadsCommaAndPointUnderEitherSeparator) {
  struct Case {
    const char* text;
    long double value;
  };
  const Case cases[] = {
      {"1,5", 1.5L}, {"1.5", 1.5L}, {" 2 ", 2},        {"-3e2", -300},       {",5", 0.5L},
      {".5", 0.5L},  {"5,", 5},     {"5.", 5},         {"+1,25E-1", 0.125L}, {"+1.25E-1", 0.125L},
      {"0.1", 0.1L}, {"0,1", 0.1L}, {"1,33", 1.33L},   {"1.33", 1.33L},      {"7", 7},
      {"1.000", 1},  {"1,000", 1},  {"-0,25e+2", -25},
  };
  for (const char separator : {',', '.'}) {
    SeparatorScope scope(separator);
    // Compared without tolerance: "0,1" must give exactly the value of the literal 0.1L. A point
    // never groups thousands, so "1.000" is 1.
    for (const auto& c : cases) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text << " with " << separator;
  }
}

TEST(StrToFloat, RejectsWhatIsNotANumber) {
  // "1e5000" is well formed but exceeds the range of long double; "0x10", "nan" and "inf" are
  // forms that strtold would accept.
  const char* const texts[] = {"",        "  ",  "abc", "1e",     "1,2,3", "1.2.3", "1,2.3",
                               "1.000,5", "--1", "1 2", "1e5000", "e5",    ",",     ".",
                               "0x10",    "nan", "inf", "1e2,5",  "1'000"};
  for (const char separator : {',', '.'}) {
    SeparatorScope scope(separator);
    for (const char* text : texts) {
      try {
        StrToFloat(text);
        // Reached only when nothing was thrown; the failure is not fatal, so the remaining texts
        // are still tried.
        ADD_FAILURE() << "accepted '" << text << "' with " << separator;
      } catch (const ConversionError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("'") + text + "' ist kein gültiger Gleitkommawert");
      }
    }
  }
}

TEST(TextConv, RoundTripOfStoredReals) {
  SeparatorScope german(',');
  const long double values[] = {0.1L, 1.33L, -7.25L, 3.14159265358979L, 1e-7L, 2.5e12L, 1.0L / 7};
  for (long double v : values) {
    const Real r(v);
    // The value was already narrowed to Real, so the text must carry enough digits to recover that
    // stored value, not the original long double.
    EXPECT_EQ((long double)Real(StrToFloat(FloatToStr(r))), (long double)r) << FloatToStr(r);
  }
}
