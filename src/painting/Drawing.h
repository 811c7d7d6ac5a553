#pragma once
// tDrawing: one drawing as the drawing options and the batch renderer make it: the painter, and
// with a sheet its placement on the paper and the marks. Without a sheet ("Ganze Zeichnung") it is
// the painter alone, as large as the drawing's extent.
#include "formats/PictureFile.h"
#include "painting/Footprint.h"
#include "painting/PainterChoice.h"
#include "painting/Sheet.h"

#include <memory>
#include <optional>
#include <string>

// What is asked of a drawing beyond the painter and the resolution.
struct tSheetRequest {
  std::optional<tSheetSize> Size;     // none: "Ganze Zeichnung"
  std::optional<tPaperPoint> Origin;  // the sheet's lower-left corner; none: placed automatically
  std::optional<bool> Marks;          // none: with a sheet, not without
};

// Where the sheet went and what it holds, for the report and for views of the print.
struct tSheetPlacement {
  tSheet Sheet;
  double Coverage = 0;                  // share of the picture's pixels wholly on the sheet
  std::optional<tFootprint> Footprint;  // the mirror's, when it has one
};

class tDrawing {
public:
  // Places the sheet and makes the painter; raises before any pixel is allocated when the
  // resolution is not above 0 (ScaleNotPositiveMessage), the sheet's size is refused
  // (CheckSheetSize), or the painter refuses. With wholeBitmap false the painter holds no bitmap:
  // the drawing is made with PaintInBands only.
  tDrawing(PainterChoice choice, const tAnamorph& anamorph, long double dpi, const tSheetRequest& request,
           bool wholeBitmap = true);

  // Paints the picture, then the marks when asked for.
  void Paint();
  // The same in bands of rows, each handed to deliver with its marks (tPainter::PaintInBands).
  void PaintInBands(int bandRows, bool bottomUp, const tPainter::tBandSink& deliver);
  // Paints straight into a file of a format that is written in bands (BMP, PNG; WritesInBands),
  // each band written as soon as it is done, with dpi in the file.
  void PaintIntoFile(const std::string& path, DrawingFormat format, long double dpi);

  tPainter& Painter() const { return *PainterPtr; }
  // Where the paper lies on the painter's bitmap.
  const tPixelFrame& Frame() const { return PainterPtr->Frame(); }
  // None without a sheet.
  const std::optional<tSheetPlacement>& Placement() const { return SheetPlacement; }
  bool Marks() const { return WithMarks; }

private:
  const tAnamorph& Source;
  std::optional<tSheetPlacement> SheetPlacement;
  std::optional<tFootprint> Footprint;
  bool WithMarks = false;
  std::unique_ptr<tPainter> PainterPtr;
};
