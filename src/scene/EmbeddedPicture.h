#pragma once
// Pictures inside a scene file: a picture that came from the clipboard has no file to name, so
// the scene carries it as a data URI, "data:image/bmp;base64,..." holding a BMP file.
#include "platform/Bitmap.h"

#include <string>

// Whether a scene file's picture text is an embedded picture rather than a file name.
bool IsEmbeddedPicture(const std::string& text);
// The picture as a data URI of a 24-bit BMP file.
std::string EmbedPicture(const Bitmap& picture);
// The picture of a data URI written by EmbedPicture. Raises InputError for a text that is no
// base64 BMP data URI, and PictureError for a damaged BMP.
Bitmap DecodeEmbeddedPicture(const std::string& text);
