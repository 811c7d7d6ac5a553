#pragma once
// SVG files of lines through cairo's SVG surface: a page of true size (width and height in cm)
// with black polylines of one width on it and short labels, no pixels, for plotters, cutters and
// hand work.
#include <string>
#include <vector>

struct SvgPoint {
  double X;  // cm from the page's left edge
  double Y;  // cm from its top edge
};
using SvgPolyline = std::vector<SvgPoint>;

// A short text centred on a point, sizeCm high (sans serif).
struct SvgLabel {
  SvgPoint Centre;
  double SizeCm;
  std::string Text;
};

// Writes the polylines (each of two points or more) on a page of widthCm × heightCm, lines
// lineCm wide, then the labels; atomically (see FileIo.h), a PictureError when it cannot be
// written.
void SaveSvgFile(const std::string& path, double widthCm, double heightCm,
                 const std::vector<SvgPolyline>& lines, double lineCm,
                 const std::vector<SvgLabel>& labels = {});
