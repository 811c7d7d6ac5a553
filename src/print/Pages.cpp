/*
 * Splits a drawing over printer pages. The settings are checked and the page counts worked out in
 * cm, then the lengths are rounded to pixels into one tPageLayout, which the page cutting, the
 * overview and the labels all read, so they agree on where a page begins. Rows and columns count
 * from 0 throughout, and no state is kept between calls.
 */
#include "print/Pages.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Pages along one side: max(1, ceil((drawing − overlap) / step)), all in cm.
int PagesAlong(long double drawing, long double step, long double overlap) {
  // n pages cover n · step + overlap cm, solved here for n: a 50 cm drawing with step 19 and
  // overlap 1 gives 49 / 19 = 2.58, so 3 pages. A drawing no larger than the overlap gives 0 or
  // less, hence the minimum of 1.
  return std::max(1, int(std::ceil((drawing - overlap) / step)));
}
}  // namespace

void CheckPageSettings(const tPageSettings& pages) {
  CheckSheetSize(pages.Format);
  const long double shorter = std::min(pages.Format.WidthCm, pages.Format.HeightCm);
  const long double margin = pages.MarginCm, overlap = pages.OverlapCm;
  // Written as a negated condition so that a NaN, which fails every comparison, is refused too.
  if (!(margin >= 0 && 2 * margin < shorter))
    throw VarIraError(
        "Der Rand der Seiten muss mindestens 0 cm und kleiner als die halbe kürzere Seite sein.");
  // The strict upper bound keeps the step between pages above 0 in both directions; PagesAlong
  // divides by it.
  if (!(overlap >= 0 && overlap < shorter - 2 * margin))
    throw VarIraError(
        "Die Überlappung der Seiten muss mindestens 0 cm und kleiner als die kürzere Seite des Druckbereichs "
        "sein.");
}

tPageLayout PlanPages(const tSheetSize& drawing, const tPageSettings& pages, long double dpi) {
  CheckPageSettings(pages);
  const long double w = pages.Format.WidthCm, h = pages.Format.HeightCm;
  const long double m = pages.MarginCm, o = pages.OverlapCm;
  tPageLayout layout;
  layout.Columns = PagesAlong(drawing.WidthCm, w - 2 * m - o, o);
  layout.Rows = PagesAlong(drawing.HeightCm, h - 2 * m - o, o);
  layout.PageWidth = SheetPixels(w, dpi);
  layout.PageHeight = SheetPixels(h, dpi);
  layout.Margin = SheetPixels(m, dpi);
  layout.AreaWidth = SheetPixels(w - 2 * m, dpi);
  layout.AreaHeight = SheetPixels(h - 2 * m, dpi);
  // The pixel overlap is not stored but follows as area minus step: for 21 cm pages with margin
  // 0.5 and overlap 1 at 300 dpi, 2362 − 2244 = 118 pixels.
  layout.StepX = SheetPixels(w - 2 * m - o, dpi);
  layout.StepY = SheetPixels(h - 2 * m - o, dpi);
  return layout;
}

Bitmap PagePixels(const Bitmap& drawing, const tPageLayout& layout, int row, int column) {
  Bitmap page(layout.PageWidth, layout.PageHeight);
  // Widened before multiplying, so a far page's offset cannot overflow 32 bits.
  const std::int64_t left = std::int64_t(column) * layout.StepX, top = std::int64_t(row) * layout.StepY;
  // The part of the drawing in the printable area, and of that what lies on the page.
  const std::int64_t width = std::min<std::int64_t>(
      {layout.AreaWidth, drawing.Width() - left, std::int64_t(layout.PageWidth) - layout.Margin});
  const std::int64_t height = std::min<std::int64_t>(
      {layout.AreaHeight, drawing.Height() - top, std::int64_t(layout.PageHeight) - layout.Margin});
  // A page that starts at or past the drawing's right edge has no width left; a negative one would
  // turn into a huge byte count below. A height of 0 or less simply runs no loop.
  if (width <= 0) return page;
  // Rows are copied on the basis that both bitmaps store them without padding, 4 bytes to a pixel.
  for (std::int64_t y = 0; y < height; ++y)
    std::memcpy(page.Bits() + (layout.Margin + y) * layout.PageWidth + layout.Margin,
                drawing.Bits() + (top + y) * drawing.Width() + left, std::size_t(width) * 4);
  page.DotsPerInch = drawing.DotsPerInch;
  return page;
}

tOverview PlanOverview(std::int32_t drawingWidth, std::int32_t drawingHeight, const tPageLayout& layout,
                       long double dpi) {
  const double cmPerPixel = 2.54 / double(dpi);
  const double x0 = layout.Margin * cmPerPixel, y0 = x0;
  const double areaWidth = layout.AreaWidth * cmPerPixel, areaHeight = layout.AreaHeight * cmPerPixel;
  // What the overview shows, in drawing pixels: the drawing and the pages' areas together.
  const std::int64_t shownWidth = std::max<std::int64_t>(
      {drawingWidth, std::int64_t(layout.Columns - 1) * layout.StepX + layout.AreaWidth, 1});
  // The 1 in the list keeps the divisor of the fit above 0.
  const std::int64_t shownHeight = std::max<std::int64_t>(
      {drawingHeight, std::int64_t(layout.Rows - 1) * layout.StepY + layout.AreaHeight, 1});
  tOverview overview;
  // The smaller ratio fits both ways. Three columns with step 2244 and area 2362 show 2 · 2244 +
  // 2362 = 6850 pixels; across 20 cm that is about 0.0029 cm per pixel.
  const double fit = std::min(areaWidth / double(shownWidth), areaHeight / double(shownHeight));
  overview.CmPerPixel = fit;
  overview.Left = x0 + (areaWidth - double(shownWidth) * fit) / 2;
  overview.Top = y0 + (areaHeight - double(shownHeight) * fit) / 2;
  // Row by row, so that frame i belongs to the page PageLabel numbers i + 1; SavePagesPdf relies
  // on this order.
  for (int r = 0; r < layout.Rows; ++r)
    for (int c = 0; c < layout.Columns; ++c)
      overview.Frames.push_back({overview.Left + double(c) * layout.StepX * fit,
                                 overview.Top + double(r) * layout.StepY * fit, layout.AreaWidth * fit,
                                 layout.AreaHeight * fit});
  return overview;
}

std::string PageLabel(const tPageLayout& layout, int row, int column) {
  // With 3 columns, row 1 and column 0 give 1 · 3 + 0 + 1 = page 4.
  return "Seite " + std::to_string(row * layout.Columns + column + 1) + " von " +
         std::to_string(layout.Count()) + " · Zeile " + std::to_string(row + 1) + ", Spalte " +
         std::to_string(column + 1);
}
