/*
 * Settles scale, sheet and marks once in the constructor, then paints by handing the work to the
 * painter and adding the marks to its pixels. Writing a file runs through the band path, so each
 * band carries its marks before it is written.
 */
#include "painting/Drawing.h"

#include "painting/Marks.h"
#include "painting/Placement.h"
#include "platform/Errors.h"

tDrawing::tDrawing(PainterChoice choice, const tAnamorph& anamorph, long double dpi,
                   const tSheetRequest& request, bool wholeBitmap)
    : Source(anamorph), WithMarks(request.Marks.value_or(request.Size.has_value())) {
  const Real scale = ScaleForDpi(dpi);
  if (!request.Size) {
    PainterPtr = MakePainter(choice, anamorph, scale, nullptr, wholeBitmap);
    if (WithMarks) Footprint = MirrorFootprint(anamorph);
    return;
  }
  // The resolution is judged before the sheet, as the painter judges it first.
  if (!(scale > 0)) throw VarIraError(ScaleNotPositiveMessage);
  CheckSheetSize(*request.Size);
  Footprint = MirrorFootprint(anamorph);
  const tPaperPoint origin =
      request.Origin ? *request.Origin : PlaceSheet(anamorph, *request.Size, Footprint);
  tSheetPlacement placement;
  placement.Sheet = MakeSheet(*request.Size, origin, dpi);
  placement.Coverage = SheetCoverage(anamorph, placement.Sheet);
  placement.Footprint = Footprint;
  SheetPlacement = placement;
  // Passes the sheet held in the member, not the local one, so the pointer stays valid after the
  // constructor returns.
  PainterPtr = MakePainter(choice, anamorph, scale, &SheetPlacement->Sheet, wholeBitmap);
}

void tDrawing::Paint() {
  PainterPtr->Paint();
  if (WithMarks) DrawMarks(PainterPtr->Bitmap.GetCanvas(), Frame(), Source, Footprint);
}

void tDrawing::PaintIntoFile(const std::string& path, DrawingFormat format, long double dpi) {
  const tPainter& painter = *PainterPtr;
  const auto writer = OpenBandWriter(path, format, painter.OutWidth, painter.OutHeight, double(dpi));
  // Bands aim at no more than 8 MB: 4096 pixels take 16384 bytes a row, which gives at most 512
  // rows.
  PaintInBands(FileBandRows(painter.OutWidth, painter.OutHeight), writer->BottomUp(),
               [&](Bitmap& band, int) { writer->Write(band); });
  // Reached only when every band was written; an exception on the way skips it.
  writer->Commit();
}

void tDrawing::PaintInBands(int bandRows, bool bottomUp, const tPainter::tBandSink& deliver) {
  PainterPtr->PaintInBands(bandRows, bottomUp, [&](::Bitmap& band, int top) {
    // The marks clip to the band's rows as they clip to the bitmap's.
    if (WithMarks) DrawMarks(band.GetCanvas(), Frame(), Source, Footprint);
    deliver(band, top);
  });
}
