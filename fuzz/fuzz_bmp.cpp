// The bitmap reader on arbitrary bytes, within the limits of what the program can read.
#include "PictureReaderCheck.h"
#include "formats/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return CheckPictureReader("fuzz_bmp", DecodeBmp, data, size, MaxReadSide, MaxReadPixels);
}
