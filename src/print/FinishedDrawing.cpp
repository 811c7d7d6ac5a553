/*
 * Sends a drawing to a file or a printer. Save picks the format from the file's name, then takes
 * the lines for SVG, the whole bitmap for PDF, and bands or the whole bitmap for BMP and PNG.
 * Print plans its own layout on the printer's paper instead of using Layout, which serves the PDF.
 */
#include "print/FinishedDrawing.h"

#include "formats/PdfDocument.h"
#include "formats/PdfFile.h"
#include "formats/PictureFile.h"
#include "formats/SvgFile.h"
#include "platform/Errors.h"
#include "print/GridPagePdf.h"

const char* const PagesNeedPdfMessage = "Seiten gibt es nur als PDF-Datei.";
const char* const NoLinesMessage = "Diese Zeichnung gibt es nicht als Linien.";

// Whole refers to the caller's bitmap without copying it, so pixels must outlive the result.
// IntoBands stays empty, which makes Save write the whole bitmap.
tDrawingPixels FinishedPixels(const Bitmap& pixels) {
  tDrawingPixels finished;
  finished.Width = pixels.Width();
  finished.Height = pixels.Height();
  finished.Whole = [&pixels]() -> const Bitmap& { return pixels; };
  return finished;
}

tSheetSize tFinishedDrawing::PrintSize(const Bitmap& pixels) const {
  if (Sheet) return *Sheet;
  return {CmOfPixels(pixels.Width(), Dpi), CmOfPixels(pixels.Height(), Dpi)};
}

std::optional<tPageLayout> tFinishedDrawing::Layout(const Bitmap& pixels) const {
  if (!Pages) return std::nullopt;
  return PlanPages(PrintSize(pixels), *Pages, Dpi);
}

namespace {
// Writes pixels as the drawing's PDF.
void SavePdf(const tFinishedDrawing& drawing, const Bitmap& pixels, const std::string& path) {
  // Does nothing without a grid, so the paged way can call it unconditionally.
  const auto gridPage = [&](PdfDocument& doc, double widthCm, double heightCm) {
    if (drawing.Grid) AddGridPage(doc, drawing.Picture, *drawing.Grid, widthCm, heightCm);
  };
  if (drawing.Pages) {
    const tSheetSize& format = drawing.Pages->Format;
    SavePagesPdf(pixels, path, *drawing.Pages, *drawing.Layout(pixels), drawing.Dpi,
                 [&](PdfDocument& doc) { gridPage(doc, double(format.WidthCm), double(format.HeightCm)); });
    return;
  }
  std::optional<PdfPageCm> page;
  if (drawing.Sheet) page = PdfPageCm{double(drawing.Sheet->WidthCm), double(drawing.Sheet->HeightCm)};
  if (!drawing.Grid) {
    SavePdfFile(pixels, path, page);
    return;
  }
  const double cmPerPixel = 2.54 / double(drawing.Dpi);
  // The sheet sets only the page's size; the pixels keep their scale of 2.54 / Dpi cm each and are
  // not stretched to fill it.
  const PdfPageCm size = page.value_or(PdfPageCm{pixels.Width() * cmPerPixel, pixels.Height() * cmPerPixel});
  PdfDocument doc(path);
  doc.StartPage(size.Width, size.Height);
  doc.Pixels(pixels, 0, 0, cmPerPixel, true);
  doc.EndPage();
  // The grid's page follows the closed drawing page and must be added before Commit.
  gridPage(doc, size.Width, size.Height);
  doc.Commit();
}
}  // namespace

void tFinishedDrawing::Save(const std::string& path, const tDrawingPixels& pixels) const {
  const DrawingFormat format = SaveFormatOfName(path);
  // Checked before Whole or IntoBands is called, so a refused name costs no painting.
  if (Pages && format != DrawingFormat::Pdf) throw VarIraError(PagesNeedPdfMessage);
  switch (format) {
    case DrawingFormat::Svg:
      if (!Lines) throw VarIraError(NoLinesMessage);
      SaveSvgFile(path, Lines->WidthCm, Lines->HeightCm, Lines->Lines, VectorLineCm, Lines->Labels);
      return;
    case DrawingFormat::Pdf:
      SavePdf(*this, pixels.Whole(), path);
      return;
    case DrawingFormat::Bmp:
    case DrawingFormat::Png:
      // Bands come first, so Whole is not called when the pixels can be painted into the writer.
      if (pixels.IntoBands) {
        const auto writer = OpenBandWriter(path, format, pixels.Width, pixels.Height, double(Dpi));
        pixels.IntoBands(*writer);
        writer->Commit();
        return;
      }
      SaveDrawing(pixels.Whole(), path, format);
      return;
  }
}

// The size comes from the pixels and dpi alone; a sheet set on the drawing plays no part.
tPageLayout PlanPrint(const Bitmap& pixels, long double dpi, const tSheetSize& paperCm, long double marginCm,
                      long double overlapCm) {
  tPageSettings pages;
  pages.Format = paperCm;
  pages.MarginCm = marginCm;
  pages.OverlapCm = overlapCm;
  const tSheetSize drawing{CmOfPixels(pixels.Width(), dpi), CmOfPixels(pixels.Height(), dpi)};
  return PlanPages(drawing, pages, dpi);
}

int tFinishedDrawing::Print(tPrinter& printer, const Bitmap& pixels) const {
  // Only the overlap is taken from Pages; paper and margin are the printer's.
  const long double overlap = Pages ? Pages->OverlapCm : DefaultPageOverlapCm;
  const tPageLayout plan = PlanPrint(pixels, Dpi, printer.PaperCm(), printer.MarginCm(), overlap);
  // Turns the margin from drawing pixels into printer dots: 60 pixels at 72 dpi become 500 dots at
  // 600 dpi.
  const double marginDots = plan.Margin * double(printer.Resolution() / Dpi);
  for (int r = 0; r < plan.Rows; ++r)
    for (int c = 0; c < plan.Columns; ++c) {
      printer.NewPage();
      printer.DrawPixels(PagePixels(pixels, plan, r, c), Dpi);
      // Each sheet names itself, as the pages of a PDF do.
      if (plan.Count() > 1) printer.Label(PageLabel(plan, r, c), marginDots);
    }
  return plan.Count();
}
