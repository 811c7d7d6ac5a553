// A drawing painted in bands of rows, on one thread or several, equals the same drawing painted
// whole, pixel for pixel: every painter, with and without a sheet, with the marks, bands from the
// top or from the bottom, bands of one row up to one band for everything.
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "painting/Drawing.h"
#include "painting/PainterChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A cylinder mirror over a 40 × 30 picture of changing colours: at 150 DPI its cells are some
// 10 to 40 pixels across, so "Plasma" fills them and reads back what it filled.
class BandedPaintingTest : public ::testing::Test {
protected:
  BandedPaintingTest() {
    Ana.Compute();
    Computed = true;
  }
  ~BandedPaintingTest() override { unsetenv("VARIRA_THREADS"); }

  static Bitmap Picture() {
    Bitmap picture(40, 30);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x)
        picture.SetPixel(x, y, TColor(x * 6) | TColor(y * 8) << 8 | TColor((x * y) & 0xFF) << 16);
    return picture;
  }

  // The bands of a drawing put together, with the tops they came with, in the order they came.
  struct Banded {
    Bitmap Image;
    std::vector<int> Tops;
    std::int64_t LeftOut = 0;
  };
  Banded PaintInBands(PainterChoice choice, const tSheetRequest& sheet, int rows, bool bottomUp) {
    tDrawing drawing(choice, Ana, 150, sheet, false);
    Banded result;
    result.Image.SetSize(drawing.Painter().OutWidth, drawing.Painter().OutHeight);
    drawing.PaintInBands(rows, bottomUp, [&](Bitmap& band, int top) {
      EXPECT_EQ(band.GetCanvas().BandTop(), top);
      EXPECT_EQ(band.Width(), result.Image.Width());
      result.Tops.push_back(top);
      std::memcpy(result.Image.Bits() + std::size_t(top) * band.Width(), band.Bits(),
                  std::size_t(band.Width()) * band.Height() * 4);
    });
    result.LeftOut = drawing.Painter().CellsLeftOut;
    return result;
  }

  tcamera Camera{tVector{0, -8, 5}, tVector{0, 1, -0.6L}, XAxis, NullVec};
  tCyl Mirror{NullVec, 1};
  tPlane Paper{NullVec, ZAxis};
  tAnamorph Ana{&Camera, &Mirror, &Paper, Picture(), ModeReflection, 1.33L};
  bool Computed = false;
};

TEST_F(BandedPaintingTest, BandsEqualTheWholeDrawing) {
  ASSERT_TRUE(Computed);
  tSheetRequest whole;
  tSheetRequest sheet;
  sheet.Size = tSheetSize{12, 10};  // 709 × 591 pixels, placed automatically, with marks
  for (const PainterChoice choice : {PainterChoice::Plasma, PainterChoice::Rechteck, PainterChoice::Punkt})
    for (const tSheetRequest* request : {&whole, &sheet}) {
      tDrawing reference(choice, Ana, 150, *request);
      reference.Paint();
      const Bitmap& expected = reference.Painter().Bitmap;
      ASSERT_GT(expected.Height(), 100);
      for (const char* threads : {"1", "3"})
        for (const int rows : {1, 7, 64, 100000})
          for (const bool bottomUp : {false, true}) {
            SCOPED_TRACE(std::string(PainterName(choice)) + (request == &sheet ? " on a sheet" : " whole") +
                         ", threads " + threads + ", rows " + std::to_string(rows) +
                         (bottomUp ? ", from the bottom" : ", from the top"));
            setenv("VARIRA_THREADS", threads, 1);
            const Banded banded = PaintInBands(choice, *request, rows, bottomUp);
            EXPECT_EQ(banded.LeftOut, reference.Painter().CellsLeftOut);
            // Every band once, in order.
            const int bands = (expected.Height() + rows - 1) / rows;
            ASSERT_EQ(int(banded.Tops.size()), bands);
            for (int k = 0; k < bands; ++k)
              EXPECT_EQ(banded.Tops[std::size_t(k)], (bottomUp ? bands - 1 - k : k) * rows);
            int differing = 0;
            for (int y = 0; y < expected.Height(); ++y)
              for (int x = 0; x < expected.Width(); ++x)
                if (banded.Image.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
            EXPECT_EQ(differing, 0);
          }
    }
}

}  // namespace
