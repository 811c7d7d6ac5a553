#include "formats/PngFile.h"

#include "formats/BandWriter.h"
#include "formats/DecodedPicture.h"
#include "platform/FileIo.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// libpng reports errors by longjmp. Every setjmp sits in a small C-style function below (marked
// "boundary") whose frame holds plain C data only and which touches nothing but that data and
// buffers its caller allocated: a longjmp never skips a destructor.
namespace {

// Largest chunk libpng may allocate (text, ICC profile, ...); pixel rows are bounded by the size.
constexpr png_alloc_size_t MaxChunkBytes = 8000000;
// Largest single allocation libpng gets from us. libpng only warns about a chunk above
// MaxChunkBytes and then allocates and clears a buffer of its announced size (up to 2 GB) to skip
// it; refused here, it skips the chunk in small pieces and finds the file cut short.
constexpr png_alloc_size_t MaxAllocation = 16000000;

png_voidp Allocate(png_structp, png_alloc_size_t size) {
  return size <= MaxAllocation ? std::malloc(size) : nullptr;
}
void Release(png_structp, png_voidp p) { std::free(p); }

struct PngReading {
  const std::uint8_t* Data;
  std::size_t Size;
  std::size_t Pos;
  bool CutShort;
  char Message[200];
  png_structp Png;
  png_infop Info;
  png_uint_32 Width;
  png_uint_32 Height;
  png_uint_32 PixelsPerMetre;
};

void KeepMessage(char (&to)[200], png_const_charp message) {
  std::snprintf(to, sizeof to, "%s", message != nullptr ? message : "");
}

void OnReadError(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReading*>(png_get_error_ptr(png));
  KeepMessage(r->Message, message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, std::size_t count) {
  auto* r = static_cast<PngReading*>(png_get_io_ptr(png));
  if (r->Size - r->Pos < count) {
    r->CutShort = true;
    png_error(png, "cut short");
  }
  std::memcpy(out, r->Data + r->Pos, count);
  r->Pos += count;
}

// Boundary: signature and chunks up to the pixels; the size and resolution.
bool ReadHeader(PngReading* r) {
  if (setjmp(png_jmpbuf(r->Png))) return false;
  png_set_read_fn(r->Png, r, ReadBytes);
  // Any size libpng accepts reaches our own check, which says how large the picture is.
  png_set_user_limits(r->Png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_chunk_malloc_max(r->Png, MaxChunkBytes);
  png_read_info(r->Png, r->Info);
  r->Width = png_get_image_width(r->Png, r->Info);
  r->Height = png_get_image_height(r->Png, r->Info);
  png_uint_32 x = 0, y = 0;
  int unit = 0;
  if (png_get_pHYs(r->Png, r->Info, &x, &y, &unit) != 0 && unit == PNG_RESOLUTION_METER)
    r->PixelsPerMetre = x;
  return true;
}

// Boundary: every pixel as 8-bit RGBA into rows[0 .. Height), each Width * 4 bytes.
bool ReadPixels(PngReading* r, png_bytepp rows) {
  if (setjmp(png_jmpbuf(r->Png))) return false;
  png_set_expand(r->Png);  // palette to RGB, grey below 8 bits to 8, tRNS to alpha
  png_set_scale_16(r->Png);
  png_set_gray_to_rgb(r->Png);
  png_set_add_alpha(r->Png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(r->Png);
  png_read_update_info(r->Png, r->Info);
  if (png_get_rowbytes(r->Png, r->Info) != std::size_t(r->Width) * 4)
    png_error(r->Png, "unexpected row size");
  png_read_image(r->Png, rows);
  png_read_end(r->Png, nullptr);  // the chunks after the pixels, up to IEND, with their checksums
  return true;
}

// Owns libpng's reading structures outside the boundaries.
struct PngReader {
  PngReading R{};
  PngReader(const std::uint8_t* data, std::size_t size) {
    R.Data = data;
    R.Size = data == nullptr ? 0 : size;
    R.Png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &R, OnReadError, OnWarning, nullptr, Allocate,
                                     Release);
    if (R.Png != nullptr) R.Info = png_create_info_struct(R.Png);
    if (R.Png == nullptr || R.Info == nullptr) throw std::bad_alloc();
  }
  ~PngReader() { png_destroy_read_struct(&R.Png, &R.Info, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  [[noreturn]] void Refuse() const {
    if (R.CutShort) throw PictureError("Die PNG-Datei ist unvollständig.");
    throw PictureError(std::string("Die PNG-Datei ist beschädigt (libpng: ") + R.Message + ").");
  }
};

// Onto white: c * a + 255 * (1 - a), rounded.
std::uint32_t OverWhite(std::uint32_t c, std::uint32_t a) { return (c * a + 255 * (255 - a) + 127) / 255; }

struct PngWriting {
  AtomicFile* File;
  png_uint_32 Width;
  png_uint_32 Height;
  png_uint_32 PixelsPerMetre;
  png_bytep Row;  // Width * 3 bytes
  char Message[200];
  png_structp Png;
  png_infop Info;
};

void OnWriteError(png_structp png, png_const_charp message) {
  auto* w = static_cast<PngWriting*>(png_get_error_ptr(png));
  KeepMessage(w->Message, message);
  png_longjmp(png, 1);
}

void WriteBytes(png_structp png, png_bytep data, std::size_t count) {
  auto* w = static_cast<PngWriting*>(png_get_io_ptr(png));
  if (!w->File->Write(data, count)) png_error(png, "");
}

void Flush(png_structp) {}

// Boundary: the header chunks.
bool BeginPng(PngWriting* w) {
  if (setjmp(png_jmpbuf(w->Png))) return false;
  png_set_write_fn(w->Png, w, WriteBytes, Flush);
  png_set_IHDR(w->Png, w->Info, w->Width, w->Height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (w->PixelsPerMetre > 0)
    png_set_pHYs(w->Png, w->Info, w->PixelsPerMetre, w->PixelsPerMetre, PNG_RESOLUTION_METER);
  // The Sub filter alone: a drawing is flat areas and runs of one colour. Trying all five filters
  // on every row (libpng's default) took twice as long and gave larger files (an A0 poster: 5.0 s
  // and 1.20 MB against 2.3 s and 1.13 MB).
  png_set_filter(w->Png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(w->Png, w->Info);
  return true;
}

// Boundary: the next rows, one at a time.
bool WritePngRows(PngWriting* w, const std::uint32_t* bits, int rows) {
  if (setjmp(png_jmpbuf(w->Png))) return false;
  for (int y = 0; y < rows; ++y) {
    const std::uint32_t* src = bits + std::size_t(y) * w->Width;
    for (png_uint_32 x = 0; x < w->Width; ++x) {
      w->Row[3 * x] = png_byte(src[x] >> 16);
      w->Row[3 * x + 1] = png_byte(src[x] >> 8);
      w->Row[3 * x + 2] = png_byte(src[x]);
    }
    png_write_row(w->Png, w->Row);
  }
  return true;
}

// Boundary: the end of the file.
bool EndPng(PngWriting* w) {
  if (setjmp(png_jmpbuf(w->Png))) return false;
  png_write_end(w->Png, w->Info);
  return true;
}

png_uint_32 PixelsPerMetre(double dotsPerInch) {
  if (!(dotsPerInch > 0)) return 0;  // also NaN
  const double ppm = std::round(dotsPerInch / 0.0254);
  return ppm >= double(0x7FFFFFFF) ? 0x7FFFFFFF : png_uint_32(ppm);
}

}  // namespace

Bitmap DecodePng(const std::uint8_t* data, std::size_t size) {
  // The size first, from IHDR, which must follow the signature: a huge picture costs nothing.
  if (data != nullptr && size >= 24 && std::memcmp(data + 12, "IHDR", 4) == 0) {
    const png_uint_32 width = png_get_uint_32(data + 16), height = png_get_uint_32(data + 20);
    if (width > MaxPictureSide || height > MaxPictureSide) throw PictureTooLarge(width, height);
  }
  PngReader reader(data, size);
  PngReading& r = reader.R;
  if (!ReadHeader(&r)) reader.Refuse();
  if (r.Width > MaxPictureSide || r.Height > MaxPictureSide) throw PictureTooLarge(r.Width, r.Height);

  const std::size_t width = r.Width, height = r.Height;
  std::vector<png_byte> rgba(width * height * 4);
  std::vector<png_bytep> rows(height);
  for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * width * 4;
  if (!ReadPixels(&r, rows.data())) reader.Refuse();

  Bitmap picture = DecoderPicture(int(width), int(height));
  std::uint32_t* out = picture.Bits();
  for (std::size_t i = 0; i < width * height; ++i) {
    const png_byte* p = rgba.data() + 4 * i;
    out[i] =
        0xFF000000u | (OverWhite(p[0], p[3]) << 16) | (OverWhite(p[1], p[3]) << 8) | OverWhite(p[2], p[3]);
  }
  picture.DotsPerInch = r.PixelsPerMetre * 0.0254;
  return picture;
}

namespace {

class PngWriter : public tBandWriter {
public:
  PngWriter(const std::string& path, int width, int height, double dotsPerInch)
      : Row(Checked(width, height) * 3), File(path) {
    W.File = &File;
    W.Width = png_uint_32(width);
    W.Height = png_uint_32(height);
    W.PixelsPerMetre = PixelsPerMetre(dotsPerInch);
    W.Row = Row.data();
    W.Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &W, OnWriteError, OnWarning);
    if (W.Png != nullptr) W.Info = png_create_info_struct(W.Png);
    if (W.Info == nullptr) KeepMessage(W.Message, "out of memory");
    if (W.Info == nullptr || !BeginPng(&W)) Fail();
  }
  ~PngWriter() override { png_destroy_write_struct(&W.Png, &W.Info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool BottomUp() const override { return false; }
  void Write(const Bitmap& band) override {
    if (band.Width() != int(W.Width) || band.Height() > int(W.Height) - Written)
      throw PictureError("Die Zeichnung passt nicht zur PNG-Datei.");
    if (!WritePngRows(&W, band.Bits(), band.Height())) Fail();
    Written += band.Height();
  }
  void Commit() override {
    if (Written != int(W.Height)) File.Fail("die Zeichnung ist unvollständig");
    if (!EndPng(&W)) Fail();
    File.Commit();
  }

private:
  static std::size_t Checked(int width, int height) {
    if (width <= 0 || height <= 0) throw PictureError("Ein leeres Bild kann nicht gespeichert werden.");
    return std::size_t(width);
  }
  // libpng gave up: the struct is not used again; the file goes with the reason.
  [[noreturn]] void Fail() {
    png_destroy_write_struct(&W.Png, &W.Info);
    if (W.Message[0] == '\0') File.Fail();  // the file's own write failed: its reason
    File.Fail(std::string("libpng: ") + W.Message);
  }

  std::vector<png_byte> Row;  // Width * 3 bytes
  AtomicFile File;
  PngWriting W{};
  int Written = 0;
};

}  // namespace

std::unique_ptr<tBandWriter> OpenPngWriter(const std::string& path, int width, int height,
                                           double dotsPerInch) {
  return std::make_unique<PngWriter>(path, width, height, dotsPerInch);
}

void SavePngFile(const Bitmap& bitmap, const std::string& path) {
  PngWriter writer(path, bitmap.Width(), bitmap.Height(), bitmap.DotsPerInch);
  writer.Write(bitmap);
  writer.Commit();
}
