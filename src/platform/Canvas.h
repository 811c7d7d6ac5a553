#pragma once
// The drawing surface on a Bitmap: pen, brush and the primitives the program draws with.
//
// Pixel rules (pixel (x, y) is column x, row y of the bitmap; everything outside the bitmap is
// clipped, and every primitive costs time in proportion to the part that lies inside the bitmap,
// however far outside its coordinates reach; coordinates may be any int, the arithmetic is exact):
//  - MoveTo/LineTo: the line from the pen position (x0, y0) to (x, y), one pixel per step along
//    the longer axis (Bresenham): with n the longer and m the shorter of |x - x0| and |y - y0|,
//    step k = 0 .. n - 1 sets the pixel k along the longer axis and floor((2 k m + n) / (2 n))
//    along the shorter one, both towards (x, y); that is the nearest pixel to the ideal line, an
//    exact half rounding away from the start. So the start pixel is drawn, the end pixel is not,
//    and a line of length 0 draws nothing. LineTo moves the pen position to (x, y).
//  - Rectangle(x1, y1, x2, y2): the pixels from min(x) to max(x) - 1 and from min(y) to max(y) - 1;
//    the border pixels of that area take the pen colour, the inside the brush colour (only with
//    a solid brush). Right and bottom edges are excluded; a zero width or height draws nothing.
//  - FillRect(x1, y1, x2, y2): the same area, all of it in the brush colour, no pen. Does nothing
//    with a clear brush.
//  - Ellipse(x1, y1, x2, y2): the figure inscribed in the same area as Rectangle (corners in any
//    order; a zero width or height draws nothing). Take the ellipse through the centres of the
//    area's outermost pixels (centre ((l + r - 1) / 2, (t + b - 1) / 2), semi-axes (r - l - 1) / 2
//    and (b - t - 1) / 2 pixels, possibly 0). A pixel belongs to the figure when the horizontal or
//    the vertical segment through its centre, reaching to the pixel's edges, meets that closed
//    ellipse. The figure so touches all four sides of the area, is symmetric both ways, every
//    row and column of it is one run, and 1 or 2 pixel wide areas give a line or a block. Its
//    pixels with a 4-neighbour outside it (a closed 8-connected outline) take the pen colour, the
//    others the brush colour (solid brush only; a clear brush leaves them untouched).
//  - Polygon(points): the closed figure; with a solid brush the pixels whose centres lie inside by
//    the alternate (even-odd) rule take the brush colour (a centre exactly on an edge counts as
//    lying just right of it; horizontal edges cross no row of centres), then the edges are drawn
//    with the pen like LineTo from each corner to the next and from the last back to the first,
//    so each corner is drawn by the edge that starts there.
//    When all corners are the same point (also for a single point), that pixel takes the pen
//    colour. No points draw nothing. The pen position stays where it was.
//  - Pixel/SetPixel: one pixel; a read outside the bitmap answers white.
//  - Draw(x, y, bitmap): copies the whole bitmap with its top-left corner at (x, y).
// Bands: a canvas may show only a band of rows of a taller frame (SetBandTop). Its primitives then
// take frame rows, and row y of the frame is row y − BandTop() of the bitmap. Every rule above is
// the same under a shift of all coordinates, so a band holds exactly the pixels that the same
// drawing on the whole frame puts into those rows.
// The pen is one pixel wide. Setting the brush style to clear also makes the brush colour white.
#include "platform/Bitmap.h"

#include <span>

struct TPoint {
  int x = 0;
  int y = 0;
};

enum class BrushStyle { Solid, Clear };

struct TPen {
  TColor Color = clBlack;
};

class TBrush {
public:
  TColor Color = clWhite;
  BrushStyle Style() const { return CurrentStyle; }
  void SetStyle(BrushStyle style);

private:
  BrushStyle CurrentStyle = BrushStyle::Solid;
};

class Canvas {
public:
  explicit Canvas(Bitmap& target) : Target(&target) {}

  TPen Pen;
  TBrush Brush;

  TPoint PenPos() const { return Pos; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(int x1, int y1, int x2, int y2);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Polygon(std::span<const TPoint> points);
  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);
  void Draw(int x, int y, const Bitmap& source);

  int Width() const { return Target->Width(); }
  int Height() const { return Target->Height(); }

  // The frame row shown in the bitmap's top row; 0 unless the bitmap is a band.
  int BandTop() const { return Top; }
  void SetBandTop(int top) { Top = top; }

  // The bitmap drawn on, for code that walks its pixels itself: frame row y is its row
  // y − BandTop().
  ::Bitmap& Picture() const { return *Target; }

private:
  friend class Bitmap;
  Bitmap* Target;
  TPoint Pos;
  int Top = 0;
};
