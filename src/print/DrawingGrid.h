#pragma once
// The drawing grid ("Raster"): the picture cut into columns × rows of equal cells, each grid line
// laid on the paper along the light paths of its points, the columns labelled A, B, … above the
// picture's top edge and the rows 1, 2, … beside its left edge. It is the template for copying
// the picture cell by cell by hand.
//
// Grid line k of n across a side of P picture pixels lies at position round(k · P / n) (an exact
// half to the even neighbour), k = 0 .. n, the borders included; rows count from the picture's
// top. A line runs through the paper points of the lattice points along it; between two of them
// it is subdivided where the straight segment would leave the true path by more than a pixel. A
// point whose light misses the paper breaks the line there.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

constexpr int MaxGridCells = 200;           // along either side
constexpr long double GridLineCm = 0.025L;  // the lines' width: 0.25 mm, at least one pixel
constexpr long double GridLabelCm = 0.4L;   // the labels' height
constexpr TColor GridColor = 0x333333;      // dark grey, apart from the black marks

struct tGridSettings {
  int Columns = 8;
  int Rows = 6;
  bool operator==(const tGridSettings&) const = default;
};

// "Das Raster braucht 1 bis 200 Spalten und Zeilen."
extern const char* const GridSizeMessage;
// Raises VarIraError(GridSizeMessage) unless both counts are 1 .. MaxGridCells.
void CheckGridSettings(const tGridSettings& grid);

// The positions of the n + 1 grid lines across a side of pixels: round(k · pixels / n).
std::vector<int> GridPositions(int pixels, int n);
// The label of column k counted from 0: "A" … "Z", "AA", "AB", …
std::string ColumnLabel(int k);

// A position on the frame: pixel (x, y) has its centre at X = x, Y = y.
struct tFramePoint {
  long double X, Y;
};

struct tGridLabel {
  tFramePoint Centre;
  std::string Text;
};

// The grid as it lies on a frame.
struct tGridDrawing {
  std::vector<std::vector<tFramePoint>> Lines;  // polylines of two points or more
  std::vector<tGridLabel> Labels;
  long double HalfLine = 0.5L;  // pixels
  long double LabelHeight = 7;  // pixels
};

// Works the grid out on frame. Points between lattice points follow the light through the
// anamorphosis' objects as they are now, so it is made in one thread, before the painting.
tGridDrawing GridDrawing(const tAnamorph& anamorph, const tPixelFrame& frame, const tGridSettings& grid);

// Draws the lines and labels in GridColor. Works out nothing of the scene, so several threads may
// draw the same grid at once.
void DrawGrid(Canvas& canvas, const tGridDrawing& grid);
