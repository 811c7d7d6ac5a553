#include "core/PropertiesForm.h"

#include "platform/TextConv.h"

#include <map>

std::vector<long double> ReadFields(const std::vector<std::string>& texts) {
  std::vector<long double> values;
  values.reserve(texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    try {
      values.push_back(StrToFloat(texts[i]));
    } catch (const ConversionError&) {
      throw FieldError(int(i), texts[i]);
    }
  }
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
