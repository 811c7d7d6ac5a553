#pragma once
// tPrinter: what printing a finished drawing (tFinishedDrawing::Print) needs of a printer, so the
// model prints without the toolkit; the forms implement it with Qt Print Support
// (forms/PrintDrawing.h). The drawing prints at 100 %, its pixels at their resolution; one larger
// than the printable area is cut over several sheets by the pages' rule (Pages.h), with the
// printer's paper as the page format and its widest margin as the margin on every side.
#include "platform/Bitmap.h"
#include "print/Pages.h"

#include <string>

class tPrinter {
public:
  virtual ~tPrinter() = default;

  // The whole paper, cm.
  virtual tSheetSize PaperCm() const = 0;
  // The widest of the printer's margins, cm.
  virtual long double MarginCm() const = 0;
  // The printer's dots per inch.
  virtual int Resolution() const = 0;
  // Starts a sheet: the first one, then each further one.
  virtual void NewPage() = 0;
  // Draws pixels with their top-left corner at the paper's, each pixel 1/dpi inch wide and high.
  virtual void DrawPixels(const Bitmap& pixels, long double dpi) = 0;
  // Writes text in the top margin, marginDots (printer dots) high and as far from the paper's left
  // and right edges.
  virtual void Label(const std::string& text, double marginDots) = 0;
};

// The sheets of a drawing of pixels at dpi on paper of paperCm with margins of marginCm and the
// overlap overlapCm.
tPageLayout PlanPrint(const Bitmap& pixels, long double dpi, const tSheetSize& paperCm, long double marginCm,
                      long double overlapCm);
