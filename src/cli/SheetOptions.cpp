/*
 * Turns option texts into values in two steps: strict parsing of the whole text, then, for formats
 * and grids, a range check shared with the print settings. The parsing helpers only return false;
 * their callers raise the InputError that names the option, and put the same name before a message
 * from the range checks.
 */
#include "cli/SheetOptions.h"

#include "platform/Errors.h"
#include "scene/SceneFile.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace {
// The whole text as one finite number; false otherwise.
bool ReadNumber(const std::string& text, long double& value) {
  double v = 0;
  const char* end = text.data() + text.size();
  const auto res = std::from_chars(text.data(), end, v);
  // Leftover characters fail, so "20cm" is refused; from_chars also reads "inf" and "nan", which
  // isfinite turns away. On failure value stays untouched.
  if (res.ec != std::errc() || res.ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// "a<sep>b" as two finite numbers.
bool ReadPair(const std::string& text, char sep, long double& a, long double& b) {
  // Splits at the first separator: "20x30" gives 20 and 30, but "20x30x5" leaves "30x5", which
  // ReadNumber refuses.
  const std::size_t at = text.find(sep);
  return at != std::string::npos && ReadNumber(text.substr(0, at), a) && ReadNumber(text.substr(at + 1), b);
}
}  // namespace

namespace {
// A fixed format's name or WIDTHxHEIGHT in cm, for the option.
tSheetSize FormatOption(const std::string& option, const std::string& text) {
  if (const auto format = SheetFormatByKey(text)) return *FormatSize(*format);
  tSheetSize size;
  if (!ReadPair(text, 'x', size.WidthCm, size.HeightCm))
    throw InputError(option + ": „" + text + "“ ist kein Format (" + SheetFormatKeys +
                     " oder BREITExHÖHE in cm)");
  // ReadPair lets zero and negative numbers through, so the range is checked here.
  try {
    CheckSheetSize(size);
  } catch (const VarIraError& e) {
    throw InputError(option + ": " + e.what());
  }
  return size;
}
}  // namespace

tSheetSize SheetOption(const std::string& text) { return FormatOption("--sheet", text); }

tSheetSize PagesOption(const std::string& text) { return FormatOption("--pages", text); }

long double CentimetresOption(const std::string& option, const std::string& text) {
  long double value = 0;
  if (!ReadNumber(text, value) || value < 0)
    throw InputError(option + ": „" + text + "“ ist keine Länge von mindestens 0 cm");
  return value;
}

tPaperPoint SheetOriginOption(const std::string& text) {
  tPaperPoint origin;
  if (!ReadPair(text, ',', origin.U, origin.V))
    throw InputError("--sheet-origin: „" + text + "“ sind nicht zwei Zahlen U,V in cm");
  return origin;
}

bool MarksOption(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw InputError("--marks: „" + text + "“: true oder false erwartet");
}

tGridSettings GridOption(const std::string& text) {
  const std::size_t at = text.find('x');
  tGridSettings grid;
  const auto count = [&](const std::string& part, int& value) {
    const char* end = part.data() + part.size();
    const auto res = std::from_chars(part.data(), end, value);
    // A count beyond int is refused as too large, not read as a number.
    if (res.ec == std::errc::result_out_of_range) value = INT_MAX;
    // On overflow from_chars still moves ptr past the digits, so "99999999999x6" passes here with
    // INT_MAX columns and CheckGridSettings gives the message.
    return !part.empty() && res.ptr == end &&
           (res.ec == std::errc() || res.ec == std::errc::result_out_of_range);
  };
  if (at == std::string::npos || !count(text.substr(0, at), grid.Columns) ||
      !count(text.substr(at + 1), grid.Rows))
    throw InputError("--grid: „" + text + "“ sind nicht zwei ganze Zahlen SPALTENxZEILEN");
  try {
    CheckGridSettings(grid);
  } catch (const VarIraError& e) {
    throw InputError(std::string("--grid: ") + e.what());
  }
  return grid;
}
