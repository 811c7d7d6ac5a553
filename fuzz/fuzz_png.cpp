// The PNG reader on arbitrary bytes, within MaxPictureSide.
#include "PictureReaderCheck.h"
#include "formats/PictureFile.h"
#include "formats/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return CheckPictureReader("fuzz_png", DecodePng, data, size, MaxPictureSide,
                            std::int64_t(MaxPictureSide) * MaxPictureSide);
}
