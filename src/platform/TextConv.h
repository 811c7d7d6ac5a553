#pragma once
// Numbers as the user reads and types them. The decimal separator they are shown with is one
// setting: the program takes it from the user's locale at start-up, tests set it directly. Typed
// numbers take either separator. No C locale functions are used, so the process locale never
// changes a result.
#include "platform/Real.h"

#include <string>

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Shortest text with up to 15 significant digits: 15 digits, trailing zeros dropped. Fixed
// notation from 0.00001 up to 15 digits before the separator, otherwise "1,5E20" / "1E-6".
// Decimal ties of the 15th digit go to even.
std::string FloatToStr(long double value);
// A stored Real: the shortest text (at most 15 significant digits) that reads back as the same
// Real, so a value typed as "0,1" shows as "0,1" again.
std::string FloatToStr(Real value);

// Text to number, whatever the user's decimal separator: optional blanks, sign, digits with at
// most one separator, a comma or a point (no grouping: "1.000" is one), optional exponent
// "E"/"e" with sign. Anything else raises ConversionError.
long double StrToFloat(const std::string& text);
