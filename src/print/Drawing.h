#pragma once
// tDrawingSettings: what a drawing is asked to be (painter, resolution, sheet, marks, pages,
// grid), one value
// that the scene file's "drawing" block, the drawing options and varira-render's options fill.
// tDrawing: one drawing made from it, as the drawing options and the batch renderer make it: the
// painter, and with a sheet its placement on the paper and the marks. Without a sheet ("Ganze
// Zeichnung") it is the painter alone, as large as the drawing's extent.
#include "anamorphosis/Tolerance.h"
#include "formats/PictureFile.h"
#include "painting/PainterChoice.h"
#include "print/DrawingGrid.h"
#include "print/FinishedDrawing.h"
#include "print/Footprint.h"
#include "print/Marks.h"
#include "print/Pages.h"
#include "print/Sheet.h"
#include "print/VectorDrawing.h"

#include <memory>
#include <optional>
#include <string>

struct tDrawingSettings {
  PainterChoice Painter = PainterChoice::Rechteck;
  long double Dpi = 72;                    // dots per inch
  std::optional<tSheetSize> Sheet;         // none: "Ganze Zeichnung"
  std::optional<tPaperPoint> SheetOrigin;  // the sheet's lower-left corner; none: placed automatically
  std::optional<bool> Marks;               // none: with a sheet, not without
  std::optional<tPageSettings> Pages;      // none: one page (or file) for the whole drawing
  std::optional<tGridSettings> Grid;       // the drawing grid over the picture; none: no grid
  bool GridOnly = false;                   // with a grid: the grid and marks alone, no picture
  // The tolerance's limit (MinToleranceLimit .. MaxToleranceLimit): the drawing's marks get the
  // print line (TolerancePrintLine) and the renderer's report the tolerance; none: neither.
  std::optional<double> Tolerance{};

  // Whether the marks are drawn: as asked, else with a sheet and not without.
  bool WithMarks() const { return Marks.value_or(Sheet.has_value()); }
  bool operator==(const tDrawingSettings&) const = default;
};

// Where the sheet went and what it holds, for the report and for views of the print.
struct tSheetPlacement {
  tSheet Sheet;
  double Coverage = 0;                  // share of the picture's pixels wholly on the sheet
  std::optional<tFootprint> Footprint;  // the mirror's, when it has one
};

// Raises VarIraError unless limit lies from MinToleranceLimit to MaxToleranceLimit:
// "Der Spielraum braucht eine Grenze von 0.005 bis 0.2."
void CheckToleranceLimit(double limit);

// The refusals of a resolution too low to show anything: "Das Bild bedeckt in der Zeichnung weniger
// als ein Pixel: Die Auflösung ist zu klein." and "Die Zeichnung hätte bei dieser Auflösung keine
// Pixel: Die Auflösung ist zu klein."
extern const char* const PictureBelowPixelMessage;
extern const char* const NoPixelsMessage;

class tDrawing {
public:
  // Places the sheet and makes the painter, without its bitmap yet; raises before any pixel is
  // allocated when the resolution is not above 0 (ScaleNotPositiveMessage), the picture that reached
  // the paper spans less than a pixel both across and down (PictureBelowPixelMessage), the sheet's
  // size is refused (CheckSheetSize), the drawing would be no pixel wide or high (NoPixelsMessage:
  // a sheet always, the whole drawing where some of the picture reached the paper), or the painter
  // refuses.
  tDrawing(const tAnamorph& anamorph, const tDrawingSettings& settings);

  // Paints the marks when asked for, beneath the picture (they show only where no cell is
  // painted), into the painter's whole bitmap (made first, OutOfMemoryForDrawing when it cannot
  // be) and gives the bitmap the resolution.
  void Paint();
  // The same in bands of rows, each handed to deliver (tPainter::PaintInBands).
  void PaintInBands(int bandRows, bool bottomUp, const tPainter::tBandSink& deliver);
  // Saves the drawing through its finished value (Finished().Save: the format by the name). A
  // drawing not yet painted whole is painted straight into a BMP or PNG file band by band
  // (FileBandRows), each band written as soon as it is done, so it never needs its whole bitmap;
  // for a PDF it is painted whole first; an SVG gets the drawing as lines, nothing painted.
  void Save(const std::string& path);

  tPainter& Painter() const { return *PainterPtr; }
  // The grid as it lies on the drawing; none without one.
  const std::optional<tGridDrawing>& Grid() const { return GridLines; }
  // Where the paper lies on the painter's bitmap.
  const tPixelFrame& Frame() const { return PainterPtr->Frame(); }
  // None without a sheet.
  const std::optional<tSheetPlacement>& Placement() const { return SheetPlacement; }
  bool Marks() const { return WithMarks; }
  // The marks as they lie on the drawing (LayMarks); none without marks.
  const std::optional<tMarks>& MarkLayout() const { return MarkSet; }
  long double Dpi() const { return DotsPerInch; }
  // The drawing as lines (DrawingLines; with a grid the grid's lines and labels instead of the
  // border) on a page of the sheet's or the drawing's size, as an SVG file holds it.
  tVectorPage Lines() const;
  // The drawing as it leaves the program, beside its pixels: resolution, sheet, pages, grid and
  // lines (FinishedDrawing.h).
  tFinishedDrawing Finished() const;
  // The drawing (or its sheet) split over the pages asked for; none without pages.
  std::optional<tPageLayout> PageLayout() const;

  // The tolerance's probe over the drawing's frame, made at the first call.
  const tToleranceProbe& ToleranceProbe();
  // The tolerance for that limit (tToleranceProbe::Find), found once: the print line's, when the
  // marks have one with the same limit.
  const tTolerance& ToleranceFor(double limit);

private:
  // Lays the marks off the picture when they are asked for, with the tolerance's print line when
  // a limit is given, and gives them to the painter: as its underlay, and those without a free
  // place as its overlay.
  void DrawMarksBeneath(std::optional<double> tolerance);
  // Every line of the marks; none without marks.
  std::vector<tMarkLine> MarkLinesOf() const;
  // Gives the painter the grid as its overlay when one is asked for.
  void DrawGridOver(const tDrawingSettings& settings);

  const tAnamorph& Source;
  long double DotsPerInch;
  std::optional<tSheetPlacement> SheetPlacement;
  std::optional<tFootprint> Footprint;
  bool WithMarks = false;
  std::optional<tMarks> MarkSet;
  std::optional<tPageSettings> Pages;
  std::optional<tGridSettings> GridCells;
  std::optional<tGridDrawing> GridLines;
  bool PaintedWhole = false;
  std::unique_ptr<tPainter> PainterPtr;
  std::unique_ptr<tToleranceProbe> Probe;
  std::optional<tTolerance> Found;
  double FoundLimit = 0;
};

// Saves pixels that are no drawing (the views of the eye) in the format the name asks for
// (SaveFormatOfName), with their DotsPerInch and page as the PDF's page (SaveDrawing).
void SaveByName(const Bitmap& pixels, const std::string& path, std::optional<PdfPageCm> page = std::nullopt);
