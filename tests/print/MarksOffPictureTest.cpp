// The scale bar and the arrow toward the viewer lie off the picture: on every sheet of the table
// each of them is drawn whole, and where a free place exists no pixel of the picture lies in its
// box; a sheet placed automatically keeps room for them.
#include "objects/Camera.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/PainterChoice.h"
#include "print/Drawing.h"
#include "print/Marks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The walk-through's scene (the sphere of radius 1 on the paper, the eye at (0, −8, 4)) and the
// ellipsoid example, over a 64 × 48 picture without a white pixel, so every pixel a cell paints
// shows.
class MarksOffPictureTest : public ::testing::Test {
protected:
  MarksOffPictureTest() {
    Walk.Compute();
    Egg.Compute();
  }

  static Bitmap Picture() {
    Bitmap picture(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x)
        picture.SetPixel(x, y, TColor(x * 3) | TColor(y * 5) << 8 | TColor(0x40 + ((x ^ y) & 0x3F)) << 16);
    return picture;
  }

  tcamera Camera{tVector{0, -8, 4}, tVector{0, 1, -0.4L}, XAxis, NullVec};
  tPlane Paper{NullVec, ZAxis};
  tSphere Ball{tVector{0, 0, 1}, 1};
  tEllips Ellipsoid{tVector{0, 0, 1}, 1, 2, 1};
  tAnamorph Walk{&Camera, &Ball, &Paper, Picture(), ModeReflection, 1};
  tAnamorph Egg{&Camera, &Ellipsoid, &Paper, Picture(), ModeReflection, 1};
};

// Which corner's half of the sheet a box lies in.
std::string Corner(const tPixelBox& b, const tPixelFrame& frame) {
  return std::string(2 * b.Y0 < frame.Height ? "upper " : "lower ") +
         (2 * b.X0 < frame.Width ? "left" : "right");
}

TEST_F(MarksOffPictureTest, BarAndArrowLieOffThePicture) {
  struct Case {
    const char* name;
    bool egg;
    tSheetSize sheet;
    std::optional<tPaperPoint> origin;  // none: placed automatically
    const char* bar;                    // the corner the bar goes to; null: not checked
    const char* arrow;                  // the same for the arrow on its own; null: it stands at the footprint
    bool over;                          // the picture fills the sheet: the marks go over it
  };
  const Case cases[] = {
      {"A4, the walk-through", false, {21, 29.7L}, std::nullopt, "upper left", "upper right", false},
      {"A4 landscape", false, {29.7L, 21}, std::nullopt, nullptr, "upper right", false},
      {"A3", false, {29.7L, 42}, std::nullopt, nullptr, "upper right", false},
      {"Letter", false, {21.59L, 27.94L}, std::nullopt, nullptr, "upper right", false},
      // The bar at the upper left would come too near the sphere's outline.
      {"15 × 15 cm", false, {15, 15}, std::nullopt, "upper right", "upper left", false},
      // Placed for the most cells alone the ellipsoid's sheet had no free corner; placed with the
      // marks it keeps the upper edge for the bar, and the arrow stands in the free middle.
      {"A4, the ellipsoid", true, {21, 29.7L}, std::nullopt, "upper left", nullptr, false},
      // Given, wholly within the picture below the sphere.
      {"10 × 10 cm in the picture", false, {10, 10}, tPaperPoint{-5, -25}, "lower left", "lower right", true},
  };
  for (const Case& c : cases)
    for (const PainterChoice painter :
         {PainterChoice::Rechteck, PainterChoice::Plasma, PainterChoice::Punkt}) {
      SCOPED_TRACE(std::string(c.name) + ", " + PainterName(painter));
      const tAnamorph& ana = c.egg ? Egg : Walk;
      tDrawingSettings settings;
      settings.Painter = painter;
      settings.Dpi = 72;
      settings.Sheet = c.sheet;
      settings.SheetOrigin = c.origin;
      settings.Marks = true;
      tDrawing marked(ana, settings);
      marked.Paint();
      settings.Marks = false;
      settings.SheetOrigin = marked.Placement()->Sheet.Origin;
      tDrawing plain(ana, settings);
      plain.Paint();
      const Bitmap& with = marked.Painter().Bitmap;
      const Bitmap& without = plain.Painter().Bitmap;
      const tPixelFrame& frame = marked.Frame();

      ASSERT_TRUE(marked.MarkLayout());
      const std::vector<tPlacedMark>& placed = marked.MarkLayout()->Placed;
      // The arrow standing at the footprint, then the bar; or the bar, then the arrow on its own.
      ASSERT_EQ(placed.size(), 2u);
      const tPlacedMark& bar = c.arrow ? placed[0] : placed[1];
      if (c.bar) {
        EXPECT_EQ(Corner(bar.Box, frame), c.bar);
      }
      if (c.arrow) {
        EXPECT_EQ(Corner(placed[1].Box, frame), c.arrow);
      }
      for (const tPlacedMark& mark : placed) {
        EXPECT_EQ(mark.Over, c.over);
        // On the sheet.
        EXPECT_GE(mark.Box.X0, 0);
        EXPECT_GE(mark.Box.Y0, 0);
        EXPECT_LT(mark.Box.X1, frame.Width);
        EXPECT_LT(mark.Box.Y1, frame.Height);
        // Drawn whole: every pixel of its lines is black on the print.
        Bitmap alone(frame.Width, frame.Height);
        DrawMarkLines(alone.GetCanvas(), frame, mark.Lines);
        int pixels = 0, hidden = 0, painted = 0;
        for (std::int64_t y = mark.Box.Y0; y <= mark.Box.Y1; ++y)
          for (std::int64_t x = mark.Box.X0; x <= mark.Box.X1; ++x) {
            if (without.Pixel(int(x), int(y)) != clWhite) ++painted;
            if (alone.Pixel(int(x), int(y)) != clBlack) continue;
            ++pixels;
            if (with.Pixel(int(x), int(y)) != clBlack) ++hidden;
          }
        EXPECT_GT(pixels, 50);
        EXPECT_EQ(hidden, 0);
        // Off the picture: no cell paints a pixel of its box ...
        // ... or, where the picture fills the sheet, the box is white around the lines.
        if (!c.over) {
          EXPECT_EQ(painted, 0);
          continue;
        }
        // ("Rechteck" fills every cell; the others leave gaps here.)
        if (painter == PainterChoice::Rechteck) {
          EXPECT_GT(painted, 0);
        }
        int notWhite = 0;
        for (std::int64_t y = mark.Box.Y0; y <= mark.Box.Y1; ++y)
          for (std::int64_t x = mark.Box.X0; x <= mark.Box.X1; ++x)
            if (alone.Pixel(int(x), int(y)) != clBlack && with.Pixel(int(x), int(y)) != clWhite) ++notWhite;
        EXPECT_EQ(notWhite, 0);
      }
    }
}

}  // namespace
