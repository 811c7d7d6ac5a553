// A drawing at a resolution too low to show its picture is refused before anything is painted:
// a picture that spans less than a pixel both across and down, and a drawing of no pixel across
// or down.
#include "print/Drawing.h"

#include "platform/Errors.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {
using namespace paintfix;

TEST_F(PaintingTest, AResolutionTooLowToShowThePictureIsRefused) {
  const std::string belowPixel =
      "Das Bild bedeckt in der Zeichnung weniger als ein Pixel: Die Auflösung ist zu klein.";
  const std::string noPixels =
      "Die Zeichnung hätte bei dieser Auflösung keine Pixel: Die Auflösung ist zu klein.";
  struct Case {
    const char* what;
    // Lattice point (i, j) at (u0 + i·du, v0 + j·dv): the picture spans du × dv cm, the extent of
    // its pixels' first corners (Painter.h).
    long double u0, du, v0, dv;
    std::optional<tSheetSize> sheet;
    long double dpi;
    std::string message;  // empty: drawn
  };
  const tSheetSize a4{21, 29.7L};
  const Case cases[] = {
      // 1 × 0.25 cm at 2.5 DPI: 0.98 × 0.25 pixels.
      {"below a pixel both ways", 10, 1, 5, 0.25L, std::nullopt, 2.5L, belowPixel},
      // At 2.6 DPI 1.02 pixels across, or down.
      {"a pixel across", 10, 1, 5, 0.25L, std::nullopt, 2.6L, ""},
      {"a pixel down", 10, 0.25L, 5, 1, std::nullopt, 2.6L, ""},
      // The picture is judged before the sheet, which has no pixel either.
      {"on a sheet", 10, 1, 5, 0.25L, a4, 0.0001L, belowPixel},
      {"on a sheet that holds it", 10, 1, 5, 0.25L, a4, 2.6L, ""},
      // 0.4 cm at 2.6 DPI: floor(0.41 + 0.5) = 0 pixels across.
      {"a sheet without a column", 10, 1, 5, 0.25L, tSheetSize{0.4L, 10}, 2.6L, noPixels},
      // 0.05 × 2.5 cm from the paper's origin: Round(0.05) = 0 pixels across, 2.56 down.
      {"a whole drawing without a column", 0, 0.05L, 0, 2.5L, std::nullopt, 2.6L, noPixels},
  };
  MakePicture(2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i <= 2; ++i)
      for (int j = 0; j <= 2; ++j) Hit(i, j, c.u0 + i * c.du, c.v0 + j * c.dv);
    tDrawingSettings settings;
    settings.Dpi = c.dpi;
    settings.Sheet = c.sheet;
    try {
      const tDrawing drawing(*Ana, settings);
      EXPECT_EQ(c.message, "") << "drawn";
      EXPECT_GT(drawing.Painter().OutWidth, 0);
      EXPECT_GT(drawing.Painter().OutHeight, 0);
    } catch (const VarIraError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// A picture of which nothing reached the paper is no drawing too small: the whole drawing stays the
// paper's origin alone, 0 × 0 pixels, as ever.
TEST_F(PaintingTest, APictureOffThePaperIsNoDrawingTooSmall) {
  MakePicture(2, 2);
  tDrawingSettings settings;
  settings.Dpi = 0.0001L;
  const tDrawing drawing(*Ana, settings);
  EXPECT_EQ(drawing.Painter().OutWidth, 0);
  EXPECT_EQ(drawing.Painter().OutHeight, 0);
}

}  // namespace
