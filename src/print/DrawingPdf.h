#pragma once
// What the PDF of a finished drawing holds: its pixels at 100 % on one page, exactly the sheet or
// the pixels' own size, or cut over pages with their overview (Pages.h); with a grid, the grid's
// page last (GridPagePdf.h). The drawing and the output window write their PDFs through it, so
// both give the same file.
#include "platform/Bitmap.h"
#include "print/DrawingGrid.h"
#include "print/Pages.h"

#include <optional>
#include <string>

struct tDrawingPdf {
  long double Dpi = 72;
  std::optional<tSheetSize> Sheet;     // none: the pixels' own size
  std::optional<tPageSettings> Pages;  // none: one page
  std::optional<tGridSettings> Grid;   // none: no grid's page
  Bitmap Picture;                      // the picture the grid's page shows; empty without a grid

  // The size the pixels print at: the sheet, or the pixels at Dpi.
  tSheetSize PrintSize(const Bitmap& pixels) const;
  // The pages' layout for pixels; none without pages.
  std::optional<tPageLayout> Layout(const Bitmap& pixels) const;
};

// Writes pixels as the PDF says, beside path and moved into place.
void SaveDrawingPdf(const Bitmap& pixels, const std::string& path, const tDrawingPdf& pdf);
