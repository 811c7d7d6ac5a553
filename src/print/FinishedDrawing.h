#pragma once
// tFinishedDrawing: a finished drawing as it leaves the program, one value beside its pixels:
// their resolution, the sheet, the pages, the grid and the drawing as lines. It is the one door
// to a file (Save, every format, chosen by SaveFormatOfName) and to a printer (Print); the
// drawing (Drawing.h), the output window and printing all go through it, so each gives the same
// file.
//
// A PDF holds the pixels at 100 % on one page, exactly the sheet or the pixels' own size, or cut
// over pages with their overview (Pages.h); with a grid, the grid's page last (GridPagePdf.h). An
// SVG holds the lines only.
#include "formats/BandWriter.h"
#include "platform/Bitmap.h"
#include "print/DrawingGrid.h"
#include "print/Pages.h"
#include "print/Printer.h"
#include "print/VectorDrawing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// "Seiten gibt es nur als PDF-Datei."
extern const char* const PagesNeedPdfMessage;
// "Diese Zeichnung gibt es nicht als Linien."
extern const char* const NoLinesMessage;

// The pixels Save writes: finished ones, or a painter's, painted only when a file needs them.
struct tDrawingPixels {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // The whole bitmap, painted first when it is not yet.
  std::function<const Bitmap&()> Whole;
  // Paints the drawing band by band into a file's writer (from the writer's end); none: the
  // whole bitmap is written.
  std::function<void(tBandWriter& writer)> IntoBands;
};
// Pixels that are finished.
tDrawingPixels FinishedPixels(const Bitmap& pixels);

struct tFinishedDrawing {
  long double Dpi = 72;
  std::optional<tSheetSize> Sheet;     // none: the pixels' own size
  std::optional<tPageSettings> Pages;  // none: one page
  std::optional<tGridSettings> Grid;   // none: no grid's page
  Bitmap Picture;                      // the picture the grid's page shows; empty without a grid
  std::optional<tVectorPage> Lines;    // the drawing as lines; none: no SVG

  // The size the pixels print at: the sheet, or the pixels at Dpi.
  tSheetSize PrintSize(const Bitmap& pixels) const;
  // The pages' layout for pixels; none without pages.
  std::optional<tPageLayout> Layout(const Bitmap& pixels) const;

  // Saves the drawing in the format the name asks for (SaveFormatOfName), with the resolution in
  // the file, beside its target and moved into place. BMP and PNG are written band by band when
  // the pixels come so; a PDF as said above; an SVG from Lines (NoLinesMessage without them). With
  // pages only a PDF is written; any other format is refused (PagesNeedPdfMessage).
  void Save(const std::string& path, const tDrawingPixels& pixels) const;
  // Prints pixels on printer (already chosen and set up) as Printer.h says, with the pages'
  // overlap (1 cm without pages); the number of sheets printed. Raises a German VarIraError when
  // the printer's margins leave no room.
  int Print(tPrinter& printer, const Bitmap& pixels) const;
};
