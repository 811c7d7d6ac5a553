#pragma once
// A PDF of several pages through cairo's PDF surface, each page of its own size: pixels at a
// given size (a page of a drawing at 100 %, without interpolation, stored losslessly), and black
// lines, frames and text over them. Lengths in cm from the page's top-left corner.
#include "platform/Bitmap.h"

#include <memory>
#include <string>

class PdfDocument {
public:
  // Written beside path and moved into place by Commit; nothing is left behind without it.
  explicit PdfDocument(const std::string& path);
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  void StartPage(double widthCm, double heightCm);
  // The pixels with their top-left at (x, y), each cmPerPixel wide and high. exact: nearest
  // neighbour, the pixels as they are; else smoothed, for a picture shown smaller. The bitmap
  // must live until EndPage.
  void Pixels(const Bitmap& pixels, double x, double y, double cmPerPixel, bool exact);
  void Line(double x0, double y0, double x1, double y1, double widthCm);
  void Frame(double x, double y, double width, double height, double widthCm);
  // Text with its left end at x and its baseline at y, sizeCm high (sans serif).
  void Text(double x, double y, double sizeCm, const std::string& utf8);
  // The width the text would take.
  double TextWidth(double sizeCm, const std::string& utf8);
  void EndPage();
  // Finishes the file; raises PictureError (with cairo's reason) when it could not be written.
  void Commit();

private:
  struct tState;
  std::unique_ptr<tState> State;
};
