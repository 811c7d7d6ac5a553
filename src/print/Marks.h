#pragma once
// The marks on a print, drawn in black with lines MarkLineCm wide:
//  - on a plane paper, the mirror's footprint (tFootprint) with a small cross at its centre, where
//    the mirror stands, beneath the picture: they show only where no cell of the picture is
//    painted, so they never hide a part of it;
//  - on a plane paper, an arrow toward the viewer (ViewerDirection at the footprint's centre);
//  - on every paper, a scale bar ScaleBarCm long with a tick every centimetre, so a print at the
//    wrong scale is caught with a ruler.
//
// The scale bar and the arrow must be seen whole, so they lie where the picture is not
// (tPictureArea: no block the picture may paint meets their box) and at least MarkGapCm from the
// other marks. LayMarks places them in this order:
//  1. The arrow from the footprint's centre, reaching ArrowBeyondCm past the outline, when each of
//     its lines is free of the picture and on the frame; a sheet placed automatically holds it.
//  2. The scale bar: the first free place below, the box of its lines ScaleBarInsetCm in from the
//     edges of the frame.
//  3. Unless the arrow stands at the footprint, the arrow on its own, LooseArrowCm long (head
//     included), at the first free place below in the same way.
//  4. When LayMarks is given one, a line of text (the tolerance's print line) in the glyph font,
//     PrintLineCm high rounded to whole pixels a font cell (at least 7 pixels), at the first free
//     place of the raster below (no corner: it belongs under the picture, beside the others);
//     broken into two rows at its " · " when it is wider than the frame within its insets, the
//     rows half their height apart and centred on each other. Unlike the others it never goes
//     over the picture: where no place is free it is left out.
// The places are the four corners (lower left, lower right, upper left, upper right), then every
// place of a raster over the frame in steps of at most MarkStepCm, from the lower-left corner row
// by row upwards, each row from left to right. On a frame where none is free (a sheet that the
// picture fills), the mark goes to the first place clear of the other marks (else the lower-left
// corner) and is drawn over the picture on a white ground the size of its box.
//
// Pixel rule of a mark's line: a segment covers the pixels whose centres (pixel (x, y) has its
// centre at frame position X = x, Y = y) lie within half the line's width of it; that half is at
// least MinHalfLinePixels, so a line stays unbroken at low resolutions. Ends and joints are round.
// A mark's box is the pixels within that half of its lines' extent.
#include "anamorphosis/Anamorphosis.h"
#include "platform/Canvas.h"
#include "print/Footprint.h"
#include "print/PictureArea.h"
#include "print/Sheet.h"

#include <cstdint>
#include <optional>
#include <string>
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
constexpr long double LooseArrowCm = 2;
constexpr long double MarkGapCm = 0.5L;
constexpr long double MarkStepCm = 0.5L;
constexpr long double PrintLineCm = 0.2L;
// Most places LayMarks tries for one mark; on a larger frame its raster is coarser.
constexpr std::int64_t MaxMarkPlaces = std::int64_t(1) << 20;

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

// Half the width of a mark's line in cm at scale pixels per cm.
long double HalfLineCm(long double scale);

// A line of a mark in frame positions (pixel (x, y) has its centre at X = x, Y = y).
struct tMarkLine {
  long double X0, Y0, X1, Y1;
};

// A box of pixels, edges included.
struct tPixelBox {
  std::int64_t X0, Y0, X1, Y1;
};

// A row of text of a mark, centred on frame position (X, Y), Height pixels high (GlyphFont.h).
struct tMarkText {
  long double X, Y, Height;
  std::string Text;
};

// A mark laid out on a frame: the scale bar, the arrow or the print line.
struct tPlacedMark {
  std::vector<tMarkLine> Lines;
  std::vector<tMarkText> Texts;
  tPixelBox Box;  // the pixels its lines may cover, and one more on each side
  // No free place: drawn after the picture's cells, on white over Box; else before them.
  bool Over = false;
};

// The marks laid out on a frame.
struct tMarks {
  // The footprint's outline and cross, drawn before the picture's cells.
  std::vector<tMarkLine> Outline;
  // The arrow (when there is one) and the scale bar, in the order they were placed.
  std::vector<tPlacedMark> Placed;

  // The lines drawn before the picture's cells.
  std::vector<tMarkLine> Beneath() const;
  // Every line, beneath and over.
  std::vector<tMarkLine> Lines() const;
  // Every row of text (all beneath).
  std::vector<tMarkText> Texts() const;
};

// The marks of the anamorphosis on frame, placed off the picture area as above: footprint and
// arrow only on a plane paper (a footprint of none draws neither), then the scale bar, then the
// line of text when it is not empty.
tMarks LayMarks(const tPixelFrame& frame, const tAnamorph& anamorph,
                const std::optional<tFootprint>& footprint, const tPictureArea& area,
                const std::string& line = {});

// What a sheet placed automatically keeps for the marks (PlaceSheet), in cm on the paper: the
// boxes of the lines with their width.
struct tMarkRoom {
  tPaperBox Footprint;                // the outline and the cross
  std::vector<tPaperBox> ArrowLines;  // each line of the arrow from the footprint's centre; empty: none
  long double BarWidth = 0, BarHeight = 0;
  long double ArrowWidth = 0, ArrowHeight = 0;  // the arrow on its own; 0: none
  // Added around a box tested against the picture's cells: a block of the picture area and a pixel.
  long double ClearCm = 0;
  long double HalfLineCm = 0;
};

// The room of the marks on a plane paper at scale pixels per cm, with blocks of blockPixels.
tMarkRoom MarkRoom(const tAnamorph& anamorph, const tFootprint& footprint, long double scale,
                   std::int32_t blockPixels);

// Draws lines of LayMarks on canvas, whose bitmap frame shows. Works out nothing of the scene,
// so several threads may draw the same lines at once.
void DrawMarkLines(Canvas& canvas, const tPixelFrame& frame, const std::vector<tMarkLine>& lines);
// Draws rows of text of the marks in black, in the same way.
void DrawMarkTexts(Canvas& canvas, const std::vector<tMarkText>& texts);
// Draws the marks that go over the picture, each on white, in the same way; false when there are
// none.
bool DrawMarksOver(Canvas& canvas, const tPixelFrame& frame, const tMarks& marks);
// Whether some mark goes over the picture.
bool HasMarksOver(const tMarks& marks);

// Draws the marks of the anamorphosis, laid out on frame as if no picture were painted, on
// canvas, whose bitmap frame shows.
void DrawMarks(Canvas& canvas, const tPixelFrame& frame, const tAnamorph& anamorph,
               const std::optional<tFootprint>& footprint);
