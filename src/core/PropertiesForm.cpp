#include "core/PropertiesForm.h"

#include "platform/TextConv.h"

#include <map>

FieldOverflowError::FieldOverflowError(int field, const std::string& text)
    : Field(field), Message("'" + text + "' ist zu groß für einen Gleitkommawert") {}

long double ReadField(int field, const std::string& text) {
  long double value = 0;
  try {
    value = StrToFloat(text);
  } catch (const ConversionError&) {
    throw FieldError(field, text);
  }
  try {
    Real::Store(value);
  } catch (const OverflowError&) {
    throw FieldOverflowError(field, text);
  }
  return value;
}

std::vector<long double> ReadFields(const std::vector<std::string>& texts) {
  std::vector<long double> values;
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) values.push_back(ReadField(int(i), texts[i]));
  return values;
}

namespace {
// By kind code: every code may have a form.
std::map<std::int32_t, tPropertiesForm*>& Forms() {
  static std::map<std::int32_t, tPropertiesForm*> forms;
  return forms;
}
}  // namespace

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
