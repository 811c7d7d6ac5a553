#pragma once
// Printing a finished drawing ("Drucken ..." in the output window) through Qt Print Support: at
// 100 %, its pixels at their resolution, within the printer's margins. A drawing larger than the
// printable area is cut over several sheets by the pages' rule (print/Pages.h), with the
// printer's paper as the page format, its widest margin as the margin on every side and the
// overlap the drawing asked for (1 cm by default); each sheet then names itself in its top margin.
#include "platform/Bitmap.h"
#include "print/Pages.h"

#include <QRectF>

class QPrinter;

// The pages of a drawing of pixels at dpi on paper of paperCm with margins of marginCm.
tPageLayout PlanPrint(const Bitmap& pixels, long double dpi, const tSheetSize& paperCm, long double marginCm,
                      long double overlapCm);

// Where a page's pixels go on a printer of resolution dots per inch with the paper's corner at
// (0, 0): each pixel 1/dpi inch wide and high.
QRectF PrintTarget(const Bitmap& page, long double dpi, int resolution);

// Prints the drawing on printer (already chosen and set up); the number of sheets printed.
// Raises a German VarIraError when the printer's margins leave no room.
int PrintDrawing(QPrinter& printer, const Bitmap& pixels, long double dpi, long double overlapCm);
