#pragma once
// A drawing as lines instead of pixels: the picture's border as the light paths lay it on the
// paper, each edge through the paper points of its lattice points (broken where a point missed
// the paper), or the drawing grid with its labels instead, and the marks. Positions in cm from the drawing's
// top-left corner, as its pixels print at 100 %: frame position X lies at (X + 0.5) / Scale.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "formats/SvgFile.h"
#include "print/DrawingGrid.h"
#include "print/Footprint.h"
#include "print/Marks.h"

#include <optional>
#include <vector>

// The width of a line, cm (0.25 mm).
constexpr double VectorLineCm = 0.025;

// A drawing's lines on their page.
struct tVectorPage {
  double WidthCm = 0;
  double HeightCm = 0;
  std::vector<SvgPolyline> Lines;
  std::vector<SvgLabel> Labels;
};

// The border's polylines, then each line of the marks (LayMarks; none without marks).
std::vector<SvgPolyline> DrawingLines(const tAnamorph& anamorph, const tPixelFrame& frame,
                                      const std::vector<tMarkLine>& marks);
// The grid's polylines and labels on a page in cm, as DrawingLines places frame positions.
void AddGridLines(const tGridDrawing& grid, const tPixelFrame& frame, tVectorPage& page);
// The marks' lines on their own.
std::vector<SvgPolyline> MarkPolylines(const tPixelFrame& frame, const std::vector<tMarkLine>& marks);
// Adds the marks' rows of text (the print line) to the page's labels, at their size.
void AddMarkTexts(const tPixelFrame& frame, const std::vector<tMarkText>& texts, tVectorPage& page);
