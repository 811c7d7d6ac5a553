/*
 * Draws labels from a table of glyphs, filling one rectangle for each set cell. The width
 * calculation and the drawing use the same cell size and spacing, which is what keeps a label
 * centred on its position. The brush is used as the caller left it.
 */
#include "print/GlyphFont.h"

#include <cmath>

namespace {
constexpr int GlyphColumns = 5;
constexpr int GlyphRows = 7;
constexpr int Advance = GlyphColumns + 1;

struct tGlyph {
  char Letter;
  const char* Rows;  // seven rows of five, "#" set, separated by spaces
};

// Looked up by Letter, so the order is free. Each string must keep its seven rows of five with one
// space between, because the drawing indexes it without checking its length.
constexpr tGlyph Glyphs[] = {
    {'0', ".###. #...# #..## #.#.# ##..# #...# .###."}, {'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."},
    {'2', ".###. #...# ....# ...#. ..#.. .#... #####"}, {'3', "##### ...#. ..#.. ...#. ....# #...# .###."},
    {'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#."}, {'5', "##### #.... ####. ....# ....# #...# .###."},
    {'6', "..##. .#... #.... ####. #...# #...# .###."}, {'7', "##### ....# ...#. ..#.. .#... .#... .#..."},
    {'8', ".###. #...# #...# .###. #...# #...# .###."}, {'9', ".###. #...# #...# .#### ....# ...#. .##.."},
    {'A', ".###. #...# #...# ##### #...# #...# #...#"}, {'B', "####. #...# #...# ####. #...# #...# ####."},
    {'C', ".###. #...# #.... #.... #.... #...# .###."}, {'D', "###.. #..#. #...# #...# #...# #..#. ###.."},
    {'E', "##### #.... #.... ####. #.... #.... #####"}, {'F', "##### #.... #.... ####. #.... #.... #...."},
    {'G', ".###. #...# #.... #.### #...# #...# .####"}, {'H', "#...# #...# #...# ##### #...# #...# #...#"},
    {'I', ".###. ..#.. ..#.. ..#.. ..#.. ..#.. .###."}, {'J', "..### ...#. ...#. ...#. ...#. #..#. .##.."},
    {'K', "#...# #..#. #.#.. ##... #.#.. #..#. #...#"}, {'L', "#.... #.... #.... #.... #.... #.... #####"},
    {'M', "#...# ##.## #.#.# #.#.# #...# #...# #...#"}, {'N', "#...# #...# ##..# #.#.# #..## #...# #...#"},
    {'O', ".###. #...# #...# #...# #...# #...# .###."}, {'P', "####. #...# #...# ####. #.... #.... #...."},
    {'Q', ".###. #...# #...# #...# #.#.# #..#. .##.#"}, {'R', "####. #...# #...# ####. #.#.. #..#. #...#"},
    {'S', ".#### #.... #.... .###. ....# ....# ####."}, {'T', "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."},
    {'U', "#...# #...# #...# #...# #...# #...# .###."}, {'V', "#...# #...# #...# #...# #...# .#.#. ..#.."},
    {'W', "#...# #...# #...# #.#.# #.#.# #.#.# .#.#."}, {'X', "#...# #...# .#.#. ..#.. .#.#. #...# #...#"},
    {'Y', "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."}, {'Z', "##### ....# ...#. ..#.. .#... #.... #####"},
};

const char* RowsOf(char letter) {
  for (const tGlyph& g : Glyphs)
    if (g.Letter == letter) return g.Rows;
  return nullptr;
}

// The first pixel whose centre lies at or after frame position a.
int FirstPixel(long double a) { return int(std::ceil(a)); }
}  // namespace

long double GlyphTextWidth(const std::string& text, long double height) {
  // The formula below would give minus one cell here.
  if (text.empty()) return 0;
  // No gap follows the last glyph, hence the minus one: two characters at height 14 take (6 · 2 −
  // 1) · 14 / 7 = 22 pixels.
  return (long double)(Advance * int(text.size()) - 1) * height / GlyphRows;
}

void DrawGlyphText(Canvas& canvas, long double cx, long double cy, const std::string& text,
                   long double height) {
  const long double cell = height / GlyphRows;
  const long double left = cx - GlyphTextWidth(text, height) / 2;
  const long double top = cy - height / 2;
  for (std::size_t n = 0; n < text.size(); ++n) {
    const char* rows = RowsOf(text[n]);
    // The gap remains, since the next glyph's position depends on n alone.
    if (rows == nullptr) continue;
    for (int r = 0; r < GlyphRows; ++r)
      for (int c = 0; c < GlyphColumns; ++c) {
        // Each row takes six characters of the string, its space included: row 2, column 3 is at
        // index 15.
        if (rows[r * (GlyphColumns + 1) + c] != '#') continue;
        const long double x = left + (long double)(int(n) * Advance + c) * cell;
        const long double y = top + r * cell;
        // The right and bottom edges are exclusive and rounded like the left and top, so
        // neighbouring cells meet without overlapping: with cells of 1.5 pixels from 0, the first
        // fills pixels 0 and 1, the second pixel 2.
        canvas.FillRect(FirstPixel(x), FirstPixel(y), FirstPixel(x + cell), FirstPixel(y + cell));
      }
  }
}
