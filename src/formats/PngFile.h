#pragma once
// PNG files through libpng: the reader of pictures and the writer of drawings.
//
// The reader takes every colour type and bit depth (palette, grey, grey with alpha, RGB, RGBA; 1
// to 16 bits), interlaced or not. Transparency (an alpha channel or a tRNS chunk) is composited
// onto white; 16-bit samples are scaled to 8 bits; gamma is not applied. The header's size is
// checked against MaxPictureSide before any pixel is decoded. A damaged, cut-short or too large
// file raises PictureError with a German message. The pHYs resolution becomes DotsPerInch.
//
// The writer writes 24-bit RGB, compressed (Sub filter), row by row, with DotsPerInch in pHYs
// (pixels per metre), through a temporary file that replaces path only when it is complete.
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

Bitmap DecodePng(const std::uint8_t* data, std::size_t size);
void SavePngFile(const Bitmap& bitmap, const std::string& path);
