#pragma once
// The marks on a print, drawn in black with lines MarkLineCm wide beneath the picture: they show
// only where no cell of the picture is painted, so they never hide a part of it.
//  - on a plane paper, the mirror's footprint (tFootprint) with a small cross at its centre, where
//    the mirror stands, and an arrow from that centre toward the viewer (ViewerDirection), reaching
//    ArrowBeyondCm past the outline; a sheet placed automatically holds all of them (MarksBox);
//  - on every paper, a scale bar ScaleBarCm long with a tick every centimetre, ScaleBarInsetCm in
//    from the lower-left corner of the frame, so a print at the wrong scale is caught with a ruler.
//
// Pixel rule of a mark's line: a segment covers the pixels whose centres (pixel (x, y) has its
// centre at frame position X = x, Y = y) lie within half the line's width of it; that half is at
// least MinHalfLinePixels, so a line stays unbroken at low resolutions. Ends and joints are round.
#include "anamorphosis/Anamorphosis.h"
#include "painting/Footprint.h"
#include "painting/Sheet.h"
#include "platform/Canvas.h"

#include <optional>
#include <vector>

constexpr long double MarkLineCm = 0.03L;
constexpr long double MinHalfLinePixels = 0.75L;
constexpr long double CrossArmCm = 0.3L;
constexpr long double ArrowBeyondCm = 2;
constexpr long double ArrowHeadCm = 0.5L;
constexpr long double ScaleBarCm = 5;
constexpr long double ScaleBarInsetCm = 1;
constexpr long double TickCm = 0.25L;
constexpr long double EndTickCm = 0.4L;
// Points along the footprint's outline.
constexpr int OutlineSegments = 360;

// Half the width of a mark's line in pixels, at the frame's scale.
long double HalfLinePixels(const tPixelFrame& frame);

// Covers with the brush colour the pixels within half pixels of the segment from (x0, y0) to
// (x1, y1), in frame positions; only the part on the canvas costs time.
void ThickSegment(Canvas& canvas, long double x0, long double y0, long double x1, long double y1,
                  long double half);

// A rectangle of the paper, cm.
struct tPaperBox {
  long double MinU, MaxU, MinV, MaxV;
};

// The paper the footprint's marks (outline, cross and arrow) take with lines halfLineCm wide on
// either side.
tPaperBox MarksBox(const tAnamorph& anamorph, const tFootprint& footprint, long double halfLineCm);

// Half the width of a mark's line in cm at scale pixels per cm.
long double HalfLineCm(long double scale);

// A line of a mark in frame positions (pixel (x, y) has its centre at X = x, Y = y).
struct tMarkLine {
  long double X0, Y0, X1, Y1;
};

// The lines of the marks on frame: footprint and arrow only on a plane paper (a footprint of
// none draws neither), then the scale bar.
std::vector<tMarkLine> MarkLines(const tPixelFrame& frame, const tAnamorph& anamorph,
                                 const std::optional<tFootprint>& footprint);

// Draws lines of MarkLines on canvas, whose bitmap frame shows. Works out nothing of the scene,
// so several threads may draw the same lines at once.
void DrawMarkLines(Canvas& canvas, const tPixelFrame& frame, const std::vector<tMarkLine>& lines);

// Draws the marks of the anamorphosis on canvas, whose bitmap frame shows. footprint and the arrow
// only on a plane paper; a footprint of none draws neither.
void DrawMarks(Canvas& canvas, const tPixelFrame& frame, const tAnamorph& anamorph,
               const std::optional<tFootprint>& footprint);
