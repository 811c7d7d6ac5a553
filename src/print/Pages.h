#pragma once
// Pages: a drawing (or its sheet) split over pages of a printer's format, each with a margin the
// printer cannot reach and an overlap with its neighbours for gluing, printed pixel for pixel.
//
// Pixel rule, with the sheet's rounding px(c) = floor(c / 2.54 · DPI + 0.5) for c cm: the margin
// is px(margin); the printable area px(page width − 2·margin) × px(page height − 2·margin); the
// step between pages px(page width − 2·margin − overlap) across and px(page height − 2·margin −
// overlap) down. Columns = max(1, ceil((drawing width − overlap) / (page width − 2·margin −
// overlap))) in cm, rows likewise. Page (r, c), counted from the top-left from 0, shows the
// drawing's pixels from column c·step across and row r·step down, as much as the printable area
// holds, with its top-left at (margin, margin) on the page; beyond the drawing it is white.
#include "platform/Bitmap.h"
#include "print/Sheet.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PdfDocument;

constexpr long double DefaultPageMarginCm = 0.5L;
constexpr long double DefaultPageOverlapCm = 1;

struct tPageSettings {
  tSheetSize Format;  // the page, cm
  long double MarginCm = DefaultPageMarginCm;
  long double OverlapCm = DefaultPageOverlapCm;
  bool operator==(const tPageSettings&) const = default;
};

// Raises a German VarIraError unless the margin is at least 0 and less than half the page's
// shorter side, and the overlap at least 0 and less than the printable area's shorter side.
void CheckPageSettings(const tPageSettings& pages);

struct tPageLayout {
  int Columns = 1;
  int Rows = 1;
  std::int32_t PageWidth = 0;  // pixels of a whole page
  std::int32_t PageHeight = 0;
  std::int32_t Margin = 0;
  std::int32_t AreaWidth = 0;  // the printable area
  std::int32_t AreaHeight = 0;
  std::int32_t StepX = 0;
  std::int32_t StepY = 0;

  int Count() const { return Rows * Columns; }
};

// The layout of a drawing of that size in cm at dpi over the pages (checked first).
tPageLayout PlanPages(const tSheetSize& drawing, const tPageSettings& pages, long double dpi);

// The name of page (row, column), counted from 0, in its top margin: "Seite 2 von 6 · Zeile 1,
// Spalte 2".
std::string PageLabel(const tPageLayout& layout, int row, int column);

// The pixels of page (row, column): the page white, the drawing's part in its printable area.
Bitmap PagePixels(const Bitmap& drawing, const tPageLayout& layout, int row, int column);

// The overview page in cm from its top-left corner: the drawing and every page's printable area
// as a frame, scaled together as large as they fit within the page's own printable area and
// centred there. The frames of the last column and row reach past the drawing as far as their
// areas do, so the fit is that of both.
struct tOverviewFrame {
  double X = 0, Y = 0, Width = 0, Height = 0;
};
struct tOverview {
  double Left = 0, Top = 0;            // the drawing's top-left corner
  double CmPerPixel = 0;               // one pixel of the drawing
  std::vector<tOverviewFrame> Frames;  // row by row, as the pages are numbered
};
tOverview PlanOverview(std::int32_t drawingWidth, std::int32_t drawingHeight, const tPageLayout& layout,
                       long double dpi);

// One PDF of the pages, row by row, each page exactly the page format with its part of the
// drawing at 100 % and its marks in the margin only: crop corners at the printable area, the
// label "Seite 2 von 6 · Zeile 1, Spalte 2" and ticks where each neighbour's area begins or ends.
// Then the overview page (PlanOverview) with the pages' numbers in their frames; then
// whatever morePages adds.
void SavePagesPdf(const Bitmap& drawing, const std::string& path, const tPageSettings& pages,
                  const tPageLayout& layout, long double dpi,
                  const std::function<void(PdfDocument&)>& morePages = {});
