#include "formats/JpegFile.h"

#include "formats/DecodedPicture.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>
// The message codes, warnings included.
#include <jerror.h>

#include <cstring>
#include <string>

// libjpeg reports errors by calling error_exit, which must not return: it longjmps. Every setjmp
// sits in a small C-style function below (marked "boundary") whose frame holds plain C data only
// and which touches nothing but that data and buffers its caller allocated: a longjmp never skips
// a destructor.
namespace {

// A progressive file may split its pixels into many scans; a few bytes per scan would otherwise
// keep the decoder busy for a long time. Real files have about ten.
constexpr int MaxScans = 500;

struct JpegReading {
  jpeg_decompress_struct Info;
  jpeg_error_mgr Errors;
  jpeg_progress_mgr Progress;
  std::jmp_buf Jump;
  bool Created;
  bool CutShort;
  bool TooManyScans;
  char Message[JMSG_LENGTH_MAX];
  int Components;  // of the output: 3 (RGB) or 4 (CMYK)
};

JpegReading* ReadingOf(j_common_ptr info) { return reinterpret_cast<JpegReading*>(info->client_data); }

[[noreturn]] void OnError(j_common_ptr info) {
  JpegReading* r = ReadingOf(info);
  info->err->format_message(info, r->Message);
  std::longjmp(r->Jump, 1);
}

// Warnings that mean pixels are missing or wrong refuse the file; libjpeg would go on with grey.
void OnMessage(j_common_ptr info, int level) {
  if (level != -1) return;
  switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
      ReadingOf(info)->CutShort = true;
      OnError(info);
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
      OnError(info);
    default:
      break;
  }
}

void OnProgress(j_common_ptr info) {
  if (!info->is_decompressor) return;
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxScans) {
    ReadingOf(info)->TooManyScans = true;
    std::longjmp(ReadingOf(info)->Jump, 1);
  }
}

// Boundary: the markers up to the first scan; the Exif block kept for the orientation.
bool ReadHeader(JpegReading* r, const std::uint8_t* data, std::size_t size) {
  if (setjmp(r->Jump)) return false;
  r->Info.err = jpeg_std_error(&r->Errors);
  r->Errors.error_exit = OnError;
  r->Errors.emit_message = OnMessage;
  jpeg_create_decompress(&r->Info);
  r->Created = true;
  r->Info.client_data = r;
  r->Progress.progress_monitor = OnProgress;
  r->Info.progress = &r->Progress;
  jpeg_mem_src(&r->Info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&r->Info, JPEG_APP0 + 1, 0xFFFF);
  jpeg_read_header(&r->Info, TRUE);
  return true;
}

// Boundary: every pixel into rows[0 .. image_height), each image_width * Components bytes.
bool ReadPixels(JpegReading* r, JSAMPARRAY rows) {
  if (setjmp(r->Jump)) return false;
  r->Info.out_color_space = r->Components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&r->Info);
  while (r->Info.output_scanline < r->Info.output_height)
    jpeg_read_scanlines(&r->Info, rows + r->Info.output_scanline,
                        r->Info.output_height - r->Info.output_scanline);
  jpeg_finish_decompress(&r->Info);
  return true;
}

// Owns libjpeg's decompressor outside the boundaries.
struct JpegReader {
  JpegReading R{};
  JpegReader() = default;
  ~JpegReader() {
    if (R.Created) jpeg_destroy_decompress(&R.Info);
  }
  JpegReader(const JpegReader&) = delete;
  JpegReader& operator=(const JpegReader&) = delete;

  [[noreturn]] void Refuse() const {
    if (R.CutShort) throw PictureError("Die JPEG-Datei ist unvollständig.");
    if (R.TooManyScans)
      throw PictureError("Die JPEG-Datei ist beschädigt: mehr als " + std::to_string(MaxScans) + " Scans.");
    throw PictureError(std::string("Die JPEG-Datei ist beschädigt (libjpeg: ") + R.Message + ").");
  }
};

std::uint32_t U16(const std::uint8_t* p, bool big) { return big ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p, bool big) {
  return big ? (U16(p, true) << 16) | U16(p + 2, true) : U16(p, false) | (U16(p + 2, false) << 16);
}

}  // namespace

int ExifOrientation(const std::uint8_t* app1, std::size_t size) {
  // "Exif\0\0", then a TIFF file: byte order, 42, offset of the first directory.
  constexpr std::size_t Tiff = 6;
  if (size < Tiff + 8 || std::memcmp(app1, "Exif\0\0", 6) != 0) return 1;
  const std::uint8_t* t = app1 + Tiff;
  const std::size_t n = size - Tiff;
  bool big = false;
  if (t[0] == 'M' && t[1] == 'M') big = true;
  else if (t[0] != 'I' || t[1] != 'I') return 1;
  if (U16(t + 2, big) != 42) return 1;
  const std::uint64_t ifd = U32(t + 4, big);
  if (ifd + 2 > n) return 1;
  const std::uint32_t count = U16(t + ifd, big);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t entry = ifd + 2 + 12 * std::uint64_t(i);
    if (entry + 12 > n) return 1;
    const std::uint8_t* e = t + entry;
    // Orientation: tag 0x0112, type SHORT, one value in the entry itself.
    if (U16(e, big) != 0x0112) continue;
    if (U16(e + 2, big) != 3 || U32(e + 4, big) != 1) return 1;
    const std::uint32_t value = U16(e + 8, big);
    return value >= 1 && value <= 8 ? int(value) : 1;
  }
  return 1;
}

Bitmap Oriented(const Bitmap& picture, int orientation) {
  if (orientation < 2 || orientation > 8) return picture;
  const int w = picture.Width(), h = picture.Height();
  const bool turned = orientation >= 5;  // width and height change places
  Bitmap out = DecoderPicture(turned ? h : w, turned ? w : h);
  out.DotsPerInch = picture.DotsPerInch;
  const std::uint32_t* src = picture.Bits();
  std::uint32_t* dst = out.Bits();
  const int ow = out.Width(), oh = out.Height();
  for (int y = 0; y < oh; ++y)
    for (int x = 0; x < ow; ++x) {
      int sx = x, sy = y;
      switch (orientation) {
        case 2:
          sx = w - 1 - x;
          break;  // mirrored left to right
        case 3:
          sx = w - 1 - x;
          sy = h - 1 - y;
          break;  // turned half round
        case 4:
          sy = h - 1 - y;
          break;  // mirrored top to bottom
        case 5:
          sx = y;
          sy = x;
          break;  // mirrored along the main diagonal
        case 6:
          sx = y;
          sy = h - 1 - x;
          break;  // to be turned clockwise
        case 7:
          sx = w - 1 - y;
          sy = h - 1 - x;
          break;  // mirrored along the other diagonal
        default:
          sx = w - 1 - y;
          sy = x;
          break;  // 8: to be turned anticlockwise
      }
      dst[std::size_t(y) * ow + x] = src[std::size_t(sy) * w + sx];
    }
  return out;
}

Bitmap DecodeJpeg(const std::uint8_t* data, std::size_t size) {
  JpegReader reader;
  JpegReading& r = reader.R;
  if (data == nullptr) size = 0;
  if (!ReadHeader(&r, data, size)) reader.Refuse();
  const jpeg_decompress_struct& info = r.Info;
  if (info.image_width > MaxPictureSide || info.image_height > MaxPictureSide)
    throw PictureTooLarge(info.image_width, info.image_height);
  switch (info.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      r.Components = 3;
      break;
    case JCS_CMYK:
    case JCS_YCCK:
      r.Components = 4;
      break;
    default:
      throw PictureError("Dieses JPEG-Farbformat wird nicht unterstützt.");
  }
  int orientation = 1;
  for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next)
    if (m->marker == JPEG_APP0 + 1 && (orientation = ExifOrientation(m->data, m->data_length)) != 1) break;

  const std::size_t width = info.image_width, height = info.image_height;
  const std::size_t stride = width * std::size_t(r.Components);
  std::vector<JSAMPLE> samples(stride * height);
  std::vector<JSAMPROW> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = samples.data() + y * stride;
  if (!ReadPixels(&r, rows.data())) reader.Refuse();

  Bitmap picture = DecoderPicture(int(width), int(height));
  std::uint32_t* out = picture.Bits();
  // Adobe writes CMYK inverted: 255 is no ink.
  const bool inverted = info.saw_Adobe_marker;
  for (std::size_t i = 0; i < width * height; ++i) {
    const JSAMPLE* p = samples.data() + i * std::size_t(r.Components);
    std::uint32_t red = p[0], green = p[1], blue = p[2];
    if (r.Components == 4) {
      const std::uint32_t c = inverted ? p[0] : 255 - p[0], m = inverted ? p[1] : 255 - p[1];
      const std::uint32_t yl = inverted ? p[2] : 255 - p[2], k = inverted ? p[3] : 255 - p[3];
      red = (c * k + 127) / 255;
      green = (m * k + 127) / 255;
      blue = (yl * k + 127) / 255;
    }
    out[i] = 0xFF000000u | (red << 16) | (green << 8) | blue;
  }
  if (info.density_unit == 1) picture.DotsPerInch = info.X_density;
  else if (info.density_unit == 2) picture.DotsPerInch = info.X_density * 2.54;
  if (orientation == 1) return picture;
  return Oriented(picture, orientation);
}
