// The tolerance's line on a print: with the drawing key and the marks it is drawn under the
// picture, in the margin, and nowhere over a pixel of the picture.
#include "print/Drawing.h"
#include "scene/SceneFile.h"
#include "support/SamePixels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// The cylinder example (a mirror of radius 1 at the paper's origin, the eye at (0, −8, 5)).
std::unique_ptr<LoadedScene> Cylinder() {
  auto scene = LoadScene(VARIRA_EXAMPLES_DIR "/cylinder-mirror-a4.json");
  scene->Anamorph->Compute();
  return scene;
}

Bitmap Painted(const tAnamorph& anamorph, const tDrawingSettings& settings) {
  tDrawing drawing(anamorph, settings);
  drawing.Paint();
  return drawing.Painter().Bitmap;
}

TEST(TolerancePrintLineTest, TheLineGoesUnderThePictureOnItsMargin) {
  const auto scene = Cylinder();
  struct tCase {
    const char* Name;
    tSheetSize Sheet;
    std::size_t Rows;  // one, or two when the line is wider than the sheet
  };
  // At 120 DPI 0.2 cm is 9.4 pixels, so one pixel a font cell: a line of 104 glyphs (with the
  // mirror's centre and two decimals) is 13.2 cm wide, its first half 8.1 cm; without the centre,
  // as from a probe that finds nothing, 9.8 cm and 4.1 cm.
  const tCase cases[] = {{"A4 landscape", {29.7L, 21}, 1}, {"narrow", {11, 16}, 2}};
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tDrawingSettings settings;
    settings.Dpi = 120;
    settings.Sheet = c.Sheet;
    settings.Marks = false;
    const Bitmap picture = Painted(*scene->Anamorph, settings);
    settings.Marks = true;
    const Bitmap marks = Painted(*scene->Anamorph, settings);
    settings.Tolerance = 0.02;
    tDrawing drawing(*scene->Anamorph, settings);
    drawing.Paint();
    const Bitmap& line = drawing.Painter().Bitmap;
    ASSERT_TRUE(drawing.MarkLayout());
    const tPlacedMark& text = drawing.MarkLayout()->Placed.back();
    ASSERT_EQ(text.Texts.size(), c.Rows);
    EXPECT_FALSE(text.Over);
    EXPECT_EQ(text.Texts[0].Height, 7);

    // The lowest row the picture paints; the line's box lies below it.
    int lowest = -1;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) != clWhite) lowest = y;
    EXPECT_GT(text.Box.Y0, lowest);
    // What the line adds: black pixels within its box, where the picture and the other marks
    // left the paper white.
    int added = 0;
    for (int y = 0; y < line.Height(); ++y)
      for (int x = 0; x < line.Width(); ++x) {
        if (line.Pixel(x, y) == marks.Pixel(x, y)) continue;
        ++added;
        EXPECT_EQ(marks.Pixel(x, y), clWhite) << x << "," << y;
        EXPECT_EQ(line.Pixel(x, y), clBlack) << x << "," << y;
        EXPECT_TRUE(x >= text.Box.X0 && x <= text.Box.X1 && y >= text.Box.Y0 && y <= text.Box.Y1)
            << x << "," << y;
      }
    EXPECT_GT(added, 100);
  }
}

TEST(TolerancePrintLineTest, WithoutMarksOrWithoutTheKeyThereIsNoLine) {
  const auto scene = Cylinder();
  tDrawingSettings settings;
  settings.Dpi = 120;
  settings.Sheet = tSheetSize{21, 29.7L};
  const Bitmap plain = Painted(*scene->Anamorph, settings);
  settings.Marks = false;
  settings.Tolerance = 0.05;
  const Bitmap unmarked = Painted(*scene->Anamorph, settings);
  settings.Tolerance.reset();
  EXPECT_TRUE(SamePixels(unmarked, Painted(*scene->Anamorph, settings)));
  settings.Marks = true;
  settings.Tolerance = 0.05;
  tDrawing drawing(*scene->Anamorph, settings);
  EXPECT_FALSE(SamePixels(Painted(*scene->Anamorph, settings), plain));
  // The SVG's page holds the line as text.
  const tVectorPage page = drawing.Lines();
  ASSERT_TRUE(drawing.MarkLayout());
  ASSERT_FALSE(page.Labels.empty());
  EXPECT_EQ(page.Labels.size(), drawing.MarkLayout()->Texts().size());
  EXPECT_EQ(page.Labels[0].Text.rfind("Augpunkt: ", 0), 0u);
}
}  // namespace
