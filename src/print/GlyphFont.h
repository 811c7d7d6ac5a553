#pragma once
// Labels drawn with the canvas alone: letters (German ones too), digits and the signs of the
// tolerance's texts (, . : ; ( ) + - / % = ± − · … ′) of a 5 × 7 font, each font cell a block of
// pixels, so a label prints the same on every machine, without fonts installed. Texts are UTF-8;
// every character takes one place.
//
// Pixel rule: a text height pixels high has cells height / 7 pixels square; a glyph is 5 cells
// wide and glyphs stand 6 cells apart. A cell covering frame positions [a, b) across and [c, d)
// down fills the pixels whose centres lie in it (pixel (x, y) has its centre at X = x, Y = y).
// Other characters leave their place empty.
#include "platform/Canvas.h"

#include <string>

// Width of the text in pixels at that height.
long double GlyphTextWidth(const std::string& text, long double height);

// Draws the text in the brush colour, centred on frame position (cx, cy).
void DrawGlyphText(Canvas& canvas, long double cx, long double cy, const std::string& text,
                   long double height);
