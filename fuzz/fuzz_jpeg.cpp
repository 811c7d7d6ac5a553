// The JPEG reader on arbitrary bytes. A refused file must raise PictureError and nothing else; an
// accepted one must be a picture within MaxPictureSide, every pixel opaque. In the fuzz build the
// reader starts from transparent pixels (top byte 0), so the opaque check also finds every pixel
// it left unset.
#include "platform/JpegFile.h"
#include "platform/PictureFile.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
[[noreturn]] void Finding(const char* what, const Bitmap& b) {
  std::fprintf(stderr, "fuzz_jpeg: %s (picture %d x %d)\n", what, b.Width(), b.Height());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bitmap picture;
  try {
    picture = DecodeJpeg(data, size);
  } catch (const PictureError&) {
    return 0;  // refused: that is the reader's answer to a bad file
  }
  if (picture.Width() <= 0 || picture.Height() <= 0) Finding("empty picture accepted", picture);
  if (picture.Width() > MaxPictureSide || picture.Height() > MaxPictureSide)
    Finding("picture larger than MaxPictureSide accepted", picture);
  if (!std::isfinite(picture.DotsPerInch) || picture.DotsPerInch < 0)
    Finding("resolution not a finite number >= 0", picture);
  const std::uint32_t* bits = picture.Bits();
  const std::size_t count = std::size_t(picture.Width()) * std::size_t(picture.Height());
  for (std::size_t i = 0; i < count; ++i)
    if ((bits[i] >> 24) != 0xFF) Finding("pixel unset or with a top byte other than 0xFF", picture);
  return 0;
}
