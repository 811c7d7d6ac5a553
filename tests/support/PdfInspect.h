#pragma once
// Reading back what a test needs of a PDF the program wrote: the page's MediaBox, the number of
// pages and the image's dictionary. Plain string scanning (std::regex trips g++ 12's
// maybe-uninitialized warning in the sanitized build).
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace pdf_inspect {

inline std::size_t SkipSpace(const std::string& pdf, std::size_t at) {
  while (at < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[at]))) ++at;
  return at;
}

// The width and height in points of the first "/MediaBox [0 0 w h]".
inline std::optional<std::pair<double, double>> MediaBox(const std::string& pdf) {
  std::size_t at = pdf.find("/MediaBox");
  if (at == std::string::npos) return std::nullopt;
  at = SkipSpace(pdf, at + 9);
  if (at >= pdf.size() || pdf[at] != '[') return std::nullopt;
  const char* p = pdf.c_str() + at + 1;
  char* end = nullptr;
  double v[4];
  for (double& x : v) {
    x = std::strtod(p, &end);
    if (end == p) return std::nullopt;
    p = end;
  }
  if (v[0] != 0 || v[1] != 0) return std::nullopt;
  return std::make_pair(v[2], v[3]);
}

// Occurrences of "/Type /Page" (not "/Pages").
inline int PageCount(const std::string& pdf) {
  int pages = 0;
  for (std::size_t at = pdf.find("/Type"); at != std::string::npos; at = pdf.find("/Type", at + 1)) {
    const std::size_t name = SkipSpace(pdf, at + 5);
    if (pdf.compare(name, 5, "/Page") != 0) continue;
    const std::size_t after = name + 5;
    if (after >= pdf.size() || !std::isalnum(static_cast<unsigned char>(pdf[after]))) ++pages;
  }
  return pages;
}

// The dictionary "<< ... /Subtype /Image ... >>" of the first image, or "".
inline std::string ImageDictionary(const std::string& pdf) {
  for (std::size_t at = pdf.find("/Subtype"); at != std::string::npos; at = pdf.find("/Subtype", at + 1)) {
    const std::size_t name = SkipSpace(pdf, at + 8);
    if (pdf.compare(name, 6, "/Image") != 0) continue;
    const std::size_t open = pdf.rfind("<<", at);
    const std::size_t close = pdf.find(">>", name);
    if (open == std::string::npos || close == std::string::npos) return "";
    return pdf.substr(open, close + 2 - open);
  }
  return "";
}

}  // namespace pdf_inspect
