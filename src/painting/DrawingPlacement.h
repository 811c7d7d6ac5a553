#pragma once
// DrawingOf: where a painter's drawing lies on the paper, for the eye-view simulation.
#include "anamorphosis/EyeView.h"
#include "painting/Painter.h"

// The painter's bitmap with the paper's origin where OutPixel puts it: column −Round(MinU·Scale),
// row Round(MaxV·Scale). Valid while the painter lives.
tDrawingOnPaper DrawingOf(const tPainter& painter);
