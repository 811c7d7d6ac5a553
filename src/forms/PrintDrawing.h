#pragma once
// Printing a finished drawing ("Drucken ..." in the output window) through Qt Print Support: the
// printer of tFinishedDrawing::Print (print/Printer.h) on a QPrinter, its paper from the page
// layout, its widest margin (at least the printer's least) as the margin on every side.
#include "platform/Bitmap.h"
#include "print/FinishedDrawing.h"
#include "print/Printer.h"

#include <QRectF>

class QPrinter;

// Where a page's pixels go on a printer of resolution dots per inch with the paper's corner at
// (0, 0): each pixel 1/dpi inch wide and high.
QRectF PrintTarget(const Bitmap& page, long double dpi, int resolution);

// Prints the drawing's pixels on printer (already chosen and set up) through drawing.Print; the
// number of sheets printed. Raises a German VarIraError when the printer's margins leave no room.
int PrintDrawing(QPrinter& printer, const tFinishedDrawing& drawing, const Bitmap& pixels);
