// Numbers as the user types them. The first byte chooses the decimal separator ("," or "." as
// itself, any other byte by its lowest bit), the rest is the text. A refused text must raise
// ConversionError or OverflowError; an accepted number must be finite, and a Real made from it
// must show as a text that reads back as the same Real.
#include "platform/Errors.h"
#include "platform/Real.h"
#include "platform/TextConv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Finding(const char* what, const std::string& text, const std::string& shown) {
  std::fprintf(stderr, "fuzz_text: %s (separator '%c', input \"%s\", shown \"%s\")\n", what,
               DecimalSeparator(), text.c_str(), shown.c_str());
  std::abort();
}

bool Shown(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == 'E' || c == DecimalSeparator())) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char first = char(data[0]);
  SetDecimalSeparator(first == ',' || first == '.' ? first : (data[0] & 1) ? ',' : '.');
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  long double value = 0;
  try {
    value = StrToFloat(text);
  } catch (const ConversionError&) {
    return 0;
  } catch (const OverflowError&) {
    return 0;
  }
  if (!std::isfinite(value)) Finding("accepted a number that is not finite", text, "");
  const std::string full = FloatToStr(value);
  if (!Shown(full)) Finding("FloatToStr(long double) made an unexpected text", text, full);

  Real stored;
  try {
    stored = Real(value);
  } catch (const OverflowError&) {
    return 0;  // does not fit in a Real
  }
  const std::string shown = FloatToStr(stored);
  if (!Shown(shown)) Finding("FloatToStr(Real) made an unexpected text", text, shown);
  long double back = 0;
  try {
    back = StrToFloat(shown);
  } catch (const VarIraError&) {
    Finding("FloatToStr(Real) made a text that StrToFloat refuses", text, shown);
  }
  Real again;
  try {
    again = Real(back);
  } catch (const OverflowError&) {
    Finding("FloatToStr(Real) made a text too large for a Real", text, shown);
  }
  if (static_cast<long double>(again) != static_cast<long double>(stored))
    Finding("FloatToStr(Real) does not read back as the same Real", text, shown);
  return 0;
}
