#pragma once
// tBandWriter: a drawing file written band by band, so a drawing larger than memory is saved
// without its whole bitmap. The file is written beside its target and moved into place by Commit
// (AtomicFile); until then, and when a write fails, an existing file stays as it was.
//
// BMP files hold their rows bottom row first, PNG files top row first: the writer says which band
// it wants first, and each band is then the one above (BMP) or below (PNG) the one before.
#include "platform/Bitmap.h"

#include <memory>
#include <string>

class tBandWriter {
public:
  virtual ~tBandWriter() = default;
  // Whether the bottom band comes first.
  virtual bool BottomUp() const = 0;
  // The next band: rows of the drawing's width, top row first as in any bitmap. Raises PictureError
  // when the file cannot be written.
  virtual void Write(const Bitmap& band) = 0;
  // After the last band: checks that every row came and moves the file into place.
  virtual void Commit() = 0;
};

// For the file formats that can be written in bands (BMP and PNG); dotsPerInch as Bitmap's.
// Raises PictureError for an empty drawing or one too large for the format.
std::unique_ptr<tBandWriter> OpenBmpWriter(const std::string& path, int width, int height,
                                           double dotsPerInch);
std::unique_ptr<tBandWriter> OpenPngWriter(const std::string& path, int width, int height,
                                           double dotsPerInch);
