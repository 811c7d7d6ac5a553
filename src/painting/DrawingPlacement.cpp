#include "painting/DrawingPlacement.h"

tDrawingOnPaper DrawingOf(const tPainter& painter) {
  tDrawingOnPaper drawing;
  drawing.Pixels = &painter.Bitmap;
  drawing.Scale = painter.ScaleX;
  // The same roundings as OutPixel's, so a lattice point's pixel and its paper point agree.
  drawing.OriginX = -(long double)Round(painter.MinU * painter.ScaleX);
  drawing.OriginY = Round(painter.MaxV * painter.ScaleY);
  return drawing;
}
