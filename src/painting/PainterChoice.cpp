/*
 * Maps a painter choice to its display name and to a newly built painter of the matching class,
 * and turns dots per inch into the scale such a painter takes.
 */
#include "painting/PainterChoice.h"

#include "painting/DotPainter.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"

const char* PainterName(PainterChoice choice) {
  switch (choice) {
    case PainterChoice::Plasma:
      return "Plasma";
    case PainterChoice::Rechteck:
      return "Rechteck";
    case PainterChoice::Punkt:
      return "Punkt";
  }
  // Reached only by a value cast from outside the three enumerators.
  return "";
}

// The painter keeps a reference to anamorph, which must outlive it; a VarIraError raised by the
// tPainter constructor passes through to the caller.
std::unique_ptr<tPainter> MakePainter(PainterChoice choice, const tAnamorph& anamorph, Real scale,
                                      const tPixelFrame* frame, bool wholeBitmap) {
  switch (choice) {
    case PainterChoice::Plasma:
      return std::make_unique<tPlasmaPainter>(anamorph, scale, frame, wholeBitmap);
    case PainterChoice::Rechteck:
      return std::make_unique<tRectPainter>(anamorph, scale, frame, wholeBitmap);
    case PainterChoice::Punkt:
      return std::make_unique<tDotPainter>(anamorph, scale, frame, wholeBitmap);
  }
  // An out-of-range choice gives a null pointer, not an exception.
  return nullptr;
}

// 0.3937007874015748 is the reciprocal of 2.54, taken in extended precision.
Real ScaleForDpi(long double dpi) { return dpi * 0.3937007874015748L; }
