// ReadFields: the texts of a properties form as numbers, or the first field that holds none.
#include "core/PropertiesForm.h"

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
