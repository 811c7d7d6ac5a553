/*
 * Loads pictures and saves drawings by passing each to the code for its format. Loading goes by
 * the leading bytes: LoadPictureFile reads the file and DecodePicture picks the decoder. Saving
 * goes by a DrawingFormat, which callers can get from the name's extension, and writes either a
 * whole bitmap or bands.
 */
#include "formats/PictureFile.h"

#include "formats/BmpFile.h"
#include "formats/JpegFile.h"
#include "formats/PdfFile.h"
#include "formats/PngFile.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// The size is compared first, so memcmp does not read past the end of a short or empty file.
bool StartsWith(const std::uint8_t* data, std::size_t size, const char* magic, std::size_t length) {
  return size >= length && std::memcmp(data, magic, length) == 0;
}
}  // namespace

PictureFormat PictureFormatOf(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return PictureFormat::Unknown;
  if (StartsWith(data, size, "BM", 2)) return PictureFormat::Bmp;
  if (StartsWith(data, size, "\x89PNG\r\n\x1a\n", 8)) return PictureFormat::Png;
  if (StartsWith(data, size, "\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
  return PictureFormat::Unknown;
}

Bitmap DecodePicture(const std::uint8_t* data, std::size_t size) {
  switch (PictureFormatOf(data, size)) {
    case PictureFormat::Bmp:
      return DecodeBmp(data, size);
    case PictureFormat::Png:
      return DecodePng(data, size);
    case PictureFormat::Jpeg:
      return DecodeJpeg(data, size);
    default:
      throw PictureError("Die Datei ist kein Bild im Format BMP, PNG oder JPEG.");
  }
}

Bitmap LoadPictureFile(const std::string& path) {
  // Read outside the try, so an error from reading passes on unchanged and only decoding errors
  // get the path added.
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path, MaxReadFileSize, "ein Bild");
  try {
    return DecodePicture(bytes.data(), bytes.size());
  } catch (const PictureError& e) {
    ThrowUnreadable(path, e.what());  // the contents' fault: say which file it is
  }
}

std::optional<DrawingFormat> DrawingFormatOfName(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  // A dot followed by a slash belongs to a directory: "v1.2/bild" has no extension, while
  // "v1.2/bild.PNG" gives "png" below.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
  std::string ext = path.substr(dot + 1);
  // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
  // UTF-8 names can have.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (ext == "bmp") return DrawingFormat::Bmp;
  if (ext == "png") return DrawingFormat::Png;
  if (ext == "pdf") return DrawingFormat::Pdf;
  if (ext == "svg") return DrawingFormat::Svg;
  return std::nullopt;
}

DrawingFormat SaveFormatOfName(const std::string& path) {
  return DrawingFormatOfName(path).value_or(DrawingFormat::Bmp);
}

bool WritesInBands(DrawingFormat format) {
  return format == DrawingFormat::Bmp || format == DrawingFormat::Png;
}

std::unique_ptr<tBandWriter> OpenBandWriter(const std::string& path, DrawingFormat format, int width,
                                            int height, double dotsPerInch) {
  // Any format but PNG gets the BMP writer, PDF and SVG too, so callers ask WritesInBands first.
  if (format == DrawingFormat::Png) return OpenPngWriter(path, width, height, dotsPerInch);
  return OpenBmpWriter(path, width, height, dotsPerInch);
}

void SaveDrawing(const Bitmap& drawing, const std::string& path, DrawingFormat format,
                 std::optional<PdfPageCm> page) {
  switch (format) {
    case DrawingFormat::Png:
      SavePngFile(drawing, path);
      break;
    case DrawingFormat::Pdf:
      SavePdfFile(drawing, path, page);
      break;
    // Takes Bmp and Svg alike; page matters only to the PDF branch.
    default:
      SaveBmpFile(drawing, path);
  }
}
