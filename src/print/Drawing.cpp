#include "print/Drawing.h"

#include "platform/Errors.h"
#include "print/Marks.h"
#include "print/Placement.h"
#include "print/ToleranceText.h"
#include "print/VectorDrawing.h"

const char* const PictureBelowPixelMessage =
    "Das Bild bedeckt in der Zeichnung weniger als ein Pixel: Die Auflösung ist zu klein.";
const char* const NoPixelsMessage =
    "Die Zeichnung hätte bei dieser Auflösung keine Pixel: Die Auflösung ist zu klein.";

void CheckToleranceLimit(double limit) {
  if (!(limit >= MinToleranceLimit && limit <= MaxToleranceLimit))
    throw VarIraError("Der Spielraum braucht eine Grenze von 0.005 bis 0.2.");
}

namespace {
// Whether any lattice point of a picture pixel reached the paper; if so, raises
// PictureBelowPixelMessage when those points span less than a pixel at scale along both axes. The
// points are those of the painter's extent (Painter.h), without the paper's origin that it adds.
bool CheckPictureCoversAPixel(const tAnamorph& anamorph, Real scale) {
  if (anamorph.Picture.Empty()) return false;
  CheckPicture(anamorph.Picture);  // never read beyond the lattices
  bool any = false;
  long double minU = 0, maxU = 0, minV = 0, maxV = 0;
  for (int i = 0; i < anamorph.Picture.Width(); ++i)
    for (int j = 0; j < anamorph.Picture.Height(); ++j) {
      if (!anamorph.PaperHit[i][j]) continue;
      const long double u = anamorph.PaperU[i][j], v = anamorph.PaperV[i][j];
      if (!any || u < minU) minU = u;
      if (!any || u > maxU) maxU = u;
      if (!any || v < minV) minV = v;
      if (!any || v > maxV) maxV = v;
      any = true;
    }
  if (any && (maxU - minU) * scale < 1 && (maxV - minV) * scale < 1)
    throw VarIraError(PictureBelowPixelMessage);
  return any;
}
}  // namespace

tDrawing::tDrawing(const tAnamorph& anamorph, const tDrawingSettings& settings)
    : Source(anamorph), DotsPerInch(settings.Dpi), WithMarks(settings.WithMarks()), Pages(settings.Pages) {
  if (Pages) CheckPageSettings(*Pages);
  const Real scale = ScaleForDpi(DotsPerInch);
  // The resolution is judged before the picture, as the painter judges it first.
  if (!(scale > 0)) throw VarIraError(ScaleNotPositiveMessage);
  // An empty drawing would stand for the picture, on a sheet said to hold all of it.
  const bool reachesPaper = CheckPictureCoversAPixel(anamorph, scale);
  if (!settings.Sheet) {
    PainterPtr = MakePainter(settings.Painter, anamorph, scale, nullptr, false);
    if (reachesPaper && (PainterPtr->OutWidth == 0 || PainterPtr->OutHeight == 0))
      throw VarIraError(NoPixelsMessage);
    if (WithMarks) Footprint = MirrorFootprint(anamorph);
    DrawMarksBeneath(settings.Tolerance);
    DrawGridOver(settings);
    return;
  }
  CheckSheetSize(*settings.Sheet);
  if (SheetPixels(settings.Sheet->WidthCm, DotsPerInch) == 0 ||
      SheetPixels(settings.Sheet->HeightCm, DotsPerInch) == 0)
    throw VarIraError(NoPixelsMessage);
  Footprint = MirrorFootprint(anamorph);
  // A sheet placed for the marks holds them and keeps room for them off the picture.
  std::optional<tMarkRoom> marks;
  if (WithMarks && Footprint)
    marks = MarkRoom(anamorph, *Footprint, scale,
                     AreaBlockPixels(SheetPixels(settings.Sheet->WidthCm, DotsPerInch),
                                     SheetPixels(settings.Sheet->HeightCm, DotsPerInch), scale));
  const tPaperPoint origin =
      settings.SheetOrigin ? *settings.SheetOrigin : PlaceSheet(anamorph, *settings.Sheet, Footprint, marks);
  tSheetPlacement placement;
  placement.Sheet = MakeSheet(*settings.Sheet, origin, DotsPerInch);
  placement.Coverage = SheetCoverage(anamorph, placement.Sheet);
  placement.Footprint = Footprint;
  SheetPlacement = placement;
  // The painter's own size check first, so a sheet too large is refused as the painter refuses it.
  const tSheet& sheet = SheetPlacement->Sheet;
  CheckDrawingSize(sheet.Width, sheet.Height);
  const tPixelFrame frame = SheetFrame(sheet, scale);
  PainterPtr = MakePainter(settings.Painter, anamorph, scale, &frame, false);
  DrawMarksBeneath(settings.Tolerance);
  DrawGridOver(settings);
}

void tDrawing::DrawGridOver(const tDrawingSettings& settings) {
  if (!settings.Grid) return;
  GridCells = settings.Grid;
  // Worked out once here, for the same reason as the marks.
  GridLines = GridDrawing(Source, PainterPtr->Frame(), *settings.Grid);
  PainterPtr->Overlay = [grid = *GridLines, marks = MarkSet, frame = PainterPtr->Frame()](Canvas& canvas) {
    if (marks) DrawMarksOver(canvas, frame, *marks);
    DrawGrid(canvas, grid);
  };
  PainterPtr->PaintsCells = !settings.GridOnly;
}

void tDrawing::DrawMarksBeneath(std::optional<double> tolerance) {
  if (!WithMarks) return;
  // Worked out once here: the viewer's side reads the paper through calls that are not for
  // several threads.
  const tPixelFrame& frame = PainterPtr->Frame();
  const std::string line = tolerance ? TolerancePrintLine(ToleranceFor(*tolerance)) : std::string();
  MarkSet = LayMarks(frame, Source, Footprint, tPictureArea(*PainterPtr), line);
  // On every band before its cells, so that the picture covers them; a mark with no free place
  // after them.
  PainterPtr->Underlay = [frame, lines = MarkSet->Beneath(), texts = MarkSet->Texts()](Canvas& canvas) {
    DrawMarkLines(canvas, frame, lines);
    DrawMarkTexts(canvas, texts);
  };
  if (HasMarksOver(*MarkSet))
    PainterPtr->Overlay = [frame, marks = *MarkSet](Canvas& canvas) { DrawMarksOver(canvas, frame, marks); };
}

void tDrawing::Paint() {
  PainterPtr->Paint();
  PainterPtr->Bitmap.DotsPerInch = double(DotsPerInch);
  PaintedWhole = true;
}

void tDrawing::PaintInBands(int bandRows, bool bottomUp, const tPainter::tBandSink& deliver) {
  PainterPtr->PaintInBands(bandRows, bottomUp, deliver);
}

void tDrawing::Save(const std::string& path) {
  const tPainter& painter = *PainterPtr;
  tDrawingPixels pixels;
  pixels.Width = painter.OutWidth;
  pixels.Height = painter.OutHeight;
  pixels.Whole = [this]() -> const Bitmap& {
    if (!PaintedWhole) Paint();
    return PainterPtr->Bitmap;
  };
  if (!PaintedWhole)
    pixels.IntoBands = [this, &painter](tBandWriter& writer) {
      PaintInBands(FileBandRows(painter.OutWidth, painter.OutHeight), writer.BottomUp(),
                   [&](Bitmap& band, int) { writer.Write(band); });
    };
  Finished().Save(path, pixels);
}

tVectorPage tDrawing::Lines() const {
  const tPixelFrame& frame = Frame();
  // The page is the sheet, or the drawing as its pixels print.
  const tSheetSize size = SheetPlacement ? SheetPlacement->Sheet.Size
                                         : tSheetSize{frame.Width / frame.Scale, frame.Height / frame.Scale};
  tVectorPage page{double(size.WidthCm), double(size.HeightCm), {}, {}};
  if (MarkSet) AddMarkTexts(frame, MarkSet->Texts(), page);
  if (!GridLines) {
    page.Lines = DrawingLines(Source, frame, MarkLinesOf());
    return page;
  }
  AddGridLines(*GridLines, frame, page);
  if (WithMarks) {
    std::vector<SvgPolyline> marks = MarkPolylines(frame, MarkLinesOf());
    page.Lines.insert(page.Lines.end(), marks.begin(), marks.end());
  }
  return page;
}

const tToleranceProbe& tDrawing::ToleranceProbe() {
  if (!Probe) Probe = std::make_unique<tToleranceProbe>(Source, Frame());
  return *Probe;
}

const tTolerance& tDrawing::ToleranceFor(double limit) {
  if (!Found || FoundLimit != limit) {
    Found = ToleranceProbe().Find(limit);
    FoundLimit = limit;
  }
  return *Found;
}

std::vector<tMarkLine> tDrawing::MarkLinesOf() const {
  return MarkSet ? MarkSet->Lines() : std::vector<tMarkLine>{};
}

tFinishedDrawing tDrawing::Finished() const {
  tFinishedDrawing finished;
  finished.Dpi = DotsPerInch;
  if (SheetPlacement) finished.Sheet = SheetPlacement->Sheet.Size;
  finished.Pages = Pages;
  finished.Grid = GridCells;
  if (GridCells) finished.Picture = Source.Picture;
  finished.Lines = Lines();
  return finished;
}

std::optional<tPageLayout> tDrawing::PageLayout() const {
  if (!Pages) return std::nullopt;
  // The sheet's size, or the drawing's as its pixels print.
  const tSheetSize size = SheetPlacement ? SheetPlacement->Sheet.Size
                                         : tSheetSize{CmOfPixels(PainterPtr->OutWidth, DotsPerInch),
                                                      CmOfPixels(PainterPtr->OutHeight, DotsPerInch)};
  return PlanPages(size, *Pages, DotsPerInch);
}

void SaveByName(const Bitmap& pixels, const std::string& path, std::optional<PdfPageCm> page) {
  SaveDrawing(pixels, path, SaveFormatOfName(path), page);
}
