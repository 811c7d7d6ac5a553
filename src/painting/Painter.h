#pragma once
// The painters: they turn the result lattice of a computed anamorphosis into a printable raster
// image. A painter finds the rectangle of the paper that the picture covers (the extent), makes
// an output bitmap of it at the chosen scale and fills it with the picture's colours where the
// lattice puts them. tPainter holds what the three painters share; they differ only in Paint.
//
// Output pixels: u grows to the right, v upwards. The extent always contains the paper's origin
// (u = 0, v = 0), which lies at X = −Round(MinU·ScaleX), Y = Round(MaxV·ScaleY).
//
// With a sheet (tSheet) the bitmap is the sheet instead: the paper maps to it at the same scale
// through the sheet's frame, and only what falls on it is painted; the extent is measured all the
// same.
#include "anamorphosis/Anamorphosis.h"
#include "painting/Sheet.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Real.h"

#include <cstdint>
#include <string>

// The refusals of the constructor.
extern const char* const ScaleNotPositiveMessage;  // "Die Auflösung muss größer als 0 sein."
// "Für die Zeichnung mit W × H Pixeln (N MB) ist nicht genug Speicher frei."
std::string OutOfMemoryForDrawing(std::int32_t width, std::int32_t height);

class tPainter {
public:
  // Builds the painter for a computed anamorphosis (not checked) at scale output pixels per scene
  // unit. Raises a German VarIraError, before any pixel is allocated, when the scale is not above 0,
  // the picture is larger than the lattices (CheckPicture), or the bitmap would exceed
  // MaxBitmapSide pixels along a side or MaxBitmapPixels in all; when the bitmap cannot be
  // allocated, with OutOfMemoryForDrawing. With a sheet the bitmap is the sheet's pixels and the
  // limits apply to them.
  tPainter(const tAnamorph& anamorph, Real scale, const tSheet* sheet = nullptr);
  virtual ~tPainter();
  tPainter(const tPainter&) = delete;
  tPainter& operator=(const tPainter&) = delete;

  // Fills Bitmap. Leaves its DotsPerInch as the caller set it.
  virtual void Paint() = 0;

  // Draws the whole of Bitmap on canvas with its top-left corner at (0, 0).
  void DrawTo(Canvas& canvas) const;

  // Where the paper lies on Bitmap: the extent's frame, or the sheet's.
  const tPixelFrame& Frame() const { return PixelFrame; }

  // The output pixel of lattice point (i, j); every product is rounded on its own.
  TPoint OutPixel(int i, int j) const;
  // OutPixel for a corner that may lie outside the extent (the last lattice column and row): false,
  // with p untouched, when the pixel lies beyond the 32-bit range, where OutPixel would raise.
  bool CornerPixel(int i, int j, TPoint& p) const;
  // The colour of picture pixel (i, H − 1 − j): lattice rows count up from the picture's bottom
  // edge, picture rows down from its top. Only 0 ≤ i < W, 0 ≤ j < H name a pixel.
  TColor SourceColor(int i, int j) const;

  const tAnamorph& Source;  // not owned
  ::Bitmap Bitmap;          // white where no painter sets a pixel
  Real MinU;                // the extent, scene units; always contains 0 on both axes
  Real MaxU;
  Real MinV;
  Real MaxV;
  Real ScaleX;  // output pixels per scene unit along u
  Real ScaleY;  // ... along v; always ScaleX
  std::int32_t OutWidth = 0;
  std::int32_t OutHeight = 0;
  // Picture pixels Paint left out, for any reason: a corner that missed the paper, a corner
  // beyond the pixel range, or a cell across a gap in the light paths.
  std::int64_t CellsLeftOut = 0;

protected:
  int PictureWidth() const { return Source.Picture.Width(); }
  int PictureHeight() const { return Source.Picture.Height(); }

  // Whether the pixels spanned by these corners (their bounding box) reach into Bitmap: what does
  // not cannot change it, and is not drawn.
  bool TouchesBitmap(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax) const {
    return xmax >= 0 && ymax >= 0 && xmin < OutWidth && ymin < OutHeight;
  }

  // The frame every Paint shares: shows the progress window with PictureWidth() steps, calls
  // step(i, j) for the columns i = 0 .. lastColumn and, inside each, the rows j = 0 .. lastRow,
  // sets the progress to i after each column and hides the window at the end (also when a step
  // raises).
  template <class Step>
  void PaintColumns(int lastColumn, int lastRow, Step&& step);

private:
  // Left = Round(MinU·ScaleX) and Top = Round(MaxV·ScaleY) without a sheet; the same for every
  // OutPixel.
  tPixelFrame PixelFrame;

  class ProgressFrame {
  public:
    explicit ProgressFrame(int max);
    ~ProgressFrame();
    ProgressFrame(const ProgressFrame&) = delete;
    ProgressFrame& operator=(const ProgressFrame&) = delete;
    void Column(int i);

  private:
    tProgress* Window;
  };
};

template <class Step>
void tPainter::PaintColumns(int lastColumn, int lastRow, Step&& step) {
  ProgressFrame frame(PictureWidth());
  for (int i = 0; i <= lastColumn; ++i) {
    for (int j = 0; j <= lastRow; ++j) step(i, j);
    frame.Column(i);
  }
}
