// The sheet: formats, pixel sizes, and painting only what falls on it.
#include "print/Sheet.h"

#include "painting/DotPainter.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"
#include "platform/Errors.h"
#include "print/Placement.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {
using namespace paintfix;

TEST(SheetSizeTest, PixelsPerFormatAndResolution) {
  struct Case {
    SheetFormat format;
    long double dpi;
    std::int32_t width, height;
  };
  const Case cases[] = {
      {SheetFormat::A4Portrait, 300, 2480, 3508},     {SheetFormat::A4Landscape, 300, 3508, 2480},
      {SheetFormat::A4Portrait, 72, 595, 842},        {SheetFormat::A4Portrait, 600, 4961, 7016},
      {SheetFormat::A3Portrait, 300, 3508, 4961},     {SheetFormat::A3Landscape, 600, 9921, 7016},
      {SheetFormat::LetterPortrait, 300, 2550, 3300}, {SheetFormat::LetterLandscape, 72, 792, 612},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SheetFormatName(c.format)) + " " + std::to_string(double(c.dpi)));
    const tSheet sheet = MakeSheet(*FormatSize(c.format), {}, c.dpi);
    EXPECT_EQ(sheet.Width, c.width);
    EXPECT_EQ(sheet.Height, c.height);
  }
}

// Halves round up, unlike Round: one inch at 2.5 DPI is 3 pixels, at 0.5 DPI 1.
TEST(SheetSizeTest, HalvesRoundUp) {
  EXPECT_EQ(SheetPixels(2.54L, 2.5L), 3);
  EXPECT_EQ(SheetPixels(2.54L, 0.5L), 1);
  EXPECT_EQ(SheetPixels(5.08L, 0.75L), 2);
  EXPECT_EQ(SheetPixels(2.54L, 0.49L), 0);
}

TEST(SheetSizeTest, NamesAndKeys) {
  const char* names[] = {"Ganze Zeichnung", "A4 hoch",     "A4 quer",     "A3 hoch",
                         "A3 quer",         "Letter hoch", "Letter quer", "Eigenes Format"};
  for (int i = 0; i < SheetFormatCount; ++i) EXPECT_STREQ(SheetFormatName(SheetFormat(i)), names[i]);
  EXPECT_EQ(SheetFormatByKey("A4"), SheetFormat::A4Portrait);
  EXPECT_EQ(SheetFormatByKey("A3-landscape"), SheetFormat::A3Landscape);
  EXPECT_EQ(SheetFormatByKey("Letter-landscape"), SheetFormat::LetterLandscape);
  EXPECT_EQ(SheetFormatByKey("a4"), std::nullopt);
  EXPECT_EQ(SheetFormatByKey("Ganze Zeichnung"), std::nullopt);
  EXPECT_FALSE(FormatSize(SheetFormat::Whole));
  EXPECT_FALSE(FormatSize(SheetFormat::Custom));
}

TEST(SheetSizeTest, SizesOutsideTheLimitsAreRefused) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  struct Case {
    long double w, h;
    bool ok;
  };
  const Case cases[] = {{21, 29.7L, true}, {500, 500, true},     {0.01L, 0.01L, true}, {0, 10, false},
                        {10, 0, false},    {-1, 10, false},      {500.01L, 10, false}, {10, 501, false},
                        {nan, 10, false},  {10, INFINITY, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(double(c.w)) + " x " + std::to_string(double(c.h)));
    if (c.ok) {
      EXPECT_NO_THROW(CheckSheetSize({c.w, c.h}));
      continue;
    }
    try {
      CheckSheetSize({c.w, c.h});
      ADD_FAILURE() << "accepted";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), "Breite und Höhe des Blatts müssen größer als 0 und höchstens 500 cm sein.");
    }
  }
}

// The lower-left corner sits at the left edge of column 0 and below the last row.
TEST(SheetSizeTest, FrameOfASheet) {
  const tSheet sheet = MakeSheet({10, 10}, {-5, -5}, 300);
  const tPixelFrame frame = SheetFrame(sheet, 300 * 0.3937007874015748L);
  EXPECT_EQ(frame.Width, 1181);
  EXPECT_EQ(frame.Height, 1181);
  EXPECT_EQ(frame.Left, -591);  // Round(−590.55)
  EXPECT_EQ(frame.Top, 590);    // Round(−590.55) + 1181
  EXPECT_NEAR(double(frame.X(0)), 591, 1e-9);
  EXPECT_NEAR(double(frame.Y(0)), 590, 1e-9);
  const tSheet far = MakeSheet({10, 10}, {1e9L, 0}, 300);
  EXPECT_THROW(SheetFrame(far, 300 * 0.3937007874015748L), VarIraError);
}

// Three cells at scale 16 on a sheet of 2 × 1 cm (32 × 16 pixels) from (0, 0): the first wholly
// on it, the second partly, the third wholly off.
class SheetPaintingTest : public PaintingTest {
protected:
  void SetUp() override {
    MakePicture(3, 1);
    const long double u[4] = {0.25L, 0.75L, 2.5L, 3.5L};
    for (int i = 0; i < 4; ++i) {
      Hit(i, 0, u[i], 0.25L);
      Hit(i, 1, u[i], 0.75L);
    }
    Sheet = tSheet{{0, 0}, {2, 1}, 32, 16};
  }
  tSheet Sheet;
};

TEST_F(SheetPaintingTest, CellsOnPartlyOnAndOffTheSheet) {
  EXPECT_NEAR(SheetCoverage(*Ana, Sheet), 1.0 / 3, 1e-12);  // only the first is wholly on it

  const tPixelFrame frame = SheetFrame(Sheet, Scale);
  tRectPainter painter(*Ana, Scale, &frame);
  EXPECT_EQ(painter.OutWidth, 32);
  EXPECT_EQ(painter.OutHeight, 16);
  EXPECT_EQ(painter.Frame().Left, 0);
  EXPECT_EQ(painter.Frame().Top, 16);
  painter.Paint();
  // Cell 0 covers u 0.25 .. 0.75 (x 4 .. 12), v 0.25 .. 0.75 (y 4 .. 12); cell 1 reaches past
  // the right edge (x 12 .. 40); cell 2 (x 40 .. 56) is off the bitmap.
  EXPECT_EQ(painter.Bitmap.Pixel(8, 8), SourceColorOf(0, 0));
  EXPECT_EQ(painter.Bitmap.Pixel(31, 8), SourceColorOf(1, 0));
  EXPECT_EQ(painter.Bitmap.Pixel(8, 2), clWhite);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) EXPECT_NE(painter.Bitmap.Pixel(x, y), SourceColorOf(2, 0));
  EXPECT_EQ(painter.CellsLeftOut, 0);  // off the sheet is not left out
}

// A cell far beyond the pixel range, off the sheet, is skipped by every painter without an error.
TEST_F(SheetPaintingTest, FarOffCellsAreSkipped) {
  Hit(3, 0, 1e12L, 0.25L);
  Hit(3, 1, 1e12L, 0.75L);
  const tPixelFrame frame = SheetFrame(Sheet, Scale);
  tRectPainter rect(*Ana, Scale, &frame);
  tPlasmaPainter plasma(*Ana, Scale, &frame);
  tDotPainter dot(*Ana, Scale, &frame);
  EXPECT_NO_THROW(rect.Paint());
  EXPECT_NO_THROW(plasma.Paint());
  EXPECT_NO_THROW(dot.Paint());
  EXPECT_EQ(rect.Bitmap.Pixel(8, 8), SourceColorOf(0, 0));
}

// The bitmap's limits hold for the sheet's pixels, whatever the drawing's extent.
TEST_F(SheetPaintingTest, SheetTooLargeIsRefusedBeforeAllocating) {
  const tSheet huge = MakeSheet(*FormatSize(SheetFormat::A3Portrait), {0, 0}, 10000);
  try {
    const tPixelFrame frame = SheetFrame(huge, 10000 * 0.3937007874015748L);
    tRectPainter painter(*Ana, 10000 * 0.3937007874015748L, &frame);
    ADD_FAILURE() << "accepted";
  } catch (const VarIraError& e) {
    EXPECT_STREQ(e.what(), "Die Zeichnung wäre mit 116929 × 165354 Pixeln zu groß.");
  }
}

// A sheet whose pixels line up with the whole drawing's shows exactly those pixels of it.
TEST_F(PaintingTest, SheetIsAWindowOfTheWholeDrawing) {
  MakePicture(6, 5);
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 5; ++j) Place(i, j, 7 * i + j, 40 - 6 * j + i);
  const auto make = [&](int kind, const tPixelFrame* frame) -> std::unique_ptr<tPainter> {
    if (kind == 0) return std::make_unique<tRectPainter>(*Ana, Scale, frame);
    return std::make_unique<tDotPainter>(*Ana, Scale, frame);
  };
  for (int kind = 0; kind < 2; ++kind) {
    SCOPED_TRACE(kind == 0 ? "Rechteck" : "Punkt");
    auto whole = make(kind, nullptr);
    whole->Paint();
    // Columns 10 .. 29 and rows 5 .. 24 of the whole drawing: its left edge u = 10/16 and its
    // bottom v at row 25.
    const tPixelFrame& f = whole->Frame();
    const tSheet sheet{{(f.Left + 10) / 16.0L, (f.Top - 25) / 16.0L}, {20 / 16.0L, 20 / 16.0L}, 20, 20};
    const tPixelFrame frame = SheetFrame(sheet, Scale);
    auto part = make(kind, &frame);
    part->Paint();
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(part->Bitmap.Pixel(x, y), whole->Bitmap.Pixel(x + 10, y + 5)) << x << "," << y;
  }
}

}  // namespace
