#pragma once
// tSheet: the sheet of paper a drawing is printed on, a window on the paper (in cm, one scene unit
// being one centimetre) with a size in pixels, and the paper formats the drawing options offer.
//
// Pixel size rule, the same everywhere: a side of c cm at d dots per inch has
// floor(c / 2.54 · d + 0.5) pixels (halves round up), so A4 portrait at 300 DPI is 2480 × 3508.
#include "anamorphosis/PixelFrame.h"
#include "platform/Real.h"

#include <cstdint>
#include <optional>
#include <string>

// The choices of the drawing options' "Blatt", in the order of its list.
enum class SheetFormat {
  Whole = 0,  // "Ganze Zeichnung": no sheet, the drawing as large as its extent
  A4Portrait,
  A4Landscape,
  A3Portrait,
  A3Landscape,
  LetterPortrait,
  LetterLandscape,
  Custom,  // "Eigenes Format": width and height given in cm
};
constexpr int SheetFormatCount = 8;

// A sheet's width and height in cm.
struct tSheetSize {
  long double WidthCm = 0;
  long double HeightCm = 0;
  bool operator==(const tSheetSize&) const = default;
};

// A point of the paper, in cm.
struct tPaperPoint {
  long double U = 0;
  long double V = 0;
  bool operator==(const tPaperPoint&) const = default;
};

// Largest side of a sheet, cm.
constexpr long double MaxSheetSideCm = 500;

// The German name in the drawing options: "Ganze Zeichnung", "A4 hoch", "A4 quer", ...
const char* SheetFormatName(SheetFormat format);
// The size of a fixed format; none for Whole and Custom.
std::optional<tSheetSize> FormatSize(SheetFormat format);
// A fixed format by its name in scene files: "A4", "A4-landscape", "A3", "A3-landscape",
// "Letter", "Letter-landscape"; none for other names.
std::optional<SheetFormat> SheetFormatByKey(const std::string& key);
// The name in scene files of a fixed format; null for Whole and Custom.
const char* SheetFormatKey(SheetFormat format);
// The fixed format of exactly this size; none for any other size.
std::optional<SheetFormat> FixedFormatOfSize(const tSheetSize& size);
// The names SheetFormatByKey takes, for messages.
extern const char* const SheetFormatKeys;  // "A4, A4-landscape, A3, ..."

// Raises a German VarIraError unless both sides are finite, above 0 and at most MaxSheetSideCm.
void CheckSheetSize(const tSheetSize& size);
extern const char* const SheetSizeMessage;  // "Breite und Höhe des Blatts müssen ..."

// Pixels along a side of cm centimetres at dpi dots per inch: floor(cm / 2.54 · dpi + 0.5).
std::int32_t SheetPixels(long double cm, long double dpi);
// The centimetres that pixels at dpi dots per inch take on paper: pixels · 2.54 / dpi.
long double CmOfPixels(std::int32_t pixels, long double dpi);

struct tSheet {
  tPaperPoint Origin;  // the lower-left corner on the paper
  tSheetSize Size;
  std::int32_t Width = 0;  // pixels, SheetPixels of the sides
  std::int32_t Height = 0;
};

// The sheet of that size at that origin with its pixels at dpi. Checks the size (CheckSheetSize).
tSheet MakeSheet(const tSheetSize& size, const tPaperPoint& origin, long double dpi);

// The frame of a sheet: its lower-left corner at the left edge of column 0 and the bottom of the
// last row, Left = Round(Origin.U·Scale) and Top = Round(Origin.V·Scale) + Height. Raises a German
// VarIraError (SheetTooFarMessage) when the corner lies 10^9 pixels or more from the paper's origin.
tPixelFrame SheetFrame(const tSheet& sheet, Real scale);
extern const char* const SheetTooFarMessage;
