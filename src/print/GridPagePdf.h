#pragma once
// The grid's page of a PDF: the picture itself, straight, with the drawing grid and the same
// labels as on the print (A, B, … above the columns, 1, 2, … left of the rows), to copy from
// cell by cell.
#include "platform/Bitmap.h"
#include "print/DrawingGrid.h"

class PdfDocument;

// The picture lies as large as it fits within GridPageMarginCm of the page's edges, centred.
constexpr double GridPageMarginCm = 1.5;

// Adds the page, widthCm × heightCm.
void AddGridPage(PdfDocument& pdf, const Bitmap& picture, const tGridSettings& grid, double widthCm,
                 double heightCm);
