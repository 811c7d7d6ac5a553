#pragma once
// The three painters as the drawing options offer them, and the scale of a resolution: shared by
// the drawing options form and the batch renderer, so both make the same drawing.
#include "painting/Painter.h"

#include <memory>
#include <string>

// In the order of the drawing options' list.
enum class PainterChoice { Plasma = 0, Rechteck = 1, Punkt = 2 };

// "Plasma", "Rechteck" or "Punkt".
const char* PainterName(PainterChoice choice);

// With a frame the bitmap is that frame's pixels (tPainter).
std::unique_ptr<tPainter> MakePainter(PainterChoice choice, const tAnamorph& anamorph, Real scale,
                                      const tPixelFrame* frame = nullptr, bool wholeBitmap = true);

// Output pixels per scene unit (one centimetre of paper) for a resolution in dots per inch.
Real ScaleForDpi(long double dpi);
