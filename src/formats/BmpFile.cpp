#include "formats/BmpFile.h"

#include "formats/BandWriter.h"

#include "platform/Errors.h"
#include "platform/FileIo.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitfields = 3;

// An RLE file may describe at most this many pixels per byte of the file. Runs give at most
// 127.5 pixels per byte; only skipped pixels (delta, end of line, end of bitmap) give more, and a
// few bytes must never make the reader allocate a huge picture.
constexpr std::int64_t MaxRlePixelsPerByte = 256;

[[noreturn]] void NotABitmap() { throw PictureError("Die Datei ist keine Bitmap-Datei."); }
[[noreturn]] void Incomplete() { throw PictureError("Die Bitmap-Datei ist unvollständig."); }
[[noreturn]] void Damaged() { throw PictureError("Die Bitmap-Datei ist beschädigt."); }
[[noreturn]] void Unsupported() { throw PictureError("Dieses Bitmap-Format wird nicht unterstützt."); }
[[noreturn]] void IndexOutsidePalette() {
  throw PictureError("Die Bitmap-Datei ist beschädigt: ein Farbindex liegt außerhalb der Farbtabelle.");
}
[[noreturn]] void TooLarge(std::int64_t width, std::int64_t height) {
  throw PictureError("Das Bild ist zu groß (" + std::to_string(width) + " × " + std::to_string(height) +
                     " Pixel).");
}

std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) { return std::int32_t(U32(p)); }

std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// One colour channel of a pixel given by a bit mask, scaled to 0..255.
class Channel {
public:
  Channel() = default;
  explicit Channel(std::uint32_t mask) : Mask(mask) {
    if (mask == 0) return;
    Shift = std::countr_zero(mask);
    Max = mask >> Shift;
    if (Max <= 0xFFFF) {
      Table.resize(std::size_t(Max) + 1);
      for (std::uint32_t v = 0; v <= Max; ++v) Table[v] = std::uint8_t(Scale(v));
    }
  }
  // A mask is usable when its bits form one block (or it is 0: the channel is then 0).
  static bool Contiguous(std::uint32_t mask) {
    if (mask == 0) return true;
    const std::uint64_t block = std::uint64_t(mask >> std::countr_zero(mask)) + 1;
    return std::has_single_bit(block);
  }
  std::uint32_t Of(std::uint32_t pixel) const {
    if (Mask == 0) return 0;
    const std::uint32_t v = (pixel & Mask) >> Shift;
    return Table.empty() ? Scale(v) : Table[v];
  }

private:
  std::uint32_t Scale(std::uint32_t v) const {
    return std::uint32_t((std::uint64_t(v) * 255 + Max / 2) / Max);
  }
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint32_t Max = 0;
  std::vector<std::uint8_t> Table;
};

// What the headers say, checked against the file.
struct Layout {
  std::int64_t Width = 0;
  std::int64_t Height = 0;
  bool TopDown = false;
  int BitCount = 0;
  std::uint32_t Compression = BiRgb;
  std::int32_t PelsPerMeter = 0;
  std::size_t PixelOffset = 0;
  std::vector<std::uint32_t> Palette;    // 0xFFRRGGBB
  std::array<std::uint32_t, 3> Masks{};  // red, green, blue; 16 and 32 bits per pixel
};

// The headers as far as they have been read, and what they say beyond the Layout. Each step
// below reads one part in file order, checks it against the file and moves Pos past it.
struct Headers {
  const std::uint8_t* D = nullptr;
  std::size_t Size = 0;
  std::uint64_t OffBits = 0;   // where the file header puts the pixels
  std::uint32_t InfoSize = 0;  // of the info header; 12 for the core header
  std::uint16_t Planes = 0;
  std::uint32_t ColorsUsed = 0;  // 0: as many as the bit count allows
  std::uint64_t Pos = 0;         // the first byte not yet read
  Layout L;

  bool Core() const { return InfoSize == 12; }
  const std::uint8_t* Info() const { return D + FileHeaderSize; }
  bool Rle() const { return L.Compression == BiRle8 || L.Compression == BiRle4; }
};

// "BM", the pixel offset and the size of the info header: one we know, within the file.
void ReadFileHeader(Headers& h) {
  if (h.Size < 2 || h.D[0] != 'B' || h.D[1] != 'M') NotABitmap();
  if (h.Size < FileHeaderSize + 4) Incomplete();
  h.OffBits = U32(h.D + 10);
  h.InfoSize = U32(h.D + FileHeaderSize);
  switch (h.InfoSize) {
    case 12:
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
      break;
    default:
      Unsupported();
  }
  if (h.Size < FileHeaderSize + h.InfoSize) Incomplete();
  h.Pos = FileHeaderSize + h.InfoSize;
}

// OS/2 1.x: unsigned 16-bit sizes, always bottom-up, never compressed.
void ReadCoreHeader(Headers& h) {
  const std::uint8_t* info = h.Info();
  h.L.Width = U16(info + 4);
  h.L.Height = U16(info + 6);
  h.Planes = U16(info + 8);
  h.L.BitCount = U16(info + 10);
  if (h.L.BitCount != 1 && h.L.BitCount != 4 && h.L.BitCount != 8 && h.L.BitCount != 24) Unsupported();
}

// The info header and its longer versions: signed sizes (a negative height for rows from the
// top), the compression and the colour count.
void ReadInfoHeader(Headers& h) {
  const std::uint8_t* info = h.Info();
  Layout& l = h.L;
  l.Width = I32(info + 4);
  const std::int32_t height = I32(info + 8);
  h.Planes = U16(info + 12);
  l.BitCount = U16(info + 14);
  l.Compression = U32(info + 16);
  l.PelsPerMeter = I32(info + 24);
  h.ColorsUsed = U32(info + 32);
  if (height == INT32_MIN) Damaged();
  l.TopDown = height < 0;
  l.Height = l.TopDown ? -std::int64_t(height) : std::int64_t(height);
  switch (l.BitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      Unsupported();
  }
  switch (l.Compression) {
    case BiRgb:
      break;
    case BiRle8:
      if (l.BitCount != 8) Damaged();
      break;
    case BiRle4:
      if (l.BitCount != 4) Damaged();
      break;
    case BiBitfields:
      if (l.BitCount != 16 && l.BitCount != 32) Damaged();
      break;
    default:
      Unsupported();  // JPEG, PNG and the rarer ones
  }
}

// One plane, a size above 0 that the program can hold, and RLE rows only from the bottom.
void CheckPictureSize(const Headers& h) {
  const Layout& l = h.L;
  if (h.Planes != 1 || l.Width <= 0 || l.Height <= 0) Damaged();
  if (h.Rle() && l.TopDown) Damaged();
  if (l.Width > MaxReadSide || l.Height > MaxReadSide || l.Width * l.Height > MaxReadPixels)
    TooLarge(l.Width, l.Height);
}

// The colour masks of 16 and 32 bits per pixel: from the file with bit fields, else the usual
// 5-5-5 and 8-8-8.
void ReadMasks(Headers& h) {
  Layout& l = h.L;
  if (l.Compression == BiBitfields) {
    const std::uint8_t* m = h.Info() + InfoHeaderSize;  // inside V2 and later headers ...
    if (h.InfoSize == InfoHeaderSize) {                 // ... after the plain info header
      if (h.Size < h.Pos + 12) Incomplete();
      m = h.D + h.Pos;
      h.Pos += 12;
    }
    l.Masks = {U32(m), U32(m + 4), U32(m + 8)};
    for (std::uint32_t mask : l.Masks) {
      if (l.BitCount == 16 && mask > 0xFFFF) Damaged();
      if (!Channel::Contiguous(mask)) Unsupported();
    }
  } else if (l.BitCount == 16) {
    l.Masks = {0x7C00, 0x03E0, 0x001F};
  } else if (l.BitCount == 32) {
    l.Masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
  }
}

// The colour table of up to 8 bits per pixel: 3 bytes an entry after the core header, else 4.
void ReadPalette(Headers& h) {
  Layout& l = h.L;
  if (l.BitCount > 8) return;
  const std::uint64_t maxColors = std::uint64_t(1) << l.BitCount;
  const std::uint64_t entrySize = h.Core() ? 3 : 4;
  std::uint64_t count = maxColors;
  if (h.Core()) {
    // The core header has no colour count; a shorter table shows in the pixel offset.
    if (h.OffBits >= h.Pos && h.OffBits < h.Pos + count * entrySize) count = (h.OffBits - h.Pos) / entrySize;
  } else if (h.ColorsUsed != 0) {
    count = std::min<std::uint64_t>(h.ColorsUsed, maxColors);
  }
  if (h.Pos + count * entrySize > h.Size) Incomplete();
  l.Palette.reserve(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::uint8_t* e = h.D + h.Pos + i * entrySize;
    l.Palette.push_back(Rgb(e[2], e[1], e[0]));
  }
  h.Pos += count * entrySize;
}

// The pixels start after the tables, within the file; uncompressed rows lie wholly in it, and an
// RLE stream is long enough for the picture it describes.
void CheckPixelData(Headers& h) {
  Layout& l = h.L;
  if (h.OffBits > h.Size) Incomplete();
  if (h.OffBits < h.Pos) Damaged();
  l.PixelOffset = std::size_t(h.OffBits);

  if (h.Rle()) {
    if (l.Width * l.Height > MaxRlePixelsPerByte * std::int64_t(h.Size)) Damaged();
  } else {
    const std::uint64_t stride = std::uint64_t((l.Width * l.BitCount + 31) / 32 * 4);
    if (h.OffBits + stride * std::uint64_t(l.Height) > h.Size) Incomplete();
  }
}

// What the headers say, each part checked against the file in the order the file holds them.
Layout ReadHeaders(const std::uint8_t* d, std::size_t size) {
  Headers h;
  h.D = d;
  h.Size = size;
  ReadFileHeader(h);
  if (h.Core()) ReadCoreHeader(h);
  else ReadInfoHeader(h);
  CheckPictureSize(h);
  ReadMasks(h);
  ReadPalette(h);
  CheckPixelData(h);
  return std::move(h.L);
}

void DecodeRows(const Layout& l, const std::uint8_t* d, Bitmap& out) {
  const std::size_t width = std::size_t(l.Width);
  const std::size_t height = std::size_t(l.Height);
  const std::size_t stride = (width * std::size_t(l.BitCount) + 31) / 32 * 4;
  const std::size_t paletteSize = l.Palette.size();
  const Channel red(l.Masks[0]), green(l.Masks[1]), blue(l.Masks[2]);
  const bool plain32 =
      l.BitCount == 32 && l.Masks[0] == 0x00FF0000 && l.Masks[1] == 0x0000FF00 && l.Masks[2] == 0x000000FF;

  for (std::size_t row = 0; row < height; ++row) {
    const std::uint8_t* src = d + l.PixelOffset + row * stride;
    std::uint32_t* dst = out.Bits() + (l.TopDown ? row : height - 1 - row) * width;
    for (std::size_t x = 0; x < width; ++x) {
      std::size_t index = 0;
      switch (l.BitCount) {
        case 1:
          index = (src[x >> 3] >> (7 - (x & 7))) & 1;
          break;
        case 4:
          index = (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
          break;
        case 8:
          index = src[x];
          break;
        case 16: {
          const std::uint32_t p = U16(src + 2 * x);
          dst[x] = Rgb(red.Of(p), green.Of(p), blue.Of(p));
          continue;
        }
        case 24: {
          const std::uint8_t* p = src + 3 * x;
          dst[x] = Rgb(p[2], p[1], p[0]);
          continue;
        }
        default: {
          const std::uint32_t p = U32(src + 4 * x);
          dst[x] = plain32 ? (0xFF000000u | p) : Rgb(red.Of(p), green.Of(p), blue.Of(p));
          continue;
        }
      }
      if (index >= paletteSize) IndexOutsidePalette();
      dst[x] = l.Palette[index];
    }
  }
}

// RLE8 and RLE4: rows from the bottom. Every pixel the stream does not set takes colour 0.
void DecodeRle(const Layout& l, const std::uint8_t* d, std::size_t size, Bitmap& out) {
  const bool four = l.Compression == BiRle4;
  const std::int64_t width = l.Width;
  const std::int64_t height = l.Height;
  std::fill(out.Bits(), out.Bits() + width * height, l.Palette[0]);

  auto index = [&](unsigned value) {
    if (value >= l.Palette.size()) IndexOutsidePalette();
    return l.Palette[value];
  };
  // Start of the run of n pixels at the current position; checks that it stays in the row.
  std::int64_t x = 0, y = 0;
  auto runStart = [&](std::int64_t n) {
    if (y >= height || x + n > width) Damaged();
    std::uint32_t* p = out.Bits() + (height - 1 - y) * width + x;
    x += n;
    return p;
  };

  std::size_t pos = l.PixelOffset;
  for (;;) {
    if (size - pos < 2) Damaged();  // the end of the bitmap is missing
    const unsigned count = d[pos];
    const unsigned value = d[pos + 1];
    pos += 2;
    if (count > 0) {  // encoded run
      std::uint32_t* p = runStart(count);
      if (four) {
        const std::uint32_t c[2] = {index(value >> 4), index(value & 0xF)};
        for (unsigned i = 0; i < count; ++i) p[i] = c[i & 1];
      } else {
        std::fill(p, p + count, index(value));
      }
    } else if (value == 0) {  // end of line
      if (y >= height) Damaged();
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      return;
    } else if (value == 2) {  // delta
      if (size - pos < 2) Damaged();
      x += d[pos];
      y += d[pos + 1];
      pos += 2;
      if (x > width || y > height || (y == height && x > 0)) Damaged();
    } else {  // absolute mode, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (size - pos < bytes) Damaged();
      std::uint32_t* p = runStart(value);
      for (unsigned i = 0; i < value; ++i) {
        const unsigned v = four ? (d[pos + i / 2] >> ((i & 1) ? 0 : 4)) & 0xF : d[pos + i];
        p[i] = index(v);
      }
      pos += std::min(bytes + (bytes & 1), size - pos);
    }
  }
}

void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  AppendU16(out, v & 0xFFFF);
  AppendU16(out, v >> 16);
}

std::uint32_t PelsPerMeter(double dotsPerInch) {
  if (!(dotsPerInch > 0)) return 0;  // also NaN
  const double ppm = std::round(dotsPerInch / 0.0254);
  return ppm >= double(INT32_MAX) ? std::uint32_t(INT32_MAX) : std::uint32_t(ppm);
}

}  // namespace

Bitmap DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) size = 0;
  const Layout layout = ReadHeaders(data, size);
  Bitmap result;
  try {
    result.SetSize(int(layout.Width), int(layout.Height));
  } catch (const std::bad_alloc&) {
    throw PictureError("Für das Bild (" + std::to_string(layout.Width) + " × " +
                       std::to_string(layout.Height) + " Pixel) reicht der Speicher nicht.");
  }
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
  // Every decoder writes opaque pixels only; a pixel still 0 afterwards was never set.
  std::fill(result.Bits(), result.Bits() + layout.Width * layout.Height, 0u);
#endif
  if (layout.Compression == BiRle8 || layout.Compression == BiRle4) DecodeRle(layout, data, size, result);
  else DecodeRows(layout, data, result);
  result.DotsPerInch = layout.PelsPerMeter > 0 ? layout.PelsPerMeter * 0.0254 : 0;
  return result;
}

Bitmap LoadBmpFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path, MaxReadFileSize, "eine Bitmap-Datei");
  try {
    return DecodeBmp(bytes.data(), bytes.size());
  } catch (const PictureError& e) {
    ThrowUnreadable(path, e.what());  // the contents' fault: say which file it is
  }
}

namespace {

// The file and info headers of a 24-bit bottom-up file; raises for a size the format cannot hold.
std::vector<std::uint8_t> BmpHeaders(std::size_t width, std::size_t height, double dotsPerInch) {
  if (width == 0 || height == 0) throw PictureError("Ein leeres Bild kann nicht gespeichert werden.");
  const std::uint64_t stride = (width * 3 + 3) / 4 * 4;
  const std::uint64_t imageSize = stride * height;
  const std::uint64_t offBits = FileHeaderSize + InfoHeaderSize;
  if (offBits + imageSize > UINT32_MAX)
    throw PictureError("Das Bild ist zu groß für eine Bitmap-Datei (" + std::to_string(width) + " × " +
                       std::to_string(height) + " Pixel).");
  const std::uint32_t ppm = PelsPerMeter(dotsPerInch);

  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, std::uint32_t(offBits + imageSize));
  AppendU32(out, 0);  // reserved
  AppendU32(out, std::uint32_t(offBits));
  AppendU32(out, InfoHeaderSize);
  AppendU32(out, std::uint32_t(width));
  AppendU32(out, std::uint32_t(height));  // positive: bottom-up
  AppendU16(out, 1);                      // planes
  AppendU16(out, 24);
  AppendU32(out, BiRgb);
  AppendU32(out, std::uint32_t(imageSize));
  AppendU32(out, ppm);
  AppendU32(out, ppm);
  AppendU32(out, 0);  // colours used
  AppendU32(out, 0);  // colours important
  return out;
}

// Rows first .. end − 1 of bitmap from the bottom up, each padded to a multiple of four bytes,
// appended to out.
void AppendRowsBottomUp(const Bitmap& bitmap, int first, int end, std::vector<std::uint8_t>& out) {
  const std::size_t width = std::size_t(bitmap.Width());
  const std::size_t stride = (width * 3 + 3) / 4 * 4;
  std::size_t at = out.size();
  out.resize(at + stride * std::size_t(end - first), 0);
  for (std::size_t row = std::size_t(end); row-- > std::size_t(first); at += stride) {
    const std::uint32_t* src = bitmap.Bits() + row * width;
    std::uint8_t* to = out.data() + at;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t p = src[x];
      to[3 * x] = std::uint8_t(p);            // blue
      to[3 * x + 1] = std::uint8_t(p >> 8);   // green
      to[3 * x + 2] = std::uint8_t(p >> 16);  // red
    }
  }
}

class BmpWriter : public tBandWriter {
public:
  // The headers are checked before the file is made.
  BmpWriter(const std::string& path, int width, int height, double dotsPerInch)
      : Width(width),
        Height(height),
        Bytes(BmpHeaders(std::size_t(width), std::size_t(height), dotsPerInch)),
        File(path) {
    if (!File.Write(Bytes.data(), Bytes.size())) File.Fail();
  }
  bool BottomUp() const override { return true; }
  void Write(const Bitmap& band) override {
    if (band.Width() != Width || band.Height() > Height - Written)
      throw PictureError("Die Zeichnung passt nicht zur Bitmap-Datei.");
    // A few rows at a time, from the band's bottom: a whole drawing needs no second copy.
    for (int end = band.Height(); end > 0; end -= ChunkRows) {
      Bytes.clear();
      AppendRowsBottomUp(band, std::max(0, end - ChunkRows), end, Bytes);
      if (!File.Write(Bytes.data(), Bytes.size())) File.Fail();
    }
    Written += band.Height();
  }
  void Commit() override {
    if (Written != Height) File.Fail("die Zeichnung ist unvollständig");
    File.Commit();
  }

private:
  static constexpr int ChunkRows = 64;
  int Width;
  int Height;
  int Written = 0;
  std::vector<std::uint8_t> Bytes;
  AtomicFile File;
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out =
      BmpHeaders(std::size_t(bitmap.Width()), std::size_t(bitmap.Height()), bitmap.DotsPerInch);
  AppendRowsBottomUp(bitmap, 0, bitmap.Height(), out);
  return out;
}

std::unique_ptr<tBandWriter> OpenBmpWriter(const std::string& path, int width, int height,
                                           double dotsPerInch) {
  return std::make_unique<BmpWriter>(path, width, height, dotsPerInch);
}

void SaveBmpFile(const Bitmap& bitmap, const std::string& path) {
  BmpWriter writer(path, bitmap.Width(), bitmap.Height(), bitmap.DotsPerInch);
  writer.Write(bitmap);
  writer.Commit();
}
