#pragma once
// What every picture reader must do with arbitrary bytes: refuse with PictureError and nothing
// else, or give a picture within the limits, every pixel opaque. In the fuzz build the readers
// start from transparent pixels (top byte 0), so the opaque check also finds every pixel a file
// left unset. A finding aborts with its reason.
#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

template <typename Decode>
int CheckPictureReader(const char* target, Decode decode, const std::uint8_t* data, std::size_t size,
                       std::int64_t maxSide, std::int64_t maxPixels) {
  Bitmap picture;
  try {
    picture = decode(data, size);
  } catch (const PictureError&) {
    return 0;  // refused: that is the reader's answer to a bad file
  }
  const auto finding = [&](const char* what) {
    std::fprintf(stderr, "%s: %s (picture %d x %d)\n", target, what, picture.Width(), picture.Height());
    std::abort();
  };
  if (picture.Width() <= 0 || picture.Height() <= 0) finding("empty picture accepted");
  if (picture.Width() > maxSide || picture.Height() > maxSide)
    finding("picture larger than the limit accepted");
  if (std::int64_t(picture.Width()) * picture.Height() > maxPixels)
    finding("picture with more pixels than the limit accepted");
  if (!std::isfinite(picture.DotsPerInch) || picture.DotsPerInch < 0)
    finding("resolution not a finite number >= 0");
  const std::uint32_t* bits = picture.Bits();
  const std::size_t count = std::size_t(picture.Width()) * std::size_t(picture.Height());
  for (std::size_t i = 0; i < count; ++i)
    if ((bits[i] >> 24) != 0xFF) finding("pixel unset or with a top byte other than 0xFF");
  return 0;
}
