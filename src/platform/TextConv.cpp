/*
 * Turns numbers into text and back. Both FloatToStr overloads go through Format, which rounds to a
 * number of significant digits and lays them out with the shared Separator. The Real overload also
 * calls StrToFloat to test whether a candidate text reads back as the same value. StrToFloat does
 * not consult Separator, so changing the setting affects output only.
 */
#include "platform/TextConv.h"

#include "platform/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
char Separator = '.';

constexpr int MaxDigits = 15;

// g++ 12 at -O3 inlines std::string's copies here and reports an overlap of impossible sizes
// (-Wrestrict, a known false positive of that compiler); the strings never overlap.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// value with `digits` significant digits in the user's notation.
std::string Format(long double value, int digits) {
  // Negative zero also compares equal to 0, so it shows without a sign.
  if (value == 0) return "0";
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  const std::string sci(buf, res.ptr);  // d.ddddde[+-]xx
  const auto ePos = sci.find('e');
  // Taken from the rounded text, not from value: 9.7 at one digit becomes "1e+01", so the exponent
  // is 1 and the result "10".
  const int exponent = std::atoi(sci.c_str() + ePos + 1);
  std::string sign;
  std::string mantissa = sci.substr(0, ePos);
  if (mantissa[0] == '-') {
    sign = "-";
    mantissa.erase(0, 1);
  }
  std::string allDigits;
  for (char c : mantissa)
    if (c != '.') allDigits += c;
  while (allDigits.size() > 1 && allDigits.back() == '0') allDigits.pop_back();

  std::string text;
  // Exponent 14 still gives 15 digits before the separator; 15 switches to E notation, as does
  // anything below 0.00001.
  if (exponent >= MaxDigits || exponent < -5) {
    text = allDigits.substr(0, 1);
    if (allDigits.size() > 1) text += Separator + allDigits.substr(1);
    text += "E" + std::to_string(exponent);
  } else if (exponent < 0) {
    // For 0.0015 the exponent is -3 and the digits are "15": two zeros follow the separator.
    text = "0" + std::string(1, Separator) + std::string(std::size_t(-exponent - 1), '0') + allDigits;
  } else {
    const auto intDigits = std::size_t(exponent) + 1;
    // Dropped trailing zeros come back here: 1500 has digits "15" and exponent 3, so two zeros are
    // appended.
    if (allDigits.size() <= intDigits) {
      text = allDigits + std::string(intDigits - allDigits.size(), '0');
    } else {
      text = allDigits.substr(0, intDigits) + Separator + allDigits.substr(intDigits);
    }
  }
  return sign + text;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}  // namespace

char DecimalSeparator() { return Separator; }
void SetDecimalSeparator(char separator) { Separator = separator; }

std::string FloatToStr(long double value) { return Format(value, MaxDigits); }

std::string FloatToStr(Real value) {
  const long double exact = value;
  // Counting upwards makes the first text that reads back the shortest one.
  for (int digits = 1; digits < MaxDigits; ++digits) {
    std::string text = Format(exact, digits);
    try {
      if (Real::Store(StrToFloat(text)) == exact) return text;
    } catch (const OverflowError&) {
      // Rounded to few digits a value near the largest Real goes past it ("2E38" for 1,7E38):
      // that text does not read back, more digits do.
    }
  }
  return Format(exact, MaxDigits);
}

long double StrToFloat(const std::string& text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;

  // Check the syntax ourselves and build the text that from_chars reads.
  std::string plain;
  std::size_t i = begin;
  if (i < end && (text[i] == '+' || text[i] == '-')) {
    // A leading plus is accepted but not copied, because from_chars rejects it.
    if (text[i] == '-') plain += '-';
    ++i;
  }
  int mantissaDigits = 0;
  bool separatorSeen = false;
  for (; i < end; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      // Counts digits on both sides of the separator, so "5," and ",5" pass while a lone ","
      // fails.
      ++mantissaDigits;
    } else if ((c == ',' || c == '.') && !separatorSeen) {
      plain += '.';
      separatorSeen = true;
    } else {
      break;
    }
  }
  bool valid = mantissaDigits > 0;
  if (valid && i < end && (text[i] == 'e' || text[i] == 'E')) {
    plain += 'e';
    ++i;
    if (i < end && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    int exponentDigits = 0;
    for (; i < end && text[i] >= '0' && text[i] <= '9'; ++i, ++exponentDigits) plain += text[i];
    valid = exponentDigits > 0;
  }
  // Leftover characters, such as a second separator in "1.000,5", make the text invalid.
  valid = valid && i == end;

  long double value = 0;
  if (valid) {
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A number out of long double's range, such as "1E99999", is refused too, not turned into
    // infinity.
    valid = res.ec == std::errc() && res.ptr == plain.data() + plain.size() && std::isfinite(value);
  }
  if (!valid) throw ConversionError(text);
  return value;
}
