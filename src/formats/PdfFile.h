#pragma once
// PDF files of a drawing through cairo's PDF surface.
//
// One page exactly the drawing's true size (width and height from its pixels and DotsPerInch, or
// a given page size),
// the drawing on it at 100 % without margins, drawn without interpolation (cairo writes
// "/Interpolate false" for the nearest-neighbour filter) and stored losslessly (Flate). Printed at
// "actual size", the page has the size of the drawing on paper.
#include "platform/Bitmap.h"

#include <string>

#include <optional>

// Drawing resolution when DotsPerInch is unknown (0).
constexpr double DefaultPdfDotsPerInch = 72;

// A page size given in cm, for a drawing on a sheet: the page is then exactly the sheet, whose
// pixels may differ from it by the rounding of a pixel; the drawing stays at 100 % in the page's
// upper left corner.
struct PdfPageCm {
  double Width;
  double Height;
};

void SavePdfFile(const Bitmap& bitmap, const std::string& path, std::optional<PdfPageCm> page = std::nullopt);
