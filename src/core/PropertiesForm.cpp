/*
 * Turns the texts of a properties form into checked numbers and keeps the table that maps kind
 * codes to forms. ReadFields passes each text to ReadField, which parses it through FieldNumber,
 * tests the bound and then tests whether a Real can hold it. A failure raises an error carrying
 * the field's index.
 */
#include "core/PropertiesForm.h"

#include "platform/TextConv.h"

#include <cmath>
#include <map>

FieldOverflowError::FieldOverflowError(int field, const std::string& text)
    : Field(field), Message("'" + text + "' ist zu groß für einen Gleitkommawert") {}

FieldRangeError::FieldRangeError(int field, const std::string& text, long double value, long double bound)
    : VarIraError("'" + text + (value < 0 ? "' ist dem Betrag nach zu groß" : "' ist zu groß") +
                  ": höchstens " + FloatToStr(bound)),
      Field(field) {}

long double FieldNumber(int field, const std::string& text) {
  try {
    return StrToFloat(text);
  } catch (const ConversionError&) {
    throw FieldError(field, text);
  }
}

long double ReadField(int field, const std::string& text, long double bound) {
  const long double value = FieldNumber(field, text);
  // The negated comparison also refuses a NaN, which compares false with everything. An infinite
  // bound skips the test.
  if (bound < NoFieldBound && !(std::fabs(value) <= bound)) throw FieldRangeError(field, text, value, bound);
  try {
    // Only the overflow check is wanted here: the result is dropped and the caller gets the
    // unrounded long double.
    Real::Store(value);
  } catch (const OverflowError&) {
    throw FieldOverflowError(field, text);
  }
  return value;
}

std::vector<long double> ReadFields(const std::vector<std::string>& texts,
                                    const std::vector<long double>& bounds) {
  std::vector<long double> values;
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    values.push_back(ReadField(int(i), texts[i], i < bounds.size() ? bounds[i] : NoFieldBound));
  return values;
}

namespace {
// By kind code: every code may have a form.
std::map<std::int32_t, tPropertiesForm*>& Forms() {
  static std::map<std::int32_t, tPropertiesForm*> forms;
  return forms;
}
}  // namespace

// The first lookup of a kind inserts a null entry, so callers must test the pointer. Map nodes do
// not move, so the reference outlives later insertions.
tPropertiesForm*& PropertiesFormOf(std::int32_t kind) { return Forms()[kind]; }

void ForgetPropertiesOf(std::int32_t objectId) {
  for (const auto& entry : Forms()) {
    tPropertiesForm* form = entry.second;
    if (form && form->BoundId() == objectId) {
      form->Dismiss();
      form->Unbind();
    }
  }
}
