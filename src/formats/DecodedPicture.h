#pragma once
// What every picture decoder shares: the size limit and its message, and the new picture a
// decoder fills.
#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <cstdint>

// A picture has at most this many pixels along each side.
constexpr int MaxPictureSide = 1000;

// "Das Bild ist zu groß: höchstens 1000 × 1000 Pixel, dieses hat W × H Pixel."
PictureError PictureTooLarge(std::int64_t width, std::int64_t height);

// A new picture for a decoder to fill: white; in the fuzz build every pixel 0 (transparent black),
// so a pixel the decoder leaves unset shows.
Bitmap DecoderPicture(int width, int height);
