// A drawing painted in bands of rows, on one thread or several, equals the same drawing painted
// whole, pixel for pixel: every painter, with and without a sheet, with the marks, bands from the
// top or from the bottom, bands of one row up to one band for everything.
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "painting/PainterChoice.h"
#include "print/Drawing.h"

#include "support/PdfInspect.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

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
  Banded PaintInBands(const tDrawingSettings& settings, int rows, bool bottomUp) {
    tDrawing drawing(Ana, settings);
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
  for (const PainterChoice choice : {PainterChoice::Plasma, PainterChoice::Rechteck, PainterChoice::Punkt})
    for (const bool onSheet : {false, true}) {
      tDrawingSettings settings;
      settings.Painter = choice;
      settings.Dpi = 150;
      if (onSheet) settings.Sheet = tSheetSize{12, 10};  // 709 × 591 pixels, placed automatically, with marks
      tDrawing reference(Ana, settings);
      reference.Paint();
      const Bitmap& expected = reference.Painter().Bitmap;
      ASSERT_GT(expected.Height(), 100);
      for (const char* threads : {"1", "3"})
        for (const int rows : {1, 7, 64, 100000})
          for (const bool bottomUp : {false, true}) {
            SCOPED_TRACE(std::string(PainterName(choice)) + (onSheet ? " on a sheet" : " whole") +
                         ", threads " + threads + ", rows " + std::to_string(rows) +
                         (bottomUp ? ", from the bottom" : ", from the top"));
            setenv("VARIRA_THREADS", threads, 1);
            const Banded banded = PaintInBands(settings, rows, bottomUp);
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

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// tDrawing::Save chooses the format by the name. A drawing not painted yet goes into a BMP or PNG
// band by band, one painted whole is written from its bitmap, and the two files hold the same
// bytes, the resolution included; a name of no drawing format gives a BMP. A PDF is painted whole
// first, on a page of the sheet's size, or without a sheet of the pixels at the resolution.
TEST_F(BandedPaintingTest, SaveWritesTheSameFilesBandByBandAsWhole) {
  ASSERT_TRUE(Computed);
  const fs::path dir = fs::temp_directory_path() / ("varira-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Case {
    const char* banded;  // the name a drawing not painted yet is saved as
    const char* whole;   // the name the painted drawing is saved as
    PictureFormat format;
  } cases[] = {{"b.bmp", "w.bmp", PictureFormat::Bmp},
               {"b.png", "w.png", PictureFormat::Png},
               {"b.PNG", "w.png", PictureFormat::Png},
               {"b.dat", "w.bmp", PictureFormat::Bmp}};
  for (const bool onSheet : {false, true}) {
    tDrawingSettings settings;
    settings.Painter = PainterChoice::Plasma;
    settings.Dpi = 150;
    if (onSheet) settings.Sheet = tSheetSize{12, 10};
    tDrawing painted(Ana, settings);
    painted.Paint();
    const Bitmap& expected = painted.Painter().Bitmap;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(onSheet ? "on a sheet, " : "whole, ") + c.banded);
      tDrawing banded(Ana, settings);
      banded.Save((dir / c.banded).string());
      EXPECT_TRUE(banded.Painter().Bitmap.Empty());  // never needed its whole bitmap
      painted.Save((dir / c.whole).string());
      const std::string bytes = ReadBytes(dir / c.banded);
      EXPECT_EQ(PictureFormatOf(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), c.format);
      EXPECT_TRUE(bytes == ReadBytes(dir / c.whole));
      // And they hold the drawing.
      const Bitmap back = LoadPictureFile((dir / c.banded).string());
      ASSERT_EQ(back.Width(), expected.Width());
      ASSERT_EQ(back.Height(), expected.Height());
      int differing = 0;
      for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
          if ((back.Pixel(x, y) & 0xFFFFFF) != (expected.Pixel(x, y) & 0xFFFFFF)) ++differing;
      EXPECT_EQ(differing, 0);
    }

    tDrawing page(Ana, settings);
    page.Save((dir / "p.pdf").string());
    const Bitmap& pixels = page.Painter().Bitmap;
    ASSERT_EQ(pixels.Width(), expected.Width());
    ASSERT_EQ(pixels.Height(), expected.Height());
    EXPECT_EQ(std::memcmp(pixels.Bits(), expected.Bits(), std::size_t(pixels.Width()) * pixels.Height() * 4),
              0);
    const auto box = pdf_inspect::MediaBox(ReadBytes(dir / "p.pdf"));
    ASSERT_TRUE(box);
    // Points: 72 to the inch.
    const double width = onSheet ? 12 / 2.54 * 72 : expected.Width() / 150.0 * 72;
    const double height = onSheet ? 10 / 2.54 * 72 : expected.Height() / 150.0 * 72;
    EXPECT_NEAR(box->first, width, 0.01);
    EXPECT_NEAR(box->second, height, 0.01);
  }
  fs::remove_all(dir);
}

}  // namespace
