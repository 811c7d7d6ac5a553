#pragma once
// The tolerance map as a picture: the eye positions around the design eye coloured by the
// distortion, with a legend in %, the region within the limit outlined, the design eye and the
// two eyes marked, and the summary written beneath.
//
// Layout (pixels): the map's Side × Side eye positions are squares of MapCellPixels, row 0 at the
// top, the square of position (c, r) covering columns MapLeftPixels + c·MapCellPixels and on,
// rows MapTopPixels + r·MapCellPixels and on. Colours run from dark green (no distortion) over
// pale yellow (the limit) to red (MapScaleLimits times the limit and more); grey where too
// little is seen (nothing measurable, or less than the tolerance's share of the design's view). Where Within
// differs between two neighbouring squares, their shared edge is a black line two pixels wide, one pixel on
// either side of it. The design eye (the map's centre) is a white disc in a black ring with a black dot, the
// two eyes HalfEyeDistanceCm to either side black discs in a white ring. Axes "seitlich (cm)" beneath and
// "Höhe (cm)" above the map, ticks every 5 cm; the legend bar at the right with its labels in %; the summary
// (ToleranceSummary) beneath, broken at its "; " and after its commas to the picture's width. Every
// text in the glyph font (GlyphFont.h).
#include "anamorphosis/Tolerance.h"
#include "platform/Bitmap.h"

constexpr int MapCellPixels = 12;
constexpr int MapLeftPixels = 64;
constexpr int MapTopPixels = 40;
constexpr double MapScaleLimits = 4;

Bitmap PaintToleranceMap(const tToleranceMap& map, const tTolerance& tolerance);
