/*
 * Adds one page to a PDF with a picture, its grid lines and the labels of columns and rows. One
 * scale and one top left corner, worked out first, place everything, so lines and labels stay
 * aligned with the picture's pixels.
 */
#include "print/GridPagePdf.h"

#include "formats/PdfDocument.h"

#include <algorithm>
#include <string>

void AddGridPage(PdfDocument& pdf, const Bitmap& picture, const tGridSettings& grid, double widthCm,
                 double heightCm) {
  // At least 1, so that an empty picture does not divide by zero below.
  const int w = std::max(picture.Width(), 1), h = std::max(picture.Height(), 1);
  const double areaWidth = std::max(widthCm - 2 * GridPageMarginCm, 0.1);
  const double areaHeight = std::max(heightCm - 2 * GridPageMarginCm, 0.1);
  // Centimetres per picture pixel: 800 × 600 pixels on a 21 × 29.7 page give min(18 / 800, 26.7 /
  // 600) = 0.0225, hence left 1.5 and top 8.1.
  const double fit = std::min(areaWidth / w, areaHeight / h);
  const double left = (widthCm - w * fit) / 2, top = (heightCm - h * fit) / 2;
  pdf.StartPage(widthCm, heightCm);
  // Each picture pixel a sharp square, as on the drawing's pages: the grid's cells are counted in
  // them.
  if (picture.Width() > 0 && picture.Height() > 0) pdf.Pixels(picture, left, top, fit, true);
  const std::vector<int> columns = GridPositions(w, grid.Columns), rows = GridPositions(h, grid.Rows);
  const double line = double(GridLineCm);
  for (const int x : columns) pdf.Line(left + x * fit, top, left + x * fit, top + h * fit, line);
  for (const int y : rows) pdf.Line(left, top + y * fit, left + w * fit, top + y * fit, line);
  const double size = double(GridLabelCm), gap = 0.3;
  for (int c = 0; c < grid.Columns; ++c) {
    const std::string text = ColumnLabel(c);
    const double x = left + (columns[std::size_t(c)] + columns[std::size_t(c) + 1]) * fit / 2;
    pdf.Text(x - pdf.TextWidth(size, text) / 2, top - gap, size, text);
  }
  for (int r = 0; r < grid.Rows; ++r) {
    const std::string text = std::to_string(r + 1);
    const double y = top + (rows[std::size_t(r)] + rows[std::size_t(r) + 1]) * fit / 2;
    // Subtracting the text's width makes numbers of different lengths end at the same distance
    // from the picture.
    pdf.Text(left - gap - pdf.TextWidth(size, text), y + size / 3, size, text);
  }
  pdf.EndPage();
}
