// The plasma painter: corner samples and midpoint subdivision.
#include "painting/PlasmaPainter.h"

#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

namespace {
using namespace paintfix;

// One quadrilateral: a 3 x 3 picture whose only complete quad is lattice (0, 0) .. (1, 1); the
// point (2, 2) alone widens the extent to the anchor pixel so no corner falls on the margin.
class PlasmaPainterTest : public PaintingTest {
protected:
  struct Corner {
    TPoint at;
    TColor color;
  };
  void OneQuad(Corner a00, Corner a01, Corner a11, Corner a10, TPoint anchor) {
    MakePicture(3, 3);
    Place(0, 0, a00.at.x, a00.at.y);
    Place(0, 1, a01.at.x, a01.at.y);
    Place(1, 1, a11.at.x, a11.at.y);
    Place(1, 0, a10.at.x, a10.at.y);
    Place(2, 2, anchor.x, anchor.y);
    SetSourceColor(0, 0, a00.color);
    SetSourceColor(0, 1, a01.color);
    SetSourceColor(1, 1, a11.color);
    SetSourceColor(1, 0, a10.color);
  }

  // A bumpy 12 x 10 lattice with folds, some points missing, and colours all over: cells some 7
  // pixels across, overlapping their neighbours, up to the 16 pixels the size guard allows.
  void BumpyLattice() {
    MakePicture(12, 10);
    std::uint32_t seed = 12345;
    const auto next = [&seed](int n) {
      seed = seed * 1103515245u + 12345u;
      return int((seed >> 16) % unsigned(n));
    };
    for (int i = 0; i <= 12; ++i)
      for (int j = 0; j <= 10; ++j) {
        Place(i, j, 4 + 7 * i + next(9), 4 + 7 * (10 - j) + next(9));
        if (next(10) == 0) Ana->PaperHit[i][j] = false;
        if (i < 12 && j < 10) SetSourceColor(i, j, Rgb(next(256), next(256), next(256)));
      }
  }

  // The set pixels of the bitmap as "x,y" → colour.
  static std::map<std::string, TColor> SetPixels(const Bitmap& image) {
    std::map<std::string, TColor> set;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.Pixel(x, y) != clWhite)
          set[std::to_string(x) + "," + std::to_string(y)] = image.Pixel(x, y);
    return set;
  }
};
}  // namespace

// No quadrilateral at all in a picture one pixel wide or high.
TEST_F(PlasmaPainterTest, OnePixelWideOrHighStaysWhite) {
  const std::pair<int, int> sizes[] = {{1, 4}, {4, 1}};
  for (const auto& [w, h] : sizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    MakePicture(w, h);
    for (int i = 0; i <= w; ++i)
      for (int j = 0; j <= h; ++j) Place(i, j, 1 + 2 * i, 1 + 2 * j);
    tPlasmaPainter painter(*Ana, Scale);
    painter.Paint();
    ASSERT_FALSE(painter.Bitmap.Empty());
    EXPECT_EQ(CountSet(painter.Bitmap), 0);
  }
}

TEST_F(PlasmaPainterTest, FourCornersOnOnePixelTakeTheColorOfA10) {
  OneQuad({{3, 3}, Rgb(1, 0, 0)}, {{3, 3}, Rgb(2, 0, 0)}, {{3, 3}, Rgb(3, 0, 0)}, {{3, 3}, Rgb(4, 0, 0)},
          {6, 6});
  tPlasmaPainter painter(*Ana, Scale);
  painter.Paint();
  EXPECT_EQ(SetPixels(painter.Bitmap), (std::map<std::string, TColor>{{"3,3", Rgb(4, 0, 0)}}));
}

// Corners 2 apart: four edge midpoints and the centre, each the channel means rounded down; no
// subdivision, so nothing else.
TEST_F(PlasmaPainterTest, CornersTwoApartGetMidpointsAndCenter) {
  const TColor c1 = Rgb(0, 255, 10), c2 = Rgb(101, 0, 20), c3 = Rgb(200, 51, 30), c4 = Rgb(51, 200, 41);
  OneQuad({{1, 1}, c1}, {{1, 3}, c2}, {{3, 3}, c3}, {{3, 1}, c4}, {5, 5});
  tPlasmaPainter painter(*Ana, Scale);
  painter.Paint();
  EXPECT_EQ(SetPixels(painter.Bitmap), (std::map<std::string, TColor>{
                                           {"1,1", c1},
                                           {"1,3", c2},
                                           {"3,3", c3},
                                           {"3,1", c4},
                                           {"1,2", Rgb(50, 127, 15)},   // P1P2
                                           {"2,3", Rgb(150, 25, 25)},   // P2P3
                                           {"3,2", Rgb(125, 125, 35)},  // P3P4
                                           {"2,1", Rgb(25, 227, 25)},   // P4P1
                                           {"2,2", Rgb(88, 126, 25)},   // centre
                                       }));
}

// Corners 1 apart: every midpoint and the centre fall on corners, so each later mean reads the
// colours the earlier ones left there.
TEST_F(PlasmaPainterTest, MidpointsOnCornersAreReadBack) {
  // P1 = (1,1), P2 = (1,2), P3 = (2,2), P4 = (2,1); midpoints (1,1), (1,2), (2,1), (1,1), centre (1,1).
  OneQuad({{1, 1}, Rgb(0, 255, 7)}, {{1, 2}, Rgb(100, 155, 7)}, {{2, 2}, Rgb(200, 55, 7)},
          {{2, 1}, Rgb(40, 215, 7)}, {4, 4});
  tPlasmaPainter painter(*Ana, Scale);
  painter.Paint();
  // red: P1 := 50, P2 := 150, P4 := 120, P1 := (120 + 50) / 2 = 85, centre (85+150+200+120) / 4 = 138
  // green: P1 := 205, P2 := 105, P4 := 135, P1 := 170, centre (170+105+55+135) / 4 = 116
  EXPECT_EQ(SetPixels(painter.Bitmap), (std::map<std::string, TColor>{
                                           {"1,1", Rgb(138, 116, 7)},
                                           {"1,2", Rgb(150, 105, 7)},
                                           {"2,2", Rgb(200, 55, 7)},
                                           {"2,1", Rgb(120, 135, 7)},
                                       }));
}

// Black and white alternately around an 8 x 8 quad: every pixel of it becomes some grey, the
// centre the mean 127.
TEST_F(PlasmaPainterTest, AlternateBlackAndWhiteCornersGiveGreys) {
  const TColor black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
  OneQuad({{1, 1}, black}, {{1, 9}, white}, {{9, 9}, black}, {{9, 1}, white}, {11, 11});
  tPlasmaPainter painter(*Ana, Scale);
  painter.Paint();
  EXPECT_EQ(painter.Bitmap.Pixel(5, 5), Rgb(127, 127, 127));
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) {
      const TColor c = painter.Bitmap.Pixel(x, y);
      const bool corner = (x == 1 || x == 9) && (y == 1 || y == 9);
      if (corner) continue;
      ASSERT_TRUE((c & 0xFF) == ((c >> 8) & 0xFF) && (c & 0xFF) == (c >> 16)) << x << "," << y;
      ASSERT_NE(c, white) << x << "," << y;
      ASSERT_NE(c, black) << x << "," << y;
    }
}

// A quad is filled only while no two corners, along an edge or a diagonal, lie more than the
// scale apart along an axis (strictly, compared as reals); its corner pixels are set either way.
TEST_F(PlasmaPainterTest, SizeGuard) {
  const Real dpi72 = 72 * 0.3937007874015748L;  // 28.35 pixels per scene unit
  struct Case {
    const char* name;
    Real scale;
    TPoint p1, p2, p3, p4;
    bool filled;
  };
  const Case cases[] = {
      {"72 dpi, 28 waagrecht", dpi72, {1, 1}, {1, 6}, {29, 6}, {29, 1}, true},
      {"72 dpi, 29 waagrecht", dpi72, {1, 1}, {1, 6}, {30, 6}, {30, 1}, false},
      {"72 dpi, 29 senkrecht", dpi72, {1, 1}, {1, 30}, {6, 30}, {6, 1}, false},
      {"20,75: 20", 20.75L, {1, 1}, {1, 4}, {21, 4}, {21, 1}, true},
      {"20,75: 21", 20.75L, {1, 1}, {1, 4}, {22, 4}, {22, 1}, false},
      {"16: genau 16", 16, {1, 1}, {1, 17}, {17, 17}, {17, 1}, true},
      {"16: 17", 16, {1, 1}, {1, 18}, {18, 18}, {18, 1}, false},
      // Every edge within 12 x 4, but one diagonal 24 long.
      {"16: Diagonale P1P3", 16, {1, 10}, {13, 6}, {25, 10}, {13, 14}, false},
      {"16: Diagonale P2P4", 16, {13, 6}, {1, 10}, {13, 14}, {25, 10}, false},
      {"16: kleine Raute", 16, {1, 9}, {9, 1}, {17, 9}, {9, 17}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scale = c.scale;
    OneQuad({c.p1, clBlack}, {c.p2, clBlack}, {c.p3, clBlack}, {c.p4, clBlack}, {32, 32});
    tPlasmaPainter painter(*Ana, Scale);
    painter.Paint();
    ASSERT_EQ(painter.OutWidth, 32);
    for (const TPoint& p : {c.p1, c.p2, c.p3, c.p4}) EXPECT_EQ(painter.Bitmap.Pixel(p.x, p.y), clBlack);
    if (c.filled) EXPECT_GT(CountSet(painter.Bitmap), 4);
    else EXPECT_EQ(CountSet(painter.Bitmap), 4);
  }
}

// A skewed quad 4 to 5 pixels across, subdivided once: red values of the result, −1 white.
// Later sub-quads overwrite shared pixels with means of what earlier ones left there.
TEST_F(PlasmaPainterTest, SubdividedQuad) {
  OneQuad({{1, 1}, Rgb(0, 0, 0)}, {{2, 5}, Rgb(80, 0, 0)}, {{6, 6}, Rgb(160, 0, 0)}, {{5, 2}, Rgb(240, 0, 0)},
          {8, 8});
  const int red[8][8] = {
      {-1, -1, -1, -1, -1, -1, -1, -1},      //
      {-1, 0, 60, 159, 200, -1, -1, -1},     //
      {-1, 20, 70, 153, 197, 230, -1, -1},   //
      {-1, 79, 112, 151, 175, 210, -1, -1},  //
      {-1, 86, 111, 149, 172, 190, -1, -1},  //
      {-1, -1, 90, 110, 150, 165, -1, -1},   //
      {-1, -1, -1, -1, -1, -1, 160, -1},     //
      {-1, -1, -1, -1, -1, -1, -1, -1},      //
  };
  tPlasmaPainter painter(*Ana, Scale);
  painter.Paint();
  ASSERT_EQ(painter.OutWidth, 8);
  ASSERT_EQ(painter.OutHeight, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(painter.Bitmap.Pixel(x, y), red[y][x] < 0 ? clWhite : Rgb(red[y][x], 0, 0)) << x << "," << y;
}

// A bumpy lattice with folds and colours all over: the same bitmap every time.
TEST_F(PlasmaPainterTest, TwoRunsGiveTheSameBitmap) {
  BumpyLattice();
  tPlasmaPainter first(*Ana, Scale);
  first.Paint();
  tPlasmaPainter second(*Ana, Scale);
  second.Paint();
  EXPECT_GT(CountSet(first.Bitmap), first.OutWidth * first.OutHeight / 4);  // not a trivial case
  EXPECT_TRUE(SamePixels(first.Bitmap, second.Bitmap));
}

// In bands of a few rows most cells reach several bands: each is filled once on pixels of its own
// and every band takes its rows of what the cell set, keeping an earlier cell's pixels where a
// later one that overlaps it set none. The same bitmap as in one band, on one thread or two, from
// the top or from the bottom.
TEST_F(PlasmaPainterTest, CellsAcrossBandsGiveTheBitmapOfOneBand) {
  BumpyLattice();
  const auto paint = [this](int rows, bool bottomUp) {
    tPlasmaPainter painter(*Ana, Scale, nullptr, false);
    Bitmap image(painter.OutWidth, painter.OutHeight);
    painter.PaintInBands(rows, bottomUp, [&](Bitmap& band, int top) {
      for (int y = 0; y < band.Height(); ++y)
        for (int x = 0; x < band.Width(); ++x) image.SetPixel(x, top + y, band.Pixel(x, y));
    });
    return image;
  };
  const Bitmap expected = paint(1 << 20, false);
  ASSERT_GT(CountSet(expected), expected.Width() * expected.Height() / 4);
  for (const char* threads : {"1", "2"})
    for (const int rows : {1, 2, 5, 13})
      for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(std::string("threads ") + threads + ", rows " + std::to_string(rows) +
                     (bottomUp ? ", from the bottom" : ", from the top"));
        setenv("VARIRA_THREADS", threads, 1);
        const Bitmap banded = paint(rows, bottomUp);
        unsetenv("VARIRA_THREADS");
        int differing = 0;
        for (int y = 0; y < expected.Height(); ++y)
          for (int x = 0; x < expected.Width(); ++x)
            if (banded.Pixel(x, y) != expected.Pixel(x, y)) ++differing;
        EXPECT_EQ(differing, 0);
      }
}
