// A drawing split over pages: the layout by the pixel rule, the pages put back together, and the
// refusals of margins and overlaps that leave no printable area.
#include "print/Pages.h"

#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const tSheetSize A4{21, 29.7L};
const tSheetSize A4Landscape{29.7L, 21};

TEST(PagesTest, LayoutByThePixelRule) {
  struct Case {
    const char* what;
    tSheetSize drawing;
    tPageSettings pages;
    long double dpi;
    tPageLayout expected;  // columns, rows, page, margin, area, step
  };
  const Case cases[] = {
      // Across: ceil((29.7 − 1) / 19) = 2; down: ceil((42 − 1) / 27.7) = 2. margin px(0.5) = 59,
      // area px(20) = 2362 × px(28.7) = 3390, step px(19) = 2244 × px(27.7) = 3272.
      {"A3 on A4", {29.7L, 42}, {A4, 0.5L, 1}, 300, {2, 2, 2480, 3508, 59, 2362, 3390, 2244, 3272}},
      {"smaller than a page", {10, 10}, {A4, 0.5L, 1}, 300, {1, 1, 2480, 3508, 59, 2362, 3390, 2244, 3272}},
      // (20 − 1) / 19 is exactly one page; a hair more needs two.
      {"as wide as the area", {20, 28.7L}, {A4, 0.5L, 1}, 100, {1, 1, 827, 1169, 20, 787, 1130, 748, 1091}},
      {"a hair wider", {20.01L, 28.71L}, {A4, 0.5L, 1}, 100, {2, 2, 827, 1169, 20, 787, 1130, 748, 1091}},
      // No margin, no overlap: 42 cm on 21 cm pages is two columns exactly.
      {"edge to edge", {42, 29.7L}, {A4, 0, 0}, 72, {2, 1, 595, 842, 0, 595, 842, 595, 842}},
      // The cylinder example's 40 × 34 cm on landscape pages: ceil(39 / 27.7) = 2, ceil(33 / 19) = 2.
      {"landscape", {40, 34}, {A4Landscape, 0.5L, 1}, 150, {2, 2, 1754, 1240, 30, 1695, 1181, 1636, 1122}},
      // Across ceil((60 − 5) / 14) = 4, step px(14) = 276; down px(22.7) = 447.
      {"wide overlap", {60, 20}, {A4, 1, 5}, 50, {4, 1, 413, 585, 20, 374, 545, 276, 447}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const tPageLayout l = PlanPages(c.drawing, c.pages, c.dpi);
    const tPageLayout& e = c.expected;
    EXPECT_EQ(l.Columns, e.Columns);
    EXPECT_EQ(l.Rows, e.Rows);
    EXPECT_EQ(l.PageWidth, e.PageWidth);
    EXPECT_EQ(l.PageHeight, e.PageHeight);
    EXPECT_EQ(l.Margin, e.Margin);
    EXPECT_EQ(l.AreaWidth, e.AreaWidth);
    EXPECT_EQ(l.AreaHeight, e.AreaHeight);
    EXPECT_EQ(l.StepX, e.StepX);
    EXPECT_EQ(l.StepY, e.StepY);
    EXPECT_EQ(l.Count(), e.Columns * e.Rows);
  }
}

// Every pixel of the drawing is on the pages where the rule puts it, the pages' printable areas
// hold nothing else but white beyond the drawing, and their margins are white.
TEST(PagesTest, PagesPutBackTogetherGiveTheDrawing) {
  Bitmap drawing(230, 170);
  for (int y = 0; y < drawing.Height(); ++y)
    for (int x = 0; x < drawing.Width(); ++x) drawing.SetPixel(x, y, TColor(x) | TColor(y) << 8 | 0x400000);
  // 10 × 7 cm pages at 50 DPI: margin 10 px, area 177 × 118, step 157 × 98 (overlap 1 cm).
  const tPageLayout layout = PlanPages({230 * 2.54L / 50, 170 * 2.54L / 50}, {{10, 7}, 0.5L, 1}, 50);
  ASSERT_EQ(layout.Columns, 2);
  ASSERT_EQ(layout.Rows, 2);
  ASSERT_EQ(layout.StepX, 157);
  ASSERT_EQ(layout.StepY, 98);
  Bitmap together(drawing.Width(), drawing.Height());
  for (int y = 0; y < together.Height(); ++y)
    for (int x = 0; x < together.Width(); ++x) together.SetPixel(x, y, clBlack);
  for (int r = 0; r < layout.Rows; ++r)
    for (int c = 0; c < layout.Columns; ++c) {
      SCOPED_TRACE("page " + std::to_string(r) + "," + std::to_string(c));
      const Bitmap page = PagePixels(drawing, layout, r, c);
      ASSERT_EQ(page.Width(), layout.PageWidth);
      ASSERT_EQ(page.Height(), layout.PageHeight);
      int wrong = 0;
      for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
          const int ax = x - layout.Margin, ay = y - layout.Margin;
          const bool inArea = ax >= 0 && ay >= 0 && ax < layout.AreaWidth && ay < layout.AreaHeight;
          const int dx = c * layout.StepX + ax, dy = r * layout.StepY + ay;
          const bool onDrawing = inArea && dx < drawing.Width() && dy < drawing.Height();
          if (onDrawing) {
            wrong += page.Pixel(x, y) != drawing.Pixel(dx, dy);
            together.SetPixel(dx, dy, page.Pixel(x, y));
          } else {
            wrong += page.Pixel(x, y) != clWhite;
          }
        }
      EXPECT_EQ(wrong, 0);
    }
  int differing = 0;
  for (int y = 0; y < drawing.Height(); ++y)
    for (int x = 0; x < drawing.Width(); ++x) differing += together.Pixel(x, y) != drawing.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// The overview holds every page's frame within its own printable area, the drawing among them, and
// is as large as that area allows along one side.
TEST(PagesTest, TheOverviewHoldsEveryPagesFrame) {
  struct Case {
    const char* what;
    tSheetSize drawing;
    tPageSettings pages;
    long double dpi;
    int count;
  };
  const Case cases[] = {
      // 3 × 2 pages whose last column reaches 18 cm past the drawing's right edge.
      {"40 × 40 cm on A4", {40, 40}, {A4, 0.5L, 1}, 72, 6},
      {"A3 on A4", {29.7L, 42}, {A4, 0.5L, 1}, 300, 4},
      {"smaller than a page", {10, 10}, {A4, 0.5L, 1}, 100, 1},
      {"a wide strip", {150, 12}, {A4Landscape, 0.5L, 1}, 50, 6},
      {"a tall strip on landscape pages", {12, 150}, {A4Landscape, 1, 2}, 50, 9},
      {"no margin", {42, 29.7L}, {A4, 0, 0}, 72, 2},
  };
  constexpr double eps = 1e-9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int32_t w = SheetPixels(c.drawing.WidthCm, c.dpi), h = SheetPixels(c.drawing.HeightCm, c.dpi);
    const tPageLayout layout = PlanPages(c.drawing, c.pages, c.dpi);
    ASSERT_EQ(layout.Count(), c.count);
    const tOverview o = PlanOverview(w, h, layout, c.dpi);
    const double cm = 2.54 / double(c.dpi);
    const double x0 = layout.Margin * cm, y0 = x0;
    const double x1 = x0 + layout.AreaWidth * cm, y1 = y0 + layout.AreaHeight * cm;
    ASSERT_EQ(o.Frames.size(), std::size_t(c.count));
    double right = o.Left + w * o.CmPerPixel, bottom = o.Top + h * o.CmPerPixel;
    EXPECT_GE(o.Left, x0 - eps);
    EXPECT_GE(o.Top, y0 - eps);
    for (std::size_t i = 0; i < o.Frames.size(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      const tOverviewFrame& f = o.Frames[i];
      EXPECT_GE(f.X, x0 - eps);
      EXPECT_GE(f.Y, y0 - eps);
      EXPECT_LE(f.X + f.Width, x1 + eps);
      EXPECT_LE(f.Y + f.Height, y1 + eps);
      // Page (r, c) at its step from the drawing's corner, its printable area's size.
      const int r = int(i) / layout.Columns, col = int(i) % layout.Columns;
      EXPECT_NEAR(f.X, o.Left + col * layout.StepX * o.CmPerPixel, eps);
      EXPECT_NEAR(f.Y, o.Top + r * layout.StepY * o.CmPerPixel, eps);
      EXPECT_NEAR(f.Width, layout.AreaWidth * o.CmPerPixel, eps);
      EXPECT_NEAR(f.Height, layout.AreaHeight * o.CmPerPixel, eps);
      right = std::max(right, f.X + f.Width);
      bottom = std::max(bottom, f.Y + f.Height);
    }
    EXPECT_LE(right, x1 + eps);
    EXPECT_LE(bottom, y1 + eps);
    // Centred, and filling the area along one side.
    EXPECT_NEAR(o.Left - x0, x1 - right, 1e-9);
    EXPECT_NEAR(o.Top - y0, y1 - bottom, 1e-9);
    EXPECT_TRUE(std::fabs(right - o.Left - (x1 - x0)) < 1e-9 || std::fabs(bottom - o.Top - (y1 - y0)) < 1e-9);
  }
}

TEST(PagesTest, MarginsAndOverlapsThatLeaveNoAreaAreRefused) {
  const std::string margin =
      "Der Rand der Seiten muss mindestens 0 cm und kleiner als die halbe kürzere Seite sein.";
  const std::string overlap =
      "Die Überlappung der Seiten muss mindestens 0 cm und kleiner als die kürzere Seite des Druckbereichs "
      "sein.";
  struct Case {
    tPageSettings pages;
    std::string message;
  };
  const Case cases[] = {
      {{A4, -0.1L, 1}, margin},  {{A4, 10.5L, 0}, margin},  {{A4Landscape, 10.5L, 0}, margin},
      {{A4, 0.5L, -1}, overlap}, {{A4, 0.5L, 20}, overlap}, {{A4, 0, 21}, overlap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(double(c.pages.MarginCm)) + " " + std::to_string(double(c.pages.OverlapCm)));
    try {
      CheckPageSettings(c.pages);
      ADD_FAILURE() << "accepted";
    } catch (const VarIraError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
  EXPECT_NO_THROW(CheckPageSettings({A4, 10.49L, 0}));
  EXPECT_NO_THROW(CheckPageSettings({A4, 0.5L, 19.99L}));
}

}  // namespace
