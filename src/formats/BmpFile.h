#pragma once
// Windows bitmap files: our own reader and writer.
//
// The reader takes every uncompressed and RLE variant (1, 4, 8, 16, 24 and 32 bits per pixel,
// bottom-up and top-down, the old core header, bit-field masks). It checks every header field and
// size against the file before it allocates; a file that is not a bitmap, is cut short, is
// damaged or describes a picture larger than the program can hold raises PictureError with a
// German message, and nothing is changed. Every pixel of a returned picture comes from the file.
//
// The writer always writes a 24-bit bottom-up file, whatever the file name's extension, with the
// bitmap's DotsPerInch in the resolution fields.
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Largest picture the reader accepts: each side and in all.
constexpr std::int64_t MaxReadSide = 32767;
constexpr std::int64_t MaxReadPixels = 268435456;
// Largest file LoadBmpFile reads (the largest accepted picture at 32 bits per pixel fits).
constexpr std::int64_t MaxReadFileSize = 1200000000;

Bitmap DecodeBmp(const std::uint8_t* data, std::size_t size);
Bitmap LoadBmpFile(const std::string& path);

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap);
// Writes to a temporary file beside path and moves it into place, so a failed write leaves an
// existing file untouched. Raises PictureError when the file cannot be written.
void SaveBmpFile(const Bitmap& bitmap, const std::string& path);
