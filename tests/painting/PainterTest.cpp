// The painter base: extent, output size and its limits, pixel placement, the progress frame.
#include "painting/Painter.h"

#include "painting/DotPainter.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"
#include "platform/Errors.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {
using namespace paintfix;

enum class Kind { Plasma, Rect, Dot };

const char* Name(Kind kind) {
  switch (kind) {
    case Kind::Plasma:
      return "Plasma";
    case Kind::Rect:
      return "Rechteck";
    case Kind::Dot:
      return "Punkt";
  }
  return "";
}

std::unique_ptr<tPainter> MakePainter(Kind kind, const tAnamorph& ana, Real scale) {
  switch (kind) {
    case Kind::Plasma:
      return std::make_unique<tPlasmaPainter>(ana, scale);
    case Kind::Rect:
      return std::make_unique<tRectPainter>(ana, scale);
    case Kind::Dot:
      return std::make_unique<tDotPainter>(ana, scale);
  }
  return nullptr;
}

const Kind AllKinds[] = {Kind::Plasma, Kind::Rect, Kind::Dot};

// The message of the VarIraError (exactly that class) the constructor raises; "" when it accepts.
std::string Refusal(const tAnamorph& ana, Real scale) {
  try {
    tDotPainter painter(ana, scale);
  } catch (const VarIraError& e) {
    if (typeid(e) != typeid(VarIraError)) return std::string("wrong class: ") + e.what();
    return e.what();
  }
  return "";
}

using PainterTest = PaintingTest;
using PainterProgressTest = PaintingWithProgressTest;
}  // namespace

// Lattice points with u from 5 to 10 and v from −2 to 3 at 72 dots per inch.
TEST_F(PainterTest, ExtentAndOutputPixelsAt72Dpi) {
  MakePicture(3, 2);
  Hit(0, 0, 5, -2);
  Hit(0, 1, 10, -2);
  Hit(1, 0, 7, 3);
  Hit(1, 1, 6, 1);
  Ana->PaperU[2][0] = -1000;  // not on the paper: ignored
  Ana->PaperV[2][0] = 1000;
  Hit(2, 1, 8, 0);
  // The last lattice column and row are outside the extent scan, even on the paper.
  Hit(3, 0, 0, 0);  // the paper's origin
  Hit(3, 1, -50, 50);
  Hit(0, 2, 100, -100);
  Hit(3, 2, -100, -100);

  const Real scale = 72 * 0.3937007874015748L;
  tDotPainter painter(*Ana, scale);
  EXPECT_EQ((long double)painter.ScaleX, (long double)scale);
  EXPECT_EQ((long double)painter.ScaleY, (long double)scale);
  EXPECT_EQ((long double)painter.MinU, 0.0L);
  EXPECT_EQ((long double)painter.MaxU, 10.0L);
  EXPECT_EQ((long double)painter.MinV, -2.0L);
  EXPECT_EQ((long double)painter.MaxV, 3.0L);
  EXPECT_EQ(painter.OutWidth, 283);
  EXPECT_EQ(painter.OutHeight, 142);
  EXPECT_EQ(painter.Bitmap.Width(), 283);
  EXPECT_EQ(painter.Bitmap.Height(), 142);

  const TPoint origin = painter.OutPixel(3, 0);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(origin.y, 85);
  const TPoint corner = painter.OutPixel(0, 1);  // (10, −2): one pixel past the bitmap on both axes
  EXPECT_EQ(corner.x, 283);
  EXPECT_EQ(corner.y, 142);

  // The dots at (10, −2) and (5, −2) fall on the bottom margin and are clipped.
  painter.Paint();
  EXPECT_EQ(CountSet(painter.Bitmap), 3);
  EXPECT_EQ(painter.Bitmap.Pixel(198, 0), SourceColorOf(1, 0));   // (7, 3)
  EXPECT_EQ(painter.Bitmap.Pixel(170, 57), SourceColorOf(1, 1));  // (6, 1)
  EXPECT_EQ(painter.Bitmap.Pixel(227, 85), SourceColorOf(2, 1));  // (8, 0)
}

// Round(u·s) − Round(MinU·s) and Round(MaxV·s) − Round(v·s), not the rounded differences.
TEST_F(PainterTest, OutPixelRoundsEachProductOnItsOwn) {
  MakePicture(3, 1);
  Hit(0, 0, -0.5L, 1.5L);  // MinU·s = −0.5 → 0, MaxV·s = 1.5 → 2
  Hit(1, 0, 2.5L, 0.5L);   // u·s = 2.5 → 2, v·s = 0.5 → 0
  Hit(2, 0, 3.5L, -2.5L);  // 3.5 → 4, −2.5 → −2
  tDotPainter painter(*Ana, 1);
  const TPoint a = painter.OutPixel(1, 0);
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.y, 2);
  const TPoint b = painter.OutPixel(2, 0);
  EXPECT_EQ(b.x, 4);
  EXPECT_EQ(b.y, 4);
  EXPECT_EQ(painter.OutWidth, 4);   // Round(4.0)
  EXPECT_EQ(painter.OutHeight, 4);  // Round(|1.5 − (−2.5)|)
}

// No point on the paper within the scanned part of the lattice: 0 × 0, and nothing to draw.
TEST_F(PainterTest, NothingOnThePaperGivesAnEmptyBitmap) {
  enum class Lattice { AllMissed, OnlyLastColumnAndRow, PictureWithoutPixels };
  struct Case {
    const char* name;
    Lattice lattice;
  };
  const Case cases[] = {{"alle verfehlt", Lattice::AllMissed},
                        {"nur letzte Spalte und Zeile", Lattice::OnlyLastColumnAndRow},
                        {"Bild ohne Pixel", Lattice::PictureWithoutPixels}};
  for (const Case& c : cases) {
    for (Kind kind : AllKinds) {
      SCOPED_TRACE(std::string(c.name) + " " + Name(kind));
      MakePicture(3, 3);
      if (c.lattice != Lattice::AllMissed) {
        for (int k = 0; k <= 3; ++k) {
          Hit(3, k, 2 + k, -1 - k);
          Hit(k, 3, -2 - k, 1 + k);
        }
      }
      if (c.lattice == Lattice::PictureWithoutPixels) {
        Hit(0, 0, 5, 5);
        Ana->Picture = Bitmap();
      }
      auto painter = MakePainter(kind, *Ana, 28.35L);
      EXPECT_EQ(painter->OutWidth, 0);
      EXPECT_EQ(painter->OutHeight, 0);
      EXPECT_TRUE(painter->Bitmap.Empty());
      EXPECT_NO_THROW(painter->Paint());
      EXPECT_EQ(painter->Bitmap.Width(), 0);
      EXPECT_EQ(painter->Bitmap.Height(), 0);
    }
  }
}

TEST_F(PainterTest, RefusesAnImpossibleBitmapBeforeAllocating) {
  struct Case {
    const char* name;
    long double u, v, scale;
    std::string message;
  };
  const std::string zero = "Die Auflösung muss größer als 0 sein.";
  const Case cases[] = {
      {"Auflösung 0", 1, -1, 0, zero},
      {"Auflösung negativ", 1, -1, -72 / 2.54L, zero},
      {"zu breit", 65536, -1, 1, "Die Zeichnung wäre mit 65536 × 1 Pixeln zu groß."},
      {"zu hoch", 1, -65536, 1, "Die Zeichnung wäre mit 1 × 65536 Pixeln zu groß."},
      {"Hälfte rundet zur geraden 65536", 65535.5L, -1, 1,
       "Die Zeichnung wäre mit 65536 × 1 Pixeln zu groß."},
      {"zu viele Pixel", 31623, -31623, 1, "Die Zeichnung wäre mit 31623 × 31623 Pixeln zu groß."},
      {"Pixel über 32 Bit", 3, -4, 1.0e12L,
       "Die Zeichnung wäre mit 3000000000000 × 4000000000000 Pixeln zu groß."},
      {"breit genug", 65535, -1, 1, ""},
      {"hoch genug", 1, -65535, 1, ""},
      {"Hälfte rundet zur geraden 65534", 65534.5L, -1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakePicture(1, 1);
    Hit(0, 0, c.u, c.v);
    EXPECT_EQ(Refusal(*Ana, c.scale), c.message);
  }
}

// The picture is a public field: one the lattices cannot hold is refused, as the anamorphosis does.
TEST_F(PainterTest, RefusesAPictureLargerThanTheLattices) {
  MakePicture(1, 1);
  Ana->Picture = Bitmap(MaxPictureSide + 1, 1);
  try {
    tRectPainter painter(*Ana, 1);
    ADD_FAILURE() << "accepted";
  } catch (const PictureError& e) {
    EXPECT_STREQ(e.what(), "Das Bild ist zu groß: höchstens 1000 × 1000 Pixel, dieses hat 1001 × 1 Pixel.");
  }
}

// Far past the range of Round: still the size message, not an invalid operation.
TEST_F(PainterTest, RefusesAHugeExtentWithTheSizeMessage) {
  MakePicture(1, 1);
  Hit(0, 0, std::ldexp(1.0L, 100), -1);  // exact in Real
  EXPECT_EQ(Refusal(*Ana, 1), "Die Zeichnung wäre mit 1267650600228229401496703205376 × 1 Pixeln zu groß.");
}

TEST_F(PainterTest, BitmapsJustBelowTheLimitsAreMade) {
  struct Case {
    long double u, v;
    int width, height;
  };
  const Case cases[] = {
      {65535, -1, 65535, 1}, {1, -65535, 1, 65535}, {65534.5L, -1, 65534, 1}, {65535.4L, -1, 65535, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    MakePicture(1, 1);
    Hit(0, 0, c.u, c.v);
    tRectPainter painter(*Ana, 1);
    EXPECT_EQ(painter.OutWidth, c.width);
    EXPECT_EQ(painter.OutHeight, c.height);
    EXPECT_EQ(painter.Bitmap.Width(), c.width);
    EXPECT_EQ(painter.Bitmap.Height(), c.height);
    EXPECT_EQ(CountSet(painter.Bitmap), 0);
  }
}

// Show, maximum W, one position per column of the painter's own loop, hide.
TEST_F(PainterProgressTest, EveryPaintRunsTheProgressFrame) {
  struct Case {
    Kind kind;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {Kind::Plasma, {"Show", "Max 3", "Pos 0", "Pos 1", "Hide"}},  // columns 0 .. W − 2
      {Kind::Rect, {"Show", "Max 3", "Pos 0", "Pos 1", "Pos 2", "Hide"}},
      {Kind::Dot, {"Show", "Max 3", "Pos 0", "Pos 1", "Pos 2", "Pos 3", "Hide"}},  // 0 .. W
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    MakePicture(3, 2);
    for (int i = 0; i <= 3; ++i)
      for (int j = 0; j <= 2; ++j) Place(i, j, 2 * i, 2 * j);
    auto painter = MakePainter(c.kind, *Ana, Scale);
    Window.Calls.clear();
    painter->Paint();
    EXPECT_EQ(Window.Calls, c.calls);
  }
}

// A drawing that fails half-way (here the progress window itself raises after the first column)
// still hides the progress window.
TEST_F(PainterProgressTest, ProgressIsHiddenWhenPaintingFails) {
  struct FailingProgress : FakeProgress {
    void SetPosition(int position) override {
      FakeProgress::SetPosition(position);
      throw InvalidOperationError();
    }
  } failing;
  Progress() = &failing;
  MakePicture(1, 1);
  Place(0, 0, 3, 3);
  Place(0, 1, 3, 0);
  Place(1, 1, 0, 0);
  Place(1, 0, 0, 3);
  tRectPainter painter(*Ana, Scale);
  EXPECT_THROW(painter.Paint(), InvalidOperationError);
  EXPECT_EQ(failing.Calls, (std::vector<std::string>{"Show", "Max 1", "Pos 0", "Hide"}));
  Progress() = &Window;
}

TEST_F(PainterTest, PaintKeepsTheResolutionAndDrawToCopiesTheBitmap) {
  MakePicture(2, 2);
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) Place(i, j, 3 * i, 3 * (2 - j));
  for (Kind kind : AllKinds) {
    SCOPED_TRACE(Name(kind));
    auto painter = MakePainter(kind, *Ana, Scale);
    painter->Bitmap.DotsPerInch = 150;
    painter->Paint();
    EXPECT_EQ(painter->Bitmap.DotsPerInch, 150);
    ASSERT_GT(CountSet(painter->Bitmap), 0);

    Bitmap target(painter->OutWidth + 4, painter->OutHeight + 4);
    target.GetCanvas().Brush.Color = Rgb(1, 2, 3);
    target.GetCanvas().FillRect(0, 0, target.Width(), target.Height());
    painter->DrawTo(target.GetCanvas());
    for (int y = 0; y < target.Height(); ++y)
      for (int x = 0; x < target.Width(); ++x) {
        const bool inside = x < painter->OutWidth && y < painter->OutHeight;
        ASSERT_EQ(target.Pixel(x, y), inside ? painter->Bitmap.Pixel(x, y) : Rgb(1, 2, 3)) << x << "," << y;
      }
  }
}
