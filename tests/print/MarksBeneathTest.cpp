// The marks of a drawing on a sheet: beneath the picture, so no cell is ever covered, and wholly
// on a sheet that was placed automatically.
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/PainterChoice.h"
#include "print/Drawing.h"
#include "print/Marks.h"
#include "print/Placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Two spheres over a 40 × 30 picture without white pixels, on an A4 sheet at 100 DPI. Through the
// glass sphere the picture lies behind it, the viewer in front, so the sheet that holds the most
// cells has the sphere at its near edge and the arrow toward the viewer would run off it. Around
// the mirror sphere standing on the paper the picture lies all round, under the arrow.
class MarksBeneathTest : public ::testing::Test {
protected:
  MarksBeneathTest() {
    Ana.Compute();
    Reflected.Compute();
  }

  static Bitmap Picture() {
    Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        picture.SetPixel(x, y, TColor(x * 6) | TColor(y * 8) << 8 | TColor(0x40 + ((x * y) & 0x7F)) << 16);
    return picture;
  }

  tDrawingSettings Settings(PainterChoice painter, bool marks) const {
    tDrawingSettings settings;
    settings.Painter = painter;
    settings.Dpi = 100;
    settings.Sheet = Size;
    settings.Marks = marks;
    return settings;
  }

  static bool Holds(const tSheet& sheet, const tPaperBox& box) {
    return box.MinU >= sheet.Origin.U && box.MaxU <= sheet.Origin.U + sheet.Size.WidthCm &&
           box.MinV >= sheet.Origin.V && box.MaxV <= sheet.Origin.V + sheet.Size.HeightCm;
  }

  tcamera Camera{tVector{0, -8, 4}, tVector{0, 1, -0.4L}, XAxis, NullVec};
  tSphere Lens{tVector{0, 0, 1.5L}, 1};
  tPlane Paper{NullVec, ZAxis};
  tAnamorph Ana{&Camera, &Lens, &Paper, Picture(), ModeRefraction, 1.5L};
  tSphere Ball{tVector{0, 0, 1}, 1};
  tAnamorph Reflected{&Camera, &Ball, &Paper, Picture(), ModeReflection, 1};
  tSheetSize Size{21, 29.7L};
};

TEST_F(MarksBeneathTest, TheSheetHoldsTheMarks) {
  const auto footprint = MirrorFootprint(Ana);
  ASSERT_TRUE(footprint);
  // The outline, the cross and the arrow standing at the footprint, which is free of the picture.
  const tMarkRoom room = MarkRoom(Ana, *footprint, ScaleForDpi(100), 1);
  ASSERT_FALSE(room.ArrowLines.empty());
  tPaperBox box = room.Footprint;
  for (const tPaperBox& line : room.ArrowLines)
    box = {std::min(box.MinU, line.MinU), std::max(box.MaxU, line.MaxU), std::min(box.MinV, line.MinV),
           std::max(box.MaxV, line.MaxV)};
  // Placed for the footprint alone, the sheet cuts the arrow off.
  const tSheet forFootprint = MakeSheet(Size, PlaceSheet(Ana, Size, footprint), 100);
  ASSERT_FALSE(Holds(forFootprint, box));

  tDrawing drawing(Ana, Settings(PainterChoice::Rechteck, true));
  ASSERT_TRUE(drawing.Placement());
  EXPECT_TRUE(Holds(drawing.Placement()->Sheet, box));
  EXPECT_GT(drawing.Placement()->Coverage, 0);
}

TEST_F(MarksBeneathTest, NoCellIsCovered) {
  for (const PainterChoice painter : {PainterChoice::Plasma, PainterChoice::Rechteck, PainterChoice::Punkt}) {
    SCOPED_TRACE(PainterName(painter));
    tDrawing marked(Reflected, Settings(painter, true));
    marked.Paint();
    // The same sheet without marks, and the marks alone on it.
    tDrawingSettings plain = Settings(painter, false);
    plain.SheetOrigin = marked.Placement()->Sheet.Origin;
    tDrawing unmarked(Reflected, plain);
    unmarked.Paint();
    const Bitmap& with = marked.Painter().Bitmap;
    const Bitmap& without = unmarked.Painter().Bitmap;
    ASSERT_EQ(with.Width(), without.Width());
    ASSERT_EQ(with.Height(), without.Height());
    Bitmap marks(with.Width(), with.Height());
    DrawMarkLines(marks.GetCanvas(), marked.Frame(), marked.MarkLayout()->Lines());

    int underCells = 0, shown = 0, covered = 0;
    for (int y = 0; y < with.Height(); ++y)
      for (int x = 0; x < with.Width(); ++x) {
        const bool cell = without.Pixel(x, y) != clWhite;
        if (cell && with.Pixel(x, y) != without.Pixel(x, y)) ++covered;
        if (marks.Pixel(x, y) != clBlack) continue;
        if (cell) ++underCells;
        else if (with.Pixel(x, y) == clBlack) ++shown;
      }
    // The marks reach under the picture ("Punkt" paints only a few pixels of each cell), show
    // beside it and cover none of it.
    EXPECT_GT(underCells, 0);
    EXPECT_GT(shown, 100);
    EXPECT_EQ(covered, 0);
  }
}

}  // namespace
