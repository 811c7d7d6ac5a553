// The PDF of a drawing's pages (SavePagesPdf).
#include "formats/PdfDocument.h"
#include "print/Pages.h"

#include <algorithm>
#include <string>

namespace {
constexpr double MarkLineWidthCm = 0.02;
constexpr double CropMarkCm = 0.4;   // longest crop and overlap mark
constexpr double MarkGapCm = 0.1;    // between a mark and the printable area
constexpr double LabelSizeCm = 0.3;  // largest label text

// A page's marks around its printable area (x0, y0) .. (x1, y1), all within the margin m.
struct tMarginMarks {
  PdfDocument& Pdf;
  double X0, Y0, X1, Y1, Margin;

  double Reach() const { return std::min(CropMarkCm, Margin - MarkGapCm); }

  void CropCorners() const {
    const double g = MarkGapCm, r = Reach();
    if (r <= 0) return;
    for (const double x : {X0, X1})
      for (const double y : {Y0, Y1}) {
        const double out = x == X0 ? -1 : 1, down = y == Y0 ? -1 : 1;
        Pdf.Line(x + out * g, y, x + out * (g + r), y, MarkLineWidthCm);
        Pdf.Line(x, y + down * g, x, y + down * (g + r), MarkLineWidthCm);
      }
  }
  // Ticks in the top and bottom margins at x.
  void Across(double x) const {
    const double g = MarkGapCm, r = Reach();
    if (r <= 0) return;
    Pdf.Line(x, Y0 - g, x, Y0 - g - r, MarkLineWidthCm);
    Pdf.Line(x, Y1 + g, x, Y1 + g + r, MarkLineWidthCm);
  }
  // Ticks in the left and right margins at y.
  void Down(double y) const {
    const double g = MarkGapCm, r = Reach();
    if (r <= 0) return;
    Pdf.Line(X0 - g, y, X0 - g - r, y, MarkLineWidthCm);
    Pdf.Line(X1 + g, y, X1 + g + r, y, MarkLineWidthCm);
  }
  // Text in the top margin, above the area's left end; none where the margin has no room.
  void Label(const std::string& text) const {
    const double size = std::min(LabelSizeCm, (Margin - MarkGapCm) * 0.7);
    if (size < 0.1) return;
    Pdf.Text(X0 + CropMarkCm + MarkGapCm, Y0 - MarkGapCm - 0.15 * size, size, text);
  }
};
}  // namespace

void SavePagesPdf(const Bitmap& drawing, const std::string& path, const tPageSettings& pages,
                  const tPageLayout& layout, long double dpi,
                  const std::function<void(PdfDocument&)>& morePages) {
  const double cmPerPixel = 2.54 / double(dpi);
  const double width = double(pages.Format.WidthCm), height = double(pages.Format.HeightCm);
  // The printable area as the pixels place it.
  const double x0 = layout.Margin * cmPerPixel, y0 = x0;
  const double x1 = x0 + layout.AreaWidth * cmPerPixel, y1 = y0 + layout.AreaHeight * cmPerPixel;
  const double margin = double(pages.MarginCm);
  PdfDocument pdf(path);
  for (int r = 0; r < layout.Rows; ++r)
    for (int c = 0; c < layout.Columns; ++c) {
      pdf.StartPage(width, height);
      const Bitmap page = PagePixels(drawing, layout, r, c);
      pdf.Pixels(page, 0, 0, cmPerPixel, true);
      const tMarginMarks marks{pdf, x0, y0, x1, y1, margin};
      marks.CropCorners();
      // Where the neighbours' areas begin (right, below) and end (left, above) on this page.
      if (c + 1 < layout.Columns) marks.Across(x0 + layout.StepX * cmPerPixel);
      if (c > 0) marks.Across(x0 + (layout.AreaWidth - layout.StepX) * cmPerPixel);
      if (r + 1 < layout.Rows) marks.Down(y0 + layout.StepY * cmPerPixel);
      if (r > 0) marks.Down(y0 + (layout.AreaHeight - layout.StepY) * cmPerPixel);
      marks.Label(PageLabel(layout, r, c));
      pdf.EndPage();
    }

  // The overview: the drawing and the pages' frames within the printable area.
  pdf.StartPage(width, height);
  const tOverview overview = PlanOverview(drawing.Width(), drawing.Height(), layout, dpi);
  pdf.Pixels(drawing, overview.Left, overview.Top, overview.CmPerPixel, false);
  const double size = std::clamp(std::min(layout.StepX, layout.StepY) * overview.CmPerPixel / 4, 0.2, 1.0);
  for (std::size_t i = 0; i < overview.Frames.size(); ++i) {
    const tOverviewFrame& f = overview.Frames[i];
    pdf.Frame(f.X, f.Y, f.Width, f.Height, MarkLineWidthCm);
    const std::string number = std::to_string(i + 1);
    pdf.Text(f.X + f.Width / 2 - pdf.TextWidth(size, number) / 2, f.Y + f.Height / 2 + size / 3, size,
             number);
  }
  tMarginMarks{pdf, x0, y0, x1, y1, margin}.Label("Übersicht: " + std::to_string(layout.Count()) +
                                                  " Seiten, " + std::to_string(layout.Rows) + " Zeilen × " +
                                                  std::to_string(layout.Columns) + " Spalten");
  pdf.EndPage();
  if (morePages) morePages(pdf);
  pdf.Commit();
}
