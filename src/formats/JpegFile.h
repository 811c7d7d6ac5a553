#pragma once
// JPEG files through libjpeg: the reader of pictures.
//
// Baseline and progressive, grey, YCbCr, RGB and (Adobe) CMYK. The Exif orientation (APP1) is
// applied, so the picture stands as the camera's user saw it. The header's size is checked
// against MaxPictureSide before any pixel is decoded. A damaged, cut-short or too large file
// raises PictureError with a German message. The JFIF density becomes DotsPerInch.
#include "platform/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

Bitmap DecodeJpeg(const std::uint8_t* data, std::size_t size);

// The Exif orientation (1 to 8) in the payload of an APP1 marker; 1 when there is none.
int ExifOrientation(const std::uint8_t* app1, std::size_t size);
// The picture turned and mirrored as Exif orientation 1 to 8 asks (other values: unchanged).
Bitmap Oriented(const Bitmap& picture, int orientation);
