#pragma once
// Picture files: the one entry point for loading a picture (setup dialog, "Neues Bild laden ...",
// scene files) and for saving a drawing (output window, varira-render).
//
// A picture's format is chosen by the file's first bytes, never by its name: BMP, PNG or JPEG. A
// drawing's format is chosen by the name's extension, here only: BMP, PNG, PDF or SVG.
#include "formats/BandWriter.h"
#include "formats/DecodedPicture.h"
#include "formats/PdfFile.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum class PictureFormat { Unknown, Bmp, Png, Jpeg };
PictureFormat PictureFormatOf(const std::uint8_t* data, std::size_t size);

// Decodes BMP, PNG or JPEG as the first bytes say; anything else raises PictureError.
Bitmap DecodePicture(const std::uint8_t* data, std::size_t size);
Bitmap LoadPictureFile(const std::string& path);

enum class DrawingFormat { Bmp, Png, Pdf, Svg };
// The format the name's extension asks for (.bmp, .png, .pdf, .svg in any case); none for other
// names.
std::optional<DrawingFormat> DrawingFormatOfName(const std::string& path);
// The format a drawing is saved in under that name: the one it asks for, BMP for any other name.
DrawingFormat SaveFormatOfName(const std::string& path);
// Saves the pixels in format, atomically (see FileIo.h). DotsPerInch gives the resolution of BMP
// and PNG and the page size of PDF; a drawing on a sheet passes the sheet's size for the PDF page.
// An SVG holds no pixels: pixels asked for as SVG are written as BMP.
void SaveDrawing(const Bitmap& drawing, const std::string& path, DrawingFormat format,
                 std::optional<PdfPageCm> page = std::nullopt);
// Whether a drawing in this format can be written band by band (BMP and PNG; a PDF page is
// written whole).
bool WritesInBands(DrawingFormat format);
// The band writer of a format that WritesInBands.
std::unique_ptr<tBandWriter> OpenBandWriter(const std::string& path, DrawingFormat format, int width,
                                            int height, double dotsPerInch);
