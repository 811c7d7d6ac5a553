#pragma once
// PDF files of a drawing through cairo's PDF surface.
//
// One page exactly the drawing's true size (width and height from its pixels and DotsPerInch),
// the drawing on it at 100 % without margins, drawn without interpolation (cairo writes
// "/Interpolate false" for the nearest-neighbour filter) and stored losslessly (Flate). Printed at
// "actual size", the page has the size of the drawing on paper.
#include "platform/Bitmap.h"

#include <string>

// Drawing resolution when DotsPerInch is unknown (0).
constexpr double DefaultPdfDotsPerInch = 72;

void SavePdfFile(const Bitmap& bitmap, const std::string& path);
