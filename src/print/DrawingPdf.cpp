/*
 * Writes a bitmap as a PDF in one of three ways: cut over pages, as one plain page, or as one page
 * followed by the grid's page. Page settings are looked at first; with them, the sheet only sets
 * the size that Layout cuts up.
 */
#include "print/DrawingPdf.h"

#include "formats/PdfDocument.h"
#include "formats/PdfFile.h"
#include "print/GridPagePdf.h"

tSheetSize tDrawingPdf::PrintSize(const Bitmap& pixels) const {
  if (Sheet) return *Sheet;
  // 2.54 cm to the inch: 720 pixels at 72 dpi print 25.4 cm wide.
  return {pixels.Width() * 2.54L / Dpi, pixels.Height() * 2.54L / Dpi};
}

std::optional<tPageLayout> tDrawingPdf::Layout(const Bitmap& pixels) const {
  if (!Pages) return std::nullopt;
  return PlanPages(PrintSize(pixels), *Pages, Dpi);
}

void SaveDrawingPdf(const Bitmap& pixels, const std::string& path, const tDrawingPdf& pdf) {
  const auto gridPage = [&](PdfDocument& doc, double widthCm, double heightCm) {
    if (pdf.Grid) AddGridPage(doc, pdf.Picture, *pdf.Grid, widthCm, heightCm);
  };
  if (pdf.Pages) {
    const tSheetSize& format = pdf.Pages->Format;
    // Layout is empty only without Pages, so it can be dereferenced here.
    SavePagesPdf(pixels, path, *pdf.Pages, *pdf.Layout(pixels), pdf.Dpi,
                 [&](PdfDocument& doc) { gridPage(doc, double(format.WidthCm), double(format.HeightCm)); });
    return;
  }
  std::optional<PdfPageCm> page;
  if (pdf.Sheet) page = PdfPageCm{double(pdf.Sheet->WidthCm), double(pdf.Sheet->HeightCm)};
  if (!pdf.Grid) {
    SavePdfFile(pixels, path, page);
    return;
  }
  const double cmPerPixel = 2.54 / double(pdf.Dpi);
  const PdfPageCm size = page.value_or(PdfPageCm{pixels.Width() * cmPerPixel, pixels.Height() * cmPerPixel});
  PdfDocument doc(path);
  doc.StartPage(size.Width, size.Height);
  doc.Pixels(pixels, 0, 0, cmPerPixel, true);
  doc.EndPage();
  gridPage(doc, size.Width, size.Height);
  doc.Commit();
}
