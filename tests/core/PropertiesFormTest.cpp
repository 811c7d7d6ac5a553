// ReadFields: the texts of a properties form as numbers, or the first field that holds none or one
// beyond its bound.
#include "core/PropertiesForm.h"

#include "platform/TextConv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ReadFields, NamesTheFirstFieldThatHoldsNoNumberARealCanStore) {
  struct Case {
    std::vector<std::string> texts;
    int field;  // -1: all read
    std::string message;
  };
  const Case cases[] = {
      {{"1,5", "-2.5", "3E2"}, -1, ""},
      {{"1", "abc", "1e300"}, 1, "'abc' ist kein gültiger Gleitkommawert"},
      {{"1", "1e300", "abc"}, 1, "'1e300' ist zu groß für einen Gleitkommawert"},
      {{"-1E39", "0"}, 0, "'-1E39' ist zu groß für einen Gleitkommawert"},
      {{"1E-50"}, -1, ""},  // too small to store is 0, not an error
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    try {
      const std::vector<long double> values = ReadFields(c.texts);
      EXPECT_EQ(c.field, -1);
      EXPECT_EQ(values.size(), c.texts.size());
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_EQ(e.what(), c.message);
    } catch (const FieldOverflowError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_EQ(ReadFields({"1,5", "-2.5"}), (std::vector<long double>{1.5L, -2.5L}));
  // A number too large is an overflow like any other for those who do not look at the field.
  EXPECT_THROW(ReadFields({"1e300"}), OverflowError);
}

// A field's bound holds for the number's magnitude, is judged before the number is stored (a number
// too large for a Real is beyond the bound too), and the bound itself is taken.
TEST(ReadFields, NamesTheFirstFieldBeyondItsBound) {
  struct Case {
    std::vector<std::string> texts;
    int field;  // -1: all read
    std::string message;
  };
  const std::vector<long double> bounds{100000, 100000, 2.5L};
  const Case cases[] = {
      {{"100000", "-100000", "2,5"}, -1, ""},
      {{"1e5", "-1E5", "-2.5", "1e30"}, -1, ""},  // the fourth field has no bound but a Real's
      {{"100000,01", "abc", "0"}, 0, "'100000,01' ist zu groß: höchstens 100000"},
      {{"0", "-1e20", "0"}, 1, "'-1e20' ist dem Betrag nach zu groß: höchstens 100000"},
      {{"0", "1e300", "0"}, 1, "'1e300' ist zu groß: höchstens 100000"},
      {{"0", "0", "2,6"}, 2, "'2,6' ist zu groß: höchstens 2,5"},
      {{"abc", "1e20"}, 0, "'abc' ist kein gültiger Gleitkommawert"},
      {{"0", "0", "0", "1e300"}, 3, "'1e300' ist zu groß für einen Gleitkommawert"},
  };
  // The bound as the user's numbers are shown.
  const char separator = DecimalSeparator();
  SetDecimalSeparator(',');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0] + " " + c.texts[1]);
    try {
      const std::vector<long double> values = ReadFields(c.texts, bounds);
      EXPECT_EQ(c.field, -1);
      EXPECT_EQ(values.size(), c.texts.size());
    } catch (const FieldRangeError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_EQ(e.what(), c.message);
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_EQ(e.what(), c.message);
    } catch (const FieldOverflowError& e) {
      EXPECT_EQ(e.Field, c.field);
      EXPECT_EQ(e.what(), c.message);
    }
  }
  SetDecimalSeparator(separator);
}
