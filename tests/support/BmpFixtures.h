#pragma once
// Bitmap files made byte by byte for the reader's tests (and as seed files for fuzzing).
//
// BuildBmp writes every header field exactly as given, so damaged files are made the same way
// as good ones. KnownBmp writes one small known picture (7 × 4 pixels: odd width, so rows need
// padding at every depth but 32 bits, runs and single pixels for RLE) in any of the formats the
// reader takes; KnownPixels is what the reader must make of it.
//
// Everything is inline so that each test file can include it without a library of its own.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bmpfix {

constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiRle8 = 1;
constexpr std::uint32_t BiRle4 = 2;
constexpr std::uint32_t BiBitfields = 3;

constexpr std::uint32_t CoreHeader = 12;
constexpr std::uint32_t InfoHeader = 40;
constexpr std::uint32_t V2Header = 52;
constexpr std::uint32_t V3Header = 56;
constexpr std::uint32_t V4Header = 108;
constexpr std::uint32_t V5Header = 124;

inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

// Every field of a bitmap file.
struct BmpParts {
  std::uint32_t HeaderSize = InfoHeader;
  std::int32_t Width = 1;   // 16 bits with the core header
  std::int32_t Height = 1;  // negative: rows from the top
  std::uint16_t Planes = 1;
  std::uint16_t BitCount = 24;
  std::uint32_t Compression = BiRgb;
  std::int32_t PelsPerMeter = 0;
  std::uint32_t ColorsUsed = 0;
  // Red, green, blue (and alpha) masks: inside headers of 52 bytes and more, after a 40-byte one.
  std::vector<std::uint32_t> Masks;
  std::vector<std::uint32_t> Palette;    // 0xRRGGBB; 3 bytes each with the core header, else 4
  std::vector<std::uint8_t> Pixels;      // the pixel data as stored
  std::optional<std::uint32_t> OffBits;  // default: right after the palette
};

inline std::vector<std::uint8_t> BuildBmp(const BmpParts& p) {
  std::vector<std::uint8_t> h;  // the header after the file header
  PutU32(h, p.HeaderSize);
  if (p.HeaderSize == CoreHeader) {
    PutU16(h, std::uint32_t(p.Width));
    PutU16(h, std::uint32_t(p.Height));
    PutU16(h, p.Planes);
    PutU16(h, p.BitCount);
  } else {
    PutU32(h, std::uint32_t(p.Width));
    PutU32(h, std::uint32_t(p.Height));
    PutU16(h, p.Planes);
    PutU16(h, p.BitCount);
    PutU32(h, p.Compression);
    PutU32(h, std::uint32_t(p.Pixels.size()));
    PutU32(h, std::uint32_t(p.PelsPerMeter));
    PutU32(h, std::uint32_t(p.PelsPerMeter));
    PutU32(h, p.ColorsUsed);
    PutU32(h, 0);  // colours important
    std::size_t masksInHeader = 0;
    if (p.HeaderSize > InfoHeader) {
      masksInHeader = std::min<std::size_t>(p.Masks.size(), (p.HeaderSize - InfoHeader) / 4);
      for (std::size_t i = 0; i < masksInHeader; ++i) PutU32(h, p.Masks[i]);
      if (p.HeaderSize >= V4Header && h.size() <= 56) {
        h.resize(56, 0);
        PutU32(h, 0x73524742);  // color space 'sRGB'
      }
      h.resize(p.HeaderSize, 0);  // end points, gamma, intent, profile: all 0
    } else if (p.HeaderSize == InfoHeader) {
      for (std::uint32_t m : p.Masks) PutU32(h, m);
    } else {
      h.resize(p.HeaderSize, 0);
    }
  }
  for (std::uint32_t c : p.Palette) {
    h.push_back(std::uint8_t(c));        // blue
    h.push_back(std::uint8_t(c >> 8));   // green
    h.push_back(std::uint8_t(c >> 16));  // red
    if (p.HeaderSize != CoreHeader) h.push_back(0);
  }
  const std::uint32_t offBits = p.OffBits.value_or(std::uint32_t(14 + h.size()));
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  PutU32(out, std::uint32_t(14 + h.size() + p.Pixels.size()));
  PutU32(out, 0);
  PutU32(out, offBits);
  out.insert(out.end(), h.begin(), h.end());
  if (offBits > out.size()) out.resize(offBits, 0);
  out.insert(out.end(), p.Pixels.begin(), p.Pixels.end());
  return out;
}

// Stored rows for raw pixel values (palette indices; 16- and 32-bit words; 0xRRGGBB for 24 bits)
// given row by row from the top; each row padded to 4 bytes.
inline std::vector<std::uint8_t> PackRows(int bitCount, int width, const std::vector<std::uint32_t>& values,
                                          bool topDown) {
  const std::size_t stride = (std::size_t(width) * bitCount + 31) / 32 * 4;
  const int height = int(values.size()) / width;
  std::vector<std::uint8_t> out(stride * std::size_t(height), 0);
  for (int row = 0; row < height; ++row) {
    const int y = topDown ? row : height - 1 - row;
    std::uint8_t* dst = out.data() + std::size_t(row) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t v = values[std::size_t(y) * width + x];
      switch (bitCount) {
        case 1:
          dst[x / 8] |= std::uint8_t((v & 1) << (7 - x % 8));
          break;
        case 4:
          dst[x / 2] |= std::uint8_t((v & 0xF) << (x % 2 ? 0 : 4));
          break;
        case 8:
          dst[x] = std::uint8_t(v);
          break;
        case 16:
          dst[2 * x] = std::uint8_t(v);
          dst[2 * x + 1] = std::uint8_t(v >> 8);
          break;
        case 24:
          dst[3 * x] = std::uint8_t(v);
          dst[3 * x + 1] = std::uint8_t(v >> 8);
          dst[3 * x + 2] = std::uint8_t(v >> 16);
          break;
        default:
          for (int i = 0; i < 4; ++i) dst[4 * x + i] = std::uint8_t(v >> (8 * i));
      }
    }
  }
  return out;
}

// An RLE8 or RLE4 stream for palette indices given row by row from the top: encoded runs (for 4
// bits also runs of two alternating colours), absolute mode for three or more pixels that do not
// repeat, end of line after every row but the last, end of bitmap.
inline std::vector<std::uint8_t> EncodeRle(int bitCount, int width,
                                           const std::vector<std::uint32_t>& indices) {
  const bool four = bitCount == 4;
  const int height = int(indices.size()) / width;
  std::vector<std::uint8_t> out;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* v = indices.data() + std::size_t(height - 1 - row) * width;
    // Length of a run worth encoding at x, else 0.
    auto runAt = [&](int x) {
      const std::uint32_t a = v[x];
      const std::uint32_t b = x + 1 < width ? v[x + 1] : a;
      if (!four && a != b) return 0;
      int n = 1;
      while (x + n < width && n < 255 && v[x + n] == (n % 2 ? b : a)) ++n;
      return (a == b ? n >= 2 : n >= 4) ? n : 0;
    };
    int x = 0;
    while (x < width) {
      if (const int n = runAt(x)) {
        out.push_back(std::uint8_t(n));
        const std::uint32_t b = x + 1 < width ? v[x + 1] : v[x];
        out.push_back(std::uint8_t(four ? (v[x] << 4) | b : v[x]));
        x += n;
        continue;
      }
      int end = x + 1;
      while (end < width && end - x < 254 && runAt(end) == 0) ++end;
      const int n = end - x;
      if (n < 3) {
        for (; x < end; ++x) {
          out.push_back(1);
          out.push_back(std::uint8_t(four ? v[x] << 4 : v[x]));
        }
        continue;
      }
      out.push_back(0);
      out.push_back(std::uint8_t(n));
      std::size_t bytes = 0;
      for (int i = 0; i < n; i += four ? 2 : 1, ++bytes) {
        if (four) out.push_back(std::uint8_t((v[x + i] << 4) | (i + 1 < n ? v[x + i + 1] : 0)));
        else out.push_back(std::uint8_t(v[x + i]));
      }
      if (bytes % 2) out.push_back(0);
      x = end;
    }
    out.push_back(0);
    out.push_back(row + 1 < height ? 0 : 1);
  }
  return out;
}

// The known picture.
constexpr int KnownWidth = 7;
constexpr int KnownHeight = 4;

// Its cells, 0 to 15, rows from the top.
inline int KnownCell(int x, int y) {
  static const int cells[KnownHeight][KnownWidth] = {
      {1, 1, 1, 1, 2, 3, 4},        // a run, then three single pixels
      {5, 6, 7, 8, 8, 8, 8},        // three single pixels, then a run
      {9, 10, 9, 10, 9, 10, 9},     // alternating
      {15, 0, 14, 0, 13, 12, 12}};  // five single pixels, then a run of two
  return cells[y][x];
}

// Colours 0 to 7 are the corners of the color cube (exact in every channel width); the others
// are arbitrary. 0xRRGGBB.
inline std::uint32_t KnownColor(std::uint32_t i) {
  if (i < 8) return (i & 1 ? 0xFF0000u : 0) | (i & 2 ? 0x00FF00u : 0) | (i & 4 ? 0x0000FFu : 0);
  return ((i * 151 + 7) & 0xFF) << 16 | ((i * 73 + 11) & 0xFF) << 8 | ((i * 29 + 101) & 0xFF);
}

struct BmpFormat {
  std::uint32_t HeaderSize = InfoHeader;
  int BitCount = 24;
  std::uint32_t Compression = BiRgb;
  bool TopDown = false;
  std::vector<std::uint32_t> Masks;  // with BiBitfields: red, green, blue (, alpha)
  std::uint32_t ColorsUsed = 0;      // palette length; 0: as many as the depth allows
};

inline BmpFormat Format(std::uint32_t headerSize, int bitCount, std::uint32_t compression = BiRgb,
                        bool topDown = false, std::vector<std::uint32_t> masks = {},
                        std::uint32_t colorsUsed = 0) {
  return {headerSize, bitCount, compression, topDown, std::move(masks), colorsUsed};
}

inline int MaskWidth(std::uint32_t mask) {
  int n = 0;
  for (; mask; mask >>= 1) n += int(mask & 1);
  return n;
}

// Palette length of a format with a palette, else 0.
inline std::uint32_t KnownPaletteSize(const BmpFormat& f) {
  if (f.BitCount > 8) return 0;
  return f.ColorsUsed ? f.ColorsUsed : 1u << f.BitCount;
}

// The palette index (with a palette) or the color number of KnownColor (without) of a pixel.
inline std::uint32_t KnownValue(const BmpFormat& f, int x, int y) {
  const std::uint32_t cell = std::uint32_t(KnownCell(x, y));
  if (const std::uint32_t size = KnownPaletteSize(f)) return size > 16 ? cell * 17 % size : cell % size;
  bool eightBitChannels = f.BitCount != 16;
  for (std::size_t i = 0; i < 3 && i < f.Masks.size(); ++i)
    eightBitChannels = eightBitChannels && MaskWidth(f.Masks[i]) == 8;
  return eightBitChannels ? cell : cell % 8;
}

// What the reader must make of KnownBmp(f): 0xFFRRGGBB, rows from the top.
inline std::vector<std::uint32_t> KnownPixels(const BmpFormat& f) {
  std::vector<std::uint32_t> out;
  for (int y = 0; y < KnownHeight; ++y)
    for (int x = 0; x < KnownWidth; ++x) out.push_back(0xFF000000u | KnownColor(KnownValue(f, x, y)));
  return out;
}

// A color (0xRRGGBB) as a pixel word with the given masks; exact for colours 0 to 7.
inline std::uint32_t PackColor(std::uint32_t color, const std::vector<std::uint32_t>& masks) {
  std::uint32_t word = 0;
  for (int i = 0; i < 3; ++i) {
    const std::uint32_t mask = masks[std::size_t(i)];
    if (mask == 0) continue;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const std::uint64_t max = mask >> shift;
    const std::uint64_t channel = (color >> (16 - 8 * i)) & 0xFF;
    word |= std::uint32_t((channel * max + 127) / 255) << shift;
  }
  return word;
}

inline std::vector<std::uint8_t> KnownBmp(const BmpFormat& f) {
  BmpParts p;
  p.HeaderSize = f.HeaderSize;
  p.Width = KnownWidth;
  p.Height = f.TopDown ? -KnownHeight : KnownHeight;
  p.BitCount = std::uint16_t(f.BitCount);
  p.Compression = f.Compression;
  p.ColorsUsed = f.ColorsUsed;
  p.Masks = f.Masks;
  for (std::uint32_t i = 0; i < KnownPaletteSize(f); ++i) p.Palette.push_back(KnownColor(i));

  std::vector<std::uint32_t> values;
  for (int y = 0; y < KnownHeight; ++y) {
    for (int x = 0; x < KnownWidth; ++x) {
      const std::uint32_t v = KnownValue(f, x, y);
      const std::uint32_t color = KnownColor(v);
      if (f.BitCount <= 8) values.push_back(v);
      else if (f.Compression == BiBitfields) values.push_back(PackColor(color, f.Masks));
      else if (f.BitCount == 16)  // 5-5-5; the top bit means nothing, set it now and then
        values.push_back(PackColor(color, {0x7C00, 0x03E0, 0x001F}) | (x % 2 ? 0x8000 : 0));
      else if (f.BitCount == 32)  // the top byte means nothing either
        values.push_back(color | 0x80000000u);
      else values.push_back(color);
    }
  }
  if (f.Compression == BiRle8 || f.Compression == BiRle4)
    p.Pixels = EncodeRle(f.BitCount, KnownWidth, values);
  else p.Pixels = PackRows(f.BitCount, KnownWidth, values, f.TopDown);
  return BuildBmp(p);
}

// Every format the reader takes, once each, with a name.
inline std::vector<std::pair<std::string, BmpFormat>> KnownFormats() {
  const std::vector<std::uint32_t> m565 = {0xF800, 0x07E0, 0x001F};
  const std::vector<std::uint32_t> m555 = {0x7C00, 0x03E0, 0x001F};
  const std::vector<std::uint32_t> bgr32 = {0x000000FF, 0x0000FF00, 0x00FF0000};
  const std::vector<std::uint32_t> m101010 = {0x3FF00000, 0x000FFC00, 0x000003FF};
  const std::vector<std::uint32_t> rgba32 = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
  return {
      {"1 bit", Format(InfoHeader, 1)},
      {"4 bits", Format(InfoHeader, 4)},
      {"8 bits", Format(InfoHeader, 8)},
      {"8 bits, short palette", Format(InfoHeader, 8, BiRgb, false, {}, 16)},
      {"4 bits, short palette", Format(InfoHeader, 4, BiRgb, false, {}, 5)},
      {"16 bits 5-5-5", Format(InfoHeader, 16)},
      {"16 bits 5-5-5 bit fields", Format(InfoHeader, 16, BiBitfields, false, m555)},
      {"16 bits 5-6-5 bit fields", Format(InfoHeader, 16, BiBitfields, false, m565)},
      {"24 bits", Format(InfoHeader, 24)},
      {"32 bits", Format(InfoHeader, 32)},
      {"32 bits, blue and red swapped", Format(InfoHeader, 32, BiBitfields, false, bgr32)},
      {"32 bits 10-10-10", Format(InfoHeader, 32, BiBitfields, false, m101010)},
      {"core 1 bit", Format(CoreHeader, 1)},
      {"core 4 bits", Format(CoreHeader, 4)},
      {"core 8 bits", Format(CoreHeader, 8)},
      {"core 24 bits", Format(CoreHeader, 24)},
      {"V2 5-6-5", Format(V2Header, 16, BiBitfields, false, m565)},
      {"V3 32 bits with alpha mask", Format(V3Header, 32, BiBitfields, false, rgba32)},
      {"V4 8 bits", Format(V4Header, 8)},
      {"V4 5-6-5", Format(V4Header, 16, BiBitfields, false, m565)},
      {"V5 24 bits", Format(V5Header, 24)},
      {"V5 32 bits with alpha mask, top-down", Format(V5Header, 32, BiBitfields, true, rgba32)},
      {"V5 RLE8", Format(V5Header, 8, BiRle8)},
      {"1 bit, top-down", Format(InfoHeader, 1, BiRgb, true)},
      {"4 bits, top-down", Format(InfoHeader, 4, BiRgb, true)},
      {"8 bits, top-down", Format(InfoHeader, 8, BiRgb, true)},
      {"16 bits 5-6-5, top-down", Format(InfoHeader, 16, BiBitfields, true, m565)},
      {"24 bits, top-down", Format(InfoHeader, 24, BiRgb, true)},
      {"32 bits, top-down", Format(InfoHeader, 32, BiRgb, true)},
      {"RLE8", Format(InfoHeader, 8, BiRle8)},
      {"RLE8, short palette", Format(InfoHeader, 8, BiRle8, false, {}, 16)},
      {"RLE4", Format(InfoHeader, 4, BiRle4)},
  };
}

}  // namespace bmpfix
