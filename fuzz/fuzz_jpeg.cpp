// The JPEG reader on arbitrary bytes, within MaxPictureSide.
#include "PictureReaderCheck.h"
#include "formats/JpegFile.h"
#include "formats/PictureFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return CheckPictureReader("fuzz_jpeg", DecodeJpeg, data, size, MaxPictureSide,
                            std::int64_t(MaxPictureSide) * MaxPictureSide);
}
