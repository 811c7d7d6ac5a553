#include "painting/DrawingPlacement.h"

tDrawingOnPaper DrawingOf(const tPainter& painter) {
  // Where the painter put the paper on its bitmap, the whole drawing's extent or a sheet alike, so a
  // lattice point's pixel and its paper point agree.
  const tPixelFrame& frame = painter.Frame();
  tDrawingOnPaper drawing;
  drawing.Pixels = &painter.Bitmap;
  drawing.Scale = frame.Scale;
  drawing.OriginX = -(long double)frame.Left;
  drawing.OriginY = frame.Top;
  return drawing;
}
