/*
 * Looks up the fixed paper formats and turns sheet sizes in centimetres into pixel counts and
 * pixel frames. The format functions read one table, indexed by the format's number; an entry with
 * a null key has no fixed size and is passed over by the searches. MakeSheet checks the size
 * before it works out the pixels, and SheetFrame builds on the height stored there.
 */
#include "print/Sheet.h"

#include "platform/Errors.h"

#include <cmath>

namespace {
struct tFormatEntry {
  const char* Name;
  const char* Key;  // in scene files; null for Whole and Custom
  long double WidthCm;
  long double HeightCm;
};

// In the order of SheetFormat. Letter is 8.5 × 11 inches.
constexpr tFormatEntry Formats[SheetFormatCount] = {
    {"Ganze Zeichnung", nullptr, 0, 0},
    {"A4 hoch", "A4", 21, 29.7L},
    {"A4 quer", "A4-landscape", 29.7L, 21},
    {"A3 hoch", "A3", 29.7L, 42},
    {"A3 quer", "A3-landscape", 42, 29.7L},
    {"Letter hoch", "Letter", 21.59L, 27.94L},
    {"Letter quer", "Letter-landscape", 27.94L, 21.59L},
    {"Eigenes Format", nullptr, 0, 0},
};
}  // namespace

const char* const SheetFormatKeys = "A4, A4-landscape, A3, A3-landscape, Letter, Letter-landscape";
const char* const SheetSizeMessage =
    "Breite und Höhe des Blatts müssen größer als 0 und höchstens 500 cm sein.";

// Indexes the table unchecked, so format must be one of the enumerators.
const char* SheetFormatName(SheetFormat format) { return Formats[int(format)].Name; }

std::optional<tSheetSize> FormatSize(SheetFormat format) {
  const tFormatEntry& f = Formats[int(format)];
  if (!f.Key) return std::nullopt;
  return tSheetSize{f.WidthCm, f.HeightCm};
}

std::optional<SheetFormat> SheetFormatByKey(const std::string& key) {
  for (int i = 0; i < SheetFormatCount; ++i)
    if (Formats[i].Key && key == Formats[i].Key) return SheetFormat(i);
  return std::nullopt;
}

const char* SheetFormatKey(SheetFormat format) { return Formats[int(format)].Key; }

// The sides are compared exactly: a 29.7 that went through a double matches no entry where long
// double is wider.
std::optional<SheetFormat> FixedFormatOfSize(const tSheetSize& size) {
  for (int i = 0; i < SheetFormatCount; ++i)
    if (Formats[i].Key && Formats[i].WidthCm == size.WidthCm && Formats[i].HeightCm == size.HeightCm)
      return SheetFormat(i);
  return std::nullopt;
}

void CheckSheetSize(const tSheetSize& size) {
  const auto fits = [](long double side) {
    return std::isfinite(side) && side > 0 && side <= MaxSheetSideCm;
  };
  if (!fits(size.WidthCm) || !fits(size.HeightCm)) throw VarIraError(SheetSizeMessage);
}

std::int32_t SheetPixels(long double cm, long double dpi) {
  // A side of 21 cm at 96 dpi is 793.70 pixels; adding 0.5 and rounding down gives 794.
  const long double pixels = std::floor(cm / 2.54L * dpi + 0.5L);
  // Far beyond any bitmap the painter makes; it refuses such a size with its own message.
  return pixels < 2147483647.0L ? std::int32_t(pixels) : 2147483647;
}

tSheet MakeSheet(const tSheetSize& size, const tPaperPoint& origin, long double dpi) {
  CheckSheetSize(size);
  return {origin, size, SheetPixels(size.WidthCm, dpi), SheetPixels(size.HeightCm, dpi)};
}

const char* const SheetTooFarMessage = "Das Blatt liegt zu weit vom Nullpunkt des Papiers entfernt.";

tPixelFrame SheetFrame(const tSheet& sheet, Real scale) {
  // Round raises outside the 32-bit range: a corner that far away is refused with a message.
  const long double left = sheet.Origin.U * scale;
  const long double bottom = sheet.Origin.V * scale;
  constexpr long double limit = 1.0e9L;
  // Negated so that a NaN corner, for which both comparisons are false, is refused too.
  if (!(std::fabs(left) < limit && std::fabs(bottom) < limit)) throw VarIraError(SheetTooFarMessage);
  // Summed in 64 bits, because a corner near the limit plus a tall sheet can exceed 32 bits. A
  // bottom at −1000 with 2970 rows puts Top at 1970.
  const std::int64_t top = std::int64_t(Round(bottom)) + sheet.Height;
  if (top > INT32_MAX) throw VarIraError(SheetTooFarMessage);
  tPixelFrame frame;
  frame.Scale = scale;
  frame.Left = Round(left);
  frame.Top = std::int32_t(top);
  frame.Width = sheet.Width;
  frame.Height = sheet.Height;
  return frame;
}

// Undoes SheetPixels only up to its rounding: 2480 pixels at 300 dpi give 20.997 cm, not 21.
long double CmOfPixels(std::int32_t pixels, long double dpi) { return pixels * 2.54L / dpi; }
