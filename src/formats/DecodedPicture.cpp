/*
 * Builds the error for an oversized picture and the new bitmap a decoder fills.
 */
#include "formats/DecodedPicture.h"

#include <algorithm>
#include <string>

// Only builds the error; the caller throws it.
PictureError PictureTooLarge(std::int64_t width, std::int64_t height) {
  return PictureError("Das Bild ist zu groß: höchstens " + std::to_string(MaxPictureSide) + " × " +
                      std::to_string(MaxPictureSide) + " Pixel, dieses hat " + std::to_string(width) + " × " +
                      std::to_string(height) + " Pixel.");
}

Bitmap DecoderPicture(int width, int height) {
  Bitmap picture(width, height);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Widening both sides to size_t first keeps the pixel count from overflowing int.
  std::fill(picture.Bits(), picture.Bits() + std::size_t(width) * std::size_t(height), 0u);
#endif
  return picture;
}
