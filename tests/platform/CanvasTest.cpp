/*
 * Checks the drawing calls of Canvas pixel by pixel: lines, rectangles, filled areas, ellipses,
 * polygons and the copying of one bitmap onto another. Most tests run a table of cases: each case
 * gets a fresh small bitmap, Prepare sets pen and brush, one drawing call follows, and Render
 * turns the result into rows of characters that are compared with a picture in the table. Other
 * tests check rules instead of pictures, such as symmetry and connectedness, or count stored
 * pixels. Coordinates near the limits of int appear throughout, to pin down that clipping keeps
 * the visible part exact. The tests share no state, so they can run in any order.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

// Pictures: one string per row, '#' pen colour, 'o' brush colour, '.' white, 'x' the colour a
// target is prepared with, 'k' black.
constexpr TColor PenColor = 0x0000FF;
constexpr TColor BrushColor = 0x00FF00;
// The three test colours must differ from each other and from black and white: they are case
// labels of one switch in Symbol, where two equal values would not compile.
constexpr TColor OtherColor = 0xFF0000;

using Picture = std::vector<std::string>;

char Symbol(TColor c) {
  switch (c) {
    case PenColor:
      return '#';
    case BrushColor:
      return 'o';
    case clWhite:
      return '.';
    case OtherColor:
      return 'x';
    case clBlack:
      return 'k';
    // A colour that no test sets becomes '?', which no expected picture contains, so a wrongly
    // mixed or stored colour fails the comparison instead of passing for white.
    default:
      return '?';
  }
}

// The inverse of Symbol for its five known colours. Any other character, '.' included, gives
// white, so a typing slip in a picture turns into a white pixel without a message.
TColor ColorOf(char s) {
  switch (s) {
    case '#':
      return PenColor;
    case 'o':
      return BrushColor;
    case 'x':
      return OtherColor;
    case 'k':
      return clBlack;
    default:
      return clWhite;
  }
}

// Rows come first in a Picture, so a pixel (x, y) is rows[y][x]; the expected pictures read on the
// page as the bitmap would look.
Picture Render(const Bitmap& bm) {
  Picture rows(bm.Height(), std::string(bm.Width(), ' '));
  for (int y = 0; y < bm.Height(); ++y)
    for (int x = 0; x < bm.Width(); ++x) rows[y][x] = Symbol(bm.Pixel(x, y));
  return rows;
}

// The width comes from the first row, so there must be at least one row and no later row may be
// shorter than the first.
Bitmap FromPicture(const Picture& rows) {
  Bitmap bm(int(rows[0].size()), int(rows.size()));
  for (int y = 0; y < bm.Height(); ++y)
    for (int x = 0; x < bm.Width(); ++x) bm.SetPixel(x, y, ColorOf(rows[y][x]));
  return bm;
}

// A canvas with the test pen and brush; the brush solid unless asked otherwise.
void Prepare(Canvas& c, BrushStyle style = BrushStyle::Solid) {
  c.Pen.Color = PenColor;
  c.Brush.SetStyle(style);
  // The colour is set after the style and for a solid brush only, because SetStyle(Clear) turns
  // the colour white. A clear brush therefore keeps that white, as it would in use.
  if (style == BrushStyle::Solid) c.Brush.Color = BrushColor;
}

// Swaps the axes: the single row "#o" becomes the two rows "#" and "o". It needs at least one row
// and rows of equal length. The ellipse rules use it to compare a w x h figure with the h x w one.
Picture Transposed(const Picture& p) {
  Picture t(p[0].size(), std::string(p.size(), ' '));
  for (std::size_t y = 0; y < p.size(); ++y)
    for (std::size_t x = 0; x < p[0].size(); ++x) t[x][y] = p[y][x];
  return t;
}

}  // namespace

TEST(CanvasTest, ClearBrushIsWhiteSolidKeepsColor) {
  TBrush brush;
  brush.Color = 0x123456;
  brush.SetStyle(BrushStyle::Clear);
  EXPECT_EQ(brush.Style(), BrushStyle::Clear);
  EXPECT_EQ(brush.Color, clWhite);
  // SetStyle(Clear) has just made the colour white. A different colour is put in while the style
  // is still clear, so that the switch to solid has something to keep; with white left in place, a
  // reset to white would go unnoticed.
  brush.Color = 0x123456;
  brush.SetStyle(BrushStyle::Solid);
  EXPECT_EQ(brush.Style(), BrushStyle::Solid);
  EXPECT_EQ(brush.Color, 0x123456u);
}

TEST(CanvasLineTest, StartPixelDrawnEndPixelNot) {
  struct Case {
    const char* name;
    TPoint from, to;
    std::vector<std::pair<int, int>> pixels;
  };
  // A line takes one pixel per step along its longer axis, max(|dx|, |dy|) in all, and rounds the
  // other coordinate. For "shallow", y = 2x / 5 gives 0, 0.4, 0.8, 1.2, 1.6 for x = 0 .. 4, hence
  // rows 0, 0, 1, 1, 2. The pixel at x = 5 is the end and stays white.
  const std::vector<Case> cases = {
      {"horizontal", {3, 3}, {6, 3}, {{3, 3}, {4, 3}, {5, 3}}},
      {"horizontal left", {3, 3}, {0, 3}, {{3, 3}, {2, 3}, {1, 3}}},
      {"vertical up", {3, 3}, {3, 0}, {{3, 3}, {3, 2}, {3, 1}}},
      {"vertical down", {3, 3}, {3, 6}, {{3, 3}, {3, 4}, {3, 5}}},
      {"diagonal up left", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
      {"diagonal down right", {3, 3}, {6, 6}, {{3, 3}, {4, 4}, {5, 5}}},
      {"octant right up", {3, 3}, {6, 2}, {{3, 3}, {4, 3}, {5, 2}}},
      {"octant right down", {3, 3}, {6, 4}, {{3, 3}, {4, 3}, {5, 4}}},
      {"octant down right", {3, 3}, {4, 6}, {{3, 3}, {3, 4}, {4, 5}}},
      {"octant down left", {3, 3}, {2, 6}, {{3, 3}, {3, 4}, {2, 5}}},
      {"octant left down", {3, 3}, {0, 4}, {{3, 3}, {2, 3}, {1, 4}}},
      {"octant left up", {3, 3}, {0, 2}, {{3, 3}, {2, 3}, {1, 2}}},
      {"octant up left", {3, 3}, {2, 0}, {{3, 3}, {3, 2}, {2, 1}}},
      {"octant up right", {3, 3}, {4, 0}, {{3, 3}, {3, 2}, {4, 1}}},
      {"shallow", {0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      // An exact half rounds away from the start, in both directions.
      {"half forwards", {0, 0}, {2, 1}, {{0, 0}, {1, 1}}},
      {"half backwards", {2, 1}, {0, 0}, {{2, 1}, {1, 0}}},
      {"length 0", {3, 3}, {3, 3}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(7, 7);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas);
    canvas.MoveTo(c.from.x, c.from.y);
    canvas.LineTo(c.to.x, c.to.y);
    Picture expected(7, std::string(7, '.'));
    for (auto [x, y] : c.pixels) expected[y][x] = '#';
    EXPECT_EQ(Render(bm), expected);
    // The pen moves to the end pixel although that pixel is not drawn. A following LineTo starts
    // there and draws it, so a chain of lines sets each joint once.
    EXPECT_EQ(canvas.PenPos().x, c.to.x);
    EXPECT_EQ(canvas.PenPos().y, c.to.y);
  }
}

// Far-away coordinates: exactly the visible pixels of the unclipped line, found without walking
// the invisible part (billions of steps).
TEST(CanvasLineTest, FarEndsGiveTheVisiblePartExactly) {
  struct Case {
    const char* name;
    TPoint from, to;
    Picture expected;
  };
  const Picture empty(8, "........");
  // Differences here can exceed an int: from INT_MIN to INT_MAX is 4294967295 steps. In "int
  // range" the row changes after half of that, 2147483647.5, so first at step 2147483648, which is
  // x = 0. In "steep" the half is 1999999995 steps, and -1999999990 + 1999999995 = 5; the exact
  // half rounds away from the start, so row 5 is already in column 6.
  const std::vector<Case> cases = {
      {"row",
       {-2000000000, 5},
       {2000000000, 5},
       {"........", "........", "........", "........", "........", "########", "........", "........"}},
      {"row backwards",
       {2000000000, 5},
       {-2000000000, 5},
       {"........", "........", "........", "........", "........", "########", "........", "........"}},
      {"diagonal",
       {-2000000000, -2000000000},
       {2000000000, 2000000000},
       {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
      // Steep, one column step exactly half-way, at row 5.
      {"steep",
       {5, -1999999990},
       {6, 2000000000},
       {".....#..", ".....#..", ".....#..", ".....#..", ".....#..", "......#.", "......#.", "......#."}},
      // The whole int range, one row step at x = 0.
      {"int range",
       {INT_MIN, 3},
       {INT_MAX, 4},
       {"........", "........", "........", "........", "########", "........", "........", "........"}},
      {"passes above", {-2000000000, -2000000000}, {2000000000, -1999999999}, empty},
      {"int corners",
       {INT_MIN, INT_MIN},
       {INT_MAX, INT_MAX},
       {"#.......", ".#......", "..#.....", "...#....", "....#...", ".....#..", "......#.", ".......#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(8, 8);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas);
    canvas.MoveTo(c.from.x, c.from.y);
    canvas.LineTo(c.to.x, c.to.y);
    EXPECT_EQ(Render(bm), c.expected);
  }
}

TEST(CanvasRectangleTest, AreaExcludesRightAndBottom) {
  struct Case {
    const char* name;
    BrushStyle style;
    int x1, y1, x2, y2;
    Picture expected;
  };
  // The corners (1, 1) and (5, 4) cover columns 1 .. 4 and rows 1 .. 3. The pen takes the border
  // inside that area, which leaves the brush columns 2 and 3 of row 2.
  const Picture box = {".......", ".####..", ".#oo#..", ".####..", ".......", "......."};
  const Picture blank(6, ".......");
  // Swapped corners must give the same box, so the excluded side is the larger coordinate and not
  // the second argument. A box of no width or height draws nothing, not even a pen line, and one
  // up to two pixels wide is all pen. In the huge boxes a border outside the bitmap must not be
  // moved to its edge: "huge" shows brush colour alone.
  const std::vector<Case> cases = {
      {"solid", BrushStyle::Solid, 1, 1, 5, 4, box},
      {"corners swapped", BrushStyle::Solid, 5, 4, 1, 1, box},
      {"x swapped", BrushStyle::Solid, 5, 1, 1, 4, box},
      {"y swapped", BrushStyle::Solid, 1, 4, 5, 1, box},
      {"clear brush",
       BrushStyle::Clear,
       1,
       1,
       5,
       4,
       {".......", ".####..", ".#..#..", ".####..", ".......", "......."}},
      {"zero width", BrushStyle::Solid, 2, 1, 2, 5, blank},
      {"zero height", BrushStyle::Solid, 1, 3, 6, 3, blank},
      {"one column",
       BrushStyle::Solid,
       2,
       1,
       3,
       4,
       {".......", "..#....", "..#....", "..#....", ".......", "......."}},
      {"two by two",
       BrushStyle::Solid,
       1,
       1,
       3,
       3,
       {".......", ".##....", ".##....", ".......", ".......", "......."}},
      {"huge", BrushStyle::Solid, -2000000000, -2000000000, 2000000000, 2000000000, Picture(6, "ooooooo")},
      {"huge, two sides visible",
       BrushStyle::Solid,
       -2000000000,
       2,
       4,
       2000000000,
       {".......", ".......", "####...", "ooo#...", "ooo#...", "ooo#..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(7, 6);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas, c.style);
    canvas.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Render(bm), c.expected);
  }
}

// A selection handle: a black 6 x 6 square centred on a point.
TEST(CanvasRectangleTest, HandleCoversSixBySix) {
  Bitmap bm(12, 12);
  Canvas& canvas = bm.GetCanvas();
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = clBlack;
  const int x = 6, y = 5;
  canvas.Rectangle(x - 3, y - 3, x + 3, y + 3);
  for (int py = 0; py < 12; ++py)
    for (int px = 0; px < 12; ++px) {
      // The right and bottom limits, 6 + 3 = 9 and 5 + 3 = 8, are excluded. That leaves columns 3
      // .. 8 and rows 2 .. 7, three pixels before the point but two after it.
      const bool inside = px >= x - 3 && px <= x + 2 && py >= y - 3 && py <= y + 2;
      EXPECT_EQ(bm.Pixel(px, py), inside ? clBlack : clWhite) << px << "," << py;
    }
}

TEST(CanvasFillRectTest, FillsAreaWithBrushOnly) {
  struct Case {
    const char* name;
    BrushStyle style;
    int x1, y1, x2, y2;
    Picture expected;
  };
  const Picture area = {".....", ".ooo.", ".ooo.", "....."};
  // The pen has its own colour here too, so a border drawn by mistake would show as '#'. The area
  // (1, 1) to (4, 3) is columns 1 .. 3 of rows 1 and 2. The width from INT_MIN to INT_MAX does not
  // fit an int, so clipping has to come before any subtraction in that type.
  const std::vector<Case> cases = {
      {"solid", BrushStyle::Solid, 1, 1, 4, 3, area},
      {"corners swapped", BrushStyle::Solid, 4, 3, 1, 1, area},
      {"clear", BrushStyle::Clear, 1, 1, 4, 3, Picture(4, ".....")},
      {"zero width", BrushStyle::Solid, 2, 0, 2, 4, Picture(4, ".....")},
      {"beyond the edges",
       BrushStyle::Solid,
       INT_MIN,
       2,
       INT_MAX,
       INT_MAX,
       {".....", ".....", "ooooo", "ooooo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(5, 4);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas, c.style);
    canvas.FillRect(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Render(bm), c.expected);
  }
}

// Clearing a whole picture: every pixel, and with a clear brush none.
TEST(CanvasFillRectTest, WhitensWholeBitmapExactly) {
  Bitmap bm(453, 386);
  const std::size_t count = std::size_t(453) * 386;
  // The pixels are written directly, so the starting state does not depend on the drawing under
  // test. Bits holds the converted form of a colour, hence ToArgb both here and in the counts, and
  // the 453 * 386 = 174858 pixels are taken as one run without gaps between rows.
  std::fill(bm.Bits(), bm.Bits() + count, Bitmap::ToArgb(clBlack));
  Canvas& canvas = bm.GetCanvas();
  canvas.Brush.SetStyle(BrushStyle::Clear);
  // The clear brush goes first, while the bitmap is still black. Its colour is white by now, so a
  // fill that ignored the style would show up in the count of black pixels.
  canvas.FillRect(0, 0, 453, 386);
  EXPECT_EQ(std::count(bm.Bits(), bm.Bits() + count, Bitmap::ToArgb(clBlack)), std::ptrdiff_t(count));
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clWhite;
  canvas.FillRect(0, 0, 453, 386);
  EXPECT_EQ(std::count(bm.Bits(), bm.Bits() + count, Bitmap::ToArgb(clWhite)), std::ptrdiff_t(count));
}

TEST(CanvasEllipseTest, SmallEllipsesPixelByPixel) {
  struct Case {
    const char* name;
    BrushStyle style;
    int x1, y1, x2, y2;
    Picture expected;
  };
  const Picture wide = {"..........", "...####...", ".##oooo##.", ".#oooooo#.",
                        ".##oooo##.", "...####...", ".........."};
  // The box excludes its right and bottom sides, as for a rectangle: (1, 1) to (9, 6) is 8 x 5
  // pixels. The pen takes figure pixels with a direct neighbour outside. In the second row of
  // "8x5", columns 1, 2, 7 and 8 are pen because the row above covers columns 3 .. 6 only. Figures
  // one or two pixels across therefore have no brush pixel.
  const std::vector<Case> cases = {
      {"1x1", BrushStyle::Solid, 1, 1, 2, 2, {"...", ".#.", "..."}},
      {"2x2", BrushStyle::Solid, 1, 1, 3, 3, {"....", ".##.", ".##.", "...."}},
      {"3x3", BrushStyle::Solid, 1, 1, 4, 4, {".....", "..#..", ".#o#.", "..#..", "....."}},
      {"4x4", BrushStyle::Solid, 1, 1, 5, 5, {"......", "..##..", ".#oo#.", ".#oo#.", "..##..", "......"}},
      {"5x5",
       BrushStyle::Solid,
       1,
       1,
       6,
       6,
       {".......", "..###..", ".#ooo#.", ".#ooo#.", ".#ooo#.", "..###..", "......."}},
      {"5x5 clear",
       BrushStyle::Clear,
       1,
       1,
       6,
       6,
       {".......", "..###..", ".#...#.", ".#...#.", ".#...#.", "..###..", "......."}},
      {"8x5", BrushStyle::Solid, 1, 1, 9, 6, wide},
      {"8x5 corners swapped", BrushStyle::Solid, 9, 6, 1, 1, wide},
      {"8x5 x swapped", BrushStyle::Solid, 9, 1, 1, 6, wide},
      {"8x5 y swapped", BrushStyle::Solid, 1, 6, 9, 1, wide},
      {"8x5 clear",
       BrushStyle::Clear,
       1,
       1,
       9,
       6,
       {"..........", "...####...", ".##....##.", ".#......#.", ".##....##.", "...####...", ".........."}},
      {"1x4", BrushStyle::Solid, 1, 1, 2, 5, {"...", ".#.", ".#.", ".#.", ".#.", "..."}},
      {"4x1", BrushStyle::Solid, 1, 1, 5, 2, {"......", ".####.", "......"}},
      {"2x5", BrushStyle::Solid, 1, 1, 3, 6, {"....", ".##.", ".##.", ".##.", ".##.", ".##.", "...."}},
      {"zero width", BrushStyle::Solid, 2, 1, 2, 4, {"....", "....", "....", "....", "....", "...."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bitmap takes its size from the expected picture, so a new case needs rows of equal
    // length and a blank margin wide enough to show pixels outside the box.
    Bitmap bm(int(c.expected[0].size()), int(c.expected.size()));
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas, c.style);
    canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Render(bm), c.expected);
  }
}

// For every box up to 24 x 24: the figure touches all four sides of its box and nothing outside,
// is symmetric both ways and under swapping the axes, every row and column is one run, the pen
// takes exactly the pixels with a 4-neighbour outside, which form one 8-connected outline, and
// a clear brush leaves the rest white.
TEST(CanvasEllipseTest, ShapeRulesForAllSmallBoxes) {
  auto draw = [](int w, int h, BrushStyle style) {
    // One blank pixel on every side makes room for anything drawn outside the box, and lets the
    // checks below look at all neighbours of a figure pixel without leaving the picture.
    Bitmap bm(w + 2, h + 2);
    Prepare(bm.GetCanvas(), style);
    bm.GetCanvas().Ellipse(1, 1, w + 1, h + 1);
    return Render(bm);
  };
  for (int w = 1; w <= 24; ++w)
    for (int h = 1; h <= 24; ++h) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      const Picture p = draw(w, h, BrushStyle::Solid);
      auto in = [&](int x, int y) { return p[y][x] != '.'; };
      const int W = w + 2, H = h + 2;
      // The margin is checked before anything else, because the run counts and the outline walk
      // below rely on it being blank.
      for (int i = 0; i < W; ++i) ASSERT_TRUE(p[0][i] == '.' && p[H - 1][i] == '.');
      for (int i = 0; i < H; ++i) ASSERT_TRUE(p[i][0] == '.' && p[i][W - 1] == '.');
      bool top = false, bottom = false, left = false, right = false;
      for (int x = 1; x <= w; ++x) top |= in(x, 1), bottom |= in(x, h);
      for (int y = 1; y <= h; ++y) left |= in(1, y), right |= in(w, y);
      ASSERT_TRUE(top && bottom && left && right);
      int pen = 0;
      std::pair<int, int> start;
      for (int y = 1; y <= h; ++y)
        for (int x = 1; x <= w; ++x) {
          // With the margin, column x mirrors to W - 1 - x = w + 1 - x, so column 1 pairs with
          // column w; rows work the same way.
          ASSERT_EQ(p[y][x], p[y][W - 1 - x]);
          ASSERT_EQ(p[y][x], p[H - 1 - y][x]);
          ASSERT_TRUE(p[y][x] == '.' || p[y][x] == '#' || p[y][x] == 'o');
          if (!in(x, y)) continue;
          const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
          ASSERT_EQ(p[y][x], edge ? '#' : 'o') << x << "," << y;
          // Any pen pixel will do as the start of the walk below, so the last one found is kept.
          // There is one, since the figure has been shown to touch its box.
          if (edge) ++pen, start = {x, y};
        }
      for (int y = 1; y <= h; ++y) {
        int runs = 0;
        // A run is counted at its last pixel, where the next one is outside. At x = w + 1 the
        // margin already makes the first test false, so nothing beyond the row is looked at.
        for (int x = 1; x <= w + 1; ++x) runs += in(x, y) && !in(x + 1, y);
        ASSERT_EQ(runs, 1) << "row " << y;
      }
      for (int x = 1; x <= w; ++x) {
        int runs = 0;
        // The same count downwards. Here the order of the two tests matters: at y = h + 1 the
        // blank margin stops the second one, which would read a row that does not exist.
        for (int y = 1; y <= h + 1; ++y) runs += in(x, y) && !in(x, y + 1);
        ASSERT_EQ(runs, 1) << "column " << x;
      }
      // The outline in one piece (8-neighbours).
      std::vector<std::string> seen(H, std::string(W, ' '));
      // A flood fill over pen pixels, diagonal steps included. Pixels are marked when they are put
      // on the list, not when taken off, so none is counted twice; if fewer are reached than were
      // counted as pen, the outline has a break.
      std::vector<std::pair<int, int>> todo = {start};
      seen[start.second][start.first] = '*';
      int reached = 0;
      while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++reached;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (p[y + dy][x + dx] == '#' && seen[y + dy][x + dx] != '*') {
              seen[y + dy][x + dx] = '*';
              todo.push_back({x + dx, y + dy});
            }
      }
      ASSERT_EQ(reached, pen);
      ASSERT_EQ(Transposed(p), draw(h, w, BrushStyle::Solid));
      // The clear drawing must be the solid one with its brush pixels left white, so the choice of
      // brush may not change the outline.
      Picture clear = p;
      for (std::string& row : clear) std::replace(row.begin(), row.end(), 'o', '.');
      ASSERT_EQ(draw(w, h, BrushStyle::Clear), clear);
    }
}

// The sphere of the scene view: a 40 x 40 box.
TEST(CanvasEllipseTest, SphereBoxTouchesItsSidesSymmetrically) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "corners swapped" : "corners in order");
    Bitmap bm(260, 230);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas, BrushStyle::Clear);
    if (swapped) canvas.Ellipse(246, 213, 206, 173);
    else canvas.Ellipse(206, 173, 246, 213);
    // The limits start reversed, so the first pen pixel sets all four. If nothing were drawn they
    // would keep these values and the comparisons at the end would fail.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (int y = 0; y < 230; ++y)
      for (int x = 0; x < 260; ++x) {
        const TColor c = bm.Pixel(x, y);
        ASSERT_TRUE(c == clWhite || c == PenColor);
        if (c == clWhite) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
        // The box covers columns 206 .. 245 and rows 173 .. 212, so mirrored coordinates add up to
        // 206 + 245 = 451 and 173 + 212 = 385.
        EXPECT_EQ(bm.Pixel(451 - x, y), PenColor) << x << "," << y;
        EXPECT_EQ(bm.Pixel(x, 385 - y), PenColor) << x << "," << y;
      }
    EXPECT_EQ(minX, 206);
    EXPECT_EQ(maxX, 245);
    EXPECT_EQ(minY, 173);
    EXPECT_EQ(maxY, 212);
    EXPECT_EQ(bm.Pixel(225, 192), clWhite);  // the inside stays as it was
  }
}

// Boxes reaching billions of pixels out: only the visible rows are worked on, exactly.
TEST(CanvasEllipseTest, HugeBoxesGiveTheVisiblePartExactly) {
  struct Case {
    const char* name;
    int x1, y1, x2, y2;
    Picture expected;
  };
  // Near the point where such an ellipse touches its box, the outline bends by far less than a
  // pixel over the few visible ones and looks straight. "left side" shows it in column 0, "right
  // side" in column 7, since x = 8 is excluded, and "top" in row 3. With both int limits, the
  // width 4294967295 does not fit an int.
  const std::vector<Case> cases = {
      {"all inside", -2000000000, -2000000000, 2000000000, 2000000000, Picture(6, "oooooooo")},
      {"left side", 0, -2000000000, 2000000000, 2000000006, Picture(6, "#ooooooo")},
      {"right side", -2000000000, -2000000000, 8, 2000000000, Picture(6, "ooooooo#")},
      {"top",
       -2000000000,
       3,
       2000000000,
       INT_MAX,
       {"........", "........", "........", "########", "oooooooo", "oooooooo"}},
      {"int range", INT_MIN, INT_MIN, INT_MAX, INT_MAX, Picture(6, "oooooooo")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(8, 6);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas);
    canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Render(bm), c.expected);
  }
}

TEST(CanvasPolygonTest, EvenOddFillThenOutline) {
  struct Case {
    const char* name;
    BrushStyle style;
    std::vector<TPoint> points;
    Picture expected;
  };
  const Picture square = {"........", ".#####..", ".#ooo#..", ".#ooo#..", ".#ooo#..", ".#####..", "........"};
  const Picture outline = {"........", ".#####..", ".#...#..", ".#...#..",
                           ".#...#..", ".#####..", "........"};
  const Picture blank(7, "........");
  // Corners here belong to the figure, unlike the right and bottom of a rectangle: the square from
  // 1 to 5 is five pixels wide, and "collinear" reaches column 6. Corners all on one pixel still
  // set it, though a LineTo of length 0 draws nothing. For the fill, centres lie half a pixel on
  // from the corner grid: pixel (4, 1) has its centre at (4.5, 1.5), and 4.5 + 1.5 = 6 puts it on
  // the falling edge of the bow-tie.
  const std::vector<Case> cases = {
      {"square", BrushStyle::Solid, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, square},
      {"square other way round", BrushStyle::Solid, {{1, 5}, {5, 5}, {5, 1}, {1, 1}}, square},
      {"square clear", BrushStyle::Clear, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, outline},
      // Many corners, repeated ones among them.
      {"square of 18 corners",
       BrushStyle::Solid,
       {{1, 1},
        {2, 1},
        {3, 1},
        {3, 1},
        {4, 1},
        {5, 1},
        {5, 2},
        {5, 3},
        {5, 4},
        {5, 5},
        {4, 5},
        {3, 5},
        {2, 5},
        {1, 5},
        {1, 4},
        {1, 3},
        {1, 2},
        {1, 1}},
       square},
      // Twice round: every centre is crossed twice on each side, so nothing is inside.
      {"square twice round",
       BrushStyle::Solid,
       {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}, {5, 1}, {5, 5}, {1, 5}},
       outline},
      // Centres on an edge count as just right of it: on the falling edge (6,0)-(0,6) the
      // centres of (4, 1) and (3, 2) start a run and are filled, (2, 3) and (1, 4) end one.
      {"bow-tie",
       BrushStyle::Solid,
       {{0, 0}, {6, 6}, {6, 0}, {0, 6}},
       {"#....o#.", "##..o##.", "#o#o#o#.", "#o.#oo#.", "#.#.#o#.", "##...##.", "#.....#."}},
      {"collinear",
       BrushStyle::Solid,
       {{1, 1}, {4, 1}, {6, 1}},
       {"........", ".######.", "........", "........", "........", "........", "........"}},
      {"all corners on one pixel",
       BrushStyle::Solid,
       {{4, 3}, {4, 3}, {4, 3}, {4, 3}},
       {"........", "........", "........", "....#...", "........", "........", "........"}},
      {"one point",
       BrushStyle::Solid,
       {{2, 5}},
       {"........", "........", "........", "........", "........", "..#.....", "........"}},
      {"no points", BrushStyle::Solid, {}, blank},
      {"one pixel outside", BrushStyle::Solid, {{-3, 2}, {-3, 2}, {-3, 2}}, blank},
      {"huge, right edge visible",
       BrushStyle::Solid,
       {{-2000000000, -2000000000}, {5, -2000000000}, {5, 2000000000}, {-2000000000, 2000000000}},
       Picture(7, "ooooo#..")},
      // A steep far-reaching edge: the fill and the pen step one column exactly at row 5.
      {"huge, steep edge",
       BrushStyle::Solid,
       {{-2000000000, -1999999990}, {5, -1999999990}, {6, 2000000000}, {-2000000000, 2000000000}},
       {"ooooo#..", "ooooo#..", "ooooo#..", "ooooo#..", "ooooo#..", "oooooo#.", "oooooo#."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap bm(8, 7);
    Canvas& canvas = bm.GetCanvas();
    Prepare(canvas, c.style);
    // The pen is parked on a pixel that is not a corner in any case, so the checks after the
    // drawing show that Polygon leaves the pen position alone.
    canvas.MoveTo(7, 6);
    canvas.Polygon(c.points);
    EXPECT_EQ(Render(bm), c.expected);
    EXPECT_EQ(canvas.PenPos().x, 7);
    EXPECT_EQ(canvas.PenPos().y, 6);
  }
}

TEST(CanvasDrawTest, CopiesClippedAtTheEdges) {
  const Bitmap source = FromPicture({"#.#", "#o#", "###"});
  struct Case {
    const char* name;
    int x, y;
    Picture expected;
  };
  const Picture untouched(5, "xxxxx");
  // White source pixels are copied like the rest and replace the 'x' below them. At (4, -2) only
  // source column 0 of row 2 meets the target, in its top right pixel. For "far away", INT_MAX
  // plus the source height of 3 would not fit an int, so the overlap must be found without that
  // sum.
  const std::vector<Case> cases = {
      {"inside", 1, 1, {"xxxxx", "x#.#x", "x#o#x", "x###x", "xxxxx"}},
      {"top left", -1, -1, {"o#xxx", "##xxx", "xxxxx", "xxxxx", "xxxxx"}},
      {"bottom right", 3, 3, {"xxxxx", "xxxxx", "xxxxx", "xxx#.", "xxx#o"}},
      {"one pixel", 4, -2, {"xxxx#", "xxxxx", "xxxxx", "xxxxx", "xxxxx"}},
      {"left of it", -3, 0, untouched},
      {"right of it", 5, 0, untouched},
      {"far away", INT_MIN, INT_MAX, untouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bitmap target = FromPicture(untouched);
    target.GetCanvas().Draw(c.x, c.y, source);
    EXPECT_EQ(Render(target), c.expected);
  }
}
