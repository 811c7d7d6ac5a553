// The tolerance map as a picture: squares coloured by the distortion, the outline where Within
// changes, the eyes' marks; and the glyphs its texts need.
#include "print/ToleranceMap.h"

#include "print/GlyphFont.h"
#include "print/ToleranceText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// A 9 × 9 map over ±4 cm (1 cm a square) whose positions are Within on a ring: 2 or 3 squares
// from the centre (the larger of the two offsets), not inside it nor outside.
tToleranceMap RingMap() {
  tToleranceMap map;
  map.Side = 9;
  map.HalfCm = 4;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c) {
      const int ring = std::max(std::abs(c - 4), std::abs(r - 4));
      const bool within = ring == 2 || ring == 3;
      map.Distortion.push_back(within ? 0.01 : 0.05);
      map.Within.push_back(within);
    }
  return map;
}

// Column (row) of the left (top) edge of square k.
int Edge(int k) { return k * MapCellPixels; }

TEST(ToleranceMapTest, OutlineFollowsTheRingAndTheDesignEyeSitsAtTheCentre) {
  tTolerance tolerance;
  const Bitmap picture = PaintToleranceMap(RingMap(), tolerance);
  const auto at = [&](int x, int y) { return picture.Pixel(MapLeftPixels + x, MapTopPixels + y); };
  const int mid = MapCellPixels / 2;
  // Row 0 lies outside the ring at every column: no edge across its middle.
  for (int x = 0; x < 9 * MapCellPixels; ++x) EXPECT_NE(at(x, Edge(0) + mid), clBlack) << x;
  // Row 3 (clear of the eyes' marks) meets the ring at squares 1, 2 and 6, 7: edges at 0|1,
  // 2|3, 5|6 and 7|8, each two pixels, one either side; the rest of the row is coloured.
  const auto edgeAt = [](int k) {
    return k == Edge(1) - 1 || k == Edge(1) || k == Edge(3) - 1 || k == Edge(3) || k == Edge(6) - 1 ||
           k == Edge(6) || k == Edge(8) - 1 || k == Edge(8);
  };
  for (int k = 0; k < 9 * MapCellPixels; ++k) {
    EXPECT_EQ(at(k, Edge(3) + mid) == clBlack, edgeAt(k)) << "x = " << k;
    EXPECT_EQ(at(Edge(3) + mid, k) == clBlack, edgeAt(k)) << "y = " << k;  // down column 3 alike
  }
  // Inside and outside the ring the same colour (the same distortion), the ring another.
  EXPECT_EQ(at(Edge(0) + mid, Edge(0) + mid), at(Edge(3) + mid, Edge(3) + mid));
  EXPECT_NE(at(Edge(0) + mid, Edge(0) + mid), at(Edge(2) + mid, Edge(2) + mid));
  // The design eye at the centre of square (4, 4): a black dot in a white disc in a black ring.
  const int centre = Edge(4) + MapCellPixels / 2;
  EXPECT_EQ(at(centre, centre), clBlack);
  EXPECT_EQ(at(centre + 3, centre), clWhite);
  EXPECT_EQ(at(centre + 6, centre), clBlack);
  EXPECT_NE(at(centre + 9, centre), clBlack);
}

TEST(ToleranceMapTest, TheEyesStandHalfTheirDistanceToEitherSide) {
  // 21 × 21 over ±10 cm: 1 cm a square, the eyes 3.2 squares from the centre.
  tToleranceMap map;
  map.Side = 21;
  map.HalfCm = 10;
  map.Distortion.assign(21 * 21, 0.0);
  map.Within.assign(21 * 21, true);
  const Bitmap picture = PaintToleranceMap(map, tTolerance{});
  const long double centre = MapLeftPixels + 10 * MapCellPixels + (MapCellPixels - 1) / 2.0L;
  const int y = MapTopPixels + 10 * MapCellPixels + (MapCellPixels - 1) / 2;
  for (const double side : {-1.0, 1.0}) {
    const int x = int(std::lround(centre + side * HalfEyeDistanceCm * MapCellPixels));
    EXPECT_EQ(picture.Pixel(x, y), clBlack) << side;
    EXPECT_EQ(picture.Pixel(x + 4, y), clWhite) << side;  // the white ring
  }
}

TEST(GlyphFontTest, TheTolerancesCharactersAreDrawnOnePlaceEach) {
  // Every character of the texts has a glyph: each fills some pixel of its own place.
  const std::string text = TolerancePrintLine(tTolerance{}) + ToleranceSummary(tTolerance{}) +
                           "abcdefghijklmnopqrstuvwxyzäöüßÄÖÜ(),.:;+-/%=±−·…′";
  for (std::size_t n = 0; n < text.size();) {
    const unsigned char b = (unsigned char)text[n];
    const int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (text[n] != ' ') {
      const std::string one = text.substr(n, len);
      Bitmap bitmap(7, 7);
      bitmap.GetCanvas().Brush.Color = clBlack;
      DrawGlyphText(bitmap.GetCanvas(), 3, 3, one, 7);
      bool inked = false;
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) inked = inked || bitmap.Pixel(x, y) != clWhite;
      EXPECT_TRUE(inked) << one;
      EXPECT_EQ(GlyphTextWidth(one, 7), 5) << one;
    }
    n += len;
  }
  EXPECT_EQ(GlyphTextWidth("±−·", 7), 17);
}
}  // namespace
