#pragma once
// PNG and JPEG files made from known samples with libpng and libjpeg themselves, for the readers'
// tests and as seed files for fuzzing. A fixture that libpng or libjpeg refuses to write is a
// mistake in the test: it aborts.
//
// Everything is inline so that each test file can include it without a library of its own.
#include <jpeglib.h>
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace picfix {

// Every field of a PNG file the reader cares about.
struct PngParts {
  int Width = 1;
  int Height = 1;
  int ColorType = PNG_COLOR_TYPE_RGB;
  int BitDepth = 8;
  bool Interlaced = false;
  // Width * Height * channels samples, row by row, each below 2^BitDepth (palette: the index).
  std::vector<std::uint16_t> Samples;
  std::vector<std::uint32_t> Palette;                       // 0xRRGGBB
  std::vector<std::uint8_t> PaletteAlpha;                   // tRNS of a palette file
  std::optional<std::array<std::uint16_t, 3>> Transparent;  // tRNS of grey (first value) or RGB
  std::optional<std::uint32_t> PixelsPerMetre;
};

inline int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

[[noreturn]] inline void FixtureFailed(const char* library, const char* message) {
  std::fprintf(stderr, "picture fixture: %s: %s\n", library, message);
  std::abort();
}

inline std::vector<std::uint8_t> BuildPng(const PngParts& p) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(
      PNG_LIBPNG_VER_STRING, nullptr, [](png_structp, png_const_charp m) { FixtureFailed("libpng", m); },
      nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp s, png_bytep data, std::size_t n) {
        auto* o = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(s));
        o->insert(o->end(), data, data + n);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, png_uint_32(p.Width), png_uint_32(p.Height), p.BitDepth, p.ColorType,
               p.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!p.Palette.empty()) {
    std::vector<png_color> palette;
    for (std::uint32_t c : p.Palette) palette.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
  }
  if (!p.PaletteAlpha.empty())
    png_set_tRNS(png, info, p.PaletteAlpha.data(), int(p.PaletteAlpha.size()), nullptr);
  if (p.Transparent) {
    png_color_16 c{};
    c.gray = (*p.Transparent)[0];
    c.red = (*p.Transparent)[0];
    c.green = (*p.Transparent)[1];
    c.blue = (*p.Transparent)[2];
    png_set_tRNS(png, info, nullptr, 0, &c);
  }
  if (p.PixelsPerMetre) png_set_pHYs(png, info, *p.PixelsPerMetre, *p.PixelsPerMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);

  // Rows packed as stored: samples below 8 bits from the high bits down, 16 bits big-endian.
  const std::size_t perRow = std::size_t(p.Width) * std::size_t(Channels(p.ColorType));
  const std::size_t rowBytes = (perRow * std::size_t(p.BitDepth) + 7) / 8;
  std::vector<std::vector<png_byte>> rows(std::size_t(p.Height), std::vector<png_byte>(rowBytes, 0));
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t i = 0; i < perRow; ++i) {
      const std::uint16_t v = p.Samples.at(y * perRow + i);
      if (p.BitDepth == 16) {
        rows[y][2 * i] = png_byte(v >> 8);
        rows[y][2 * i + 1] = png_byte(v);
      } else {
        const std::size_t bit = i * std::size_t(p.BitDepth);
        rows[y][bit / 8] |= png_byte(v << (8 - p.BitDepth - bit % 8));
      }
    }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

// A JPEG of known pixels. No chroma subsampling, so solid blocks of 8 × 8 come back within a few
// levels.
struct JpegParts {
  int Width = 8;
  int Height = 8;
  std::vector<std::uint32_t> Pixels;  // 0xRRGGBB, row by row; grey files take the green byte
  bool Grey = false;
  bool Cmyk = false;  // Pixels are then 0xCCMMYYKK as stored, with libjpeg's Adobe marker
  bool Progressive = false;
  int Quality = 100;
  int Orientation = 0;  // an Exif block with this orientation; 0 for none
  bool BigEndianExif = false;
  int DotsPerInch = 0;  // JFIF density; 0 for none
};

inline std::vector<std::uint8_t> ExifBlock(int orientation, bool bigEndian) {
  auto u16 = [&](std::vector<std::uint8_t>& o, unsigned v) {
    if (bigEndian) o.insert(o.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    else o.insert(o.end(), {std::uint8_t(v), std::uint8_t(v >> 8)});
  };
  auto u32 = [&](std::vector<std::uint8_t>& o, unsigned v) {
    if (bigEndian) u16(o, v >> 16), u16(o, v & 0xFFFF);
    else u16(o, v & 0xFFFF), u16(o, v >> 16);
  };
  std::vector<std::uint8_t> e = {'E', 'x', 'i', 'f', 0, 0};
  e.insert(e.end(), bigEndian ? std::initializer_list<std::uint8_t>{'M', 'M'}
                              : std::initializer_list<std::uint8_t>{'I', 'I'});
  u16(e, 42);
  u32(e, 8);  // the first directory right after the header
  u16(e, 2);  // two entries: resolution unit (before), orientation
  u16(e, 0x0128), u16(e, 3), u32(e, 1), u16(e, 2), u16(e, 0);
  u16(e, 0x0112), u16(e, 3), u32(e, 1), u16(e, unsigned(orientation)), u16(e, 0);
  u32(e, 0);  // no next directory
  return e;
}

inline std::vector<std::uint8_t> BuildJpeg(const JpegParts& p) {
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  errors.error_exit = [](j_common_ptr info) {
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    FixtureFailed("libjpeg", text);
  };
  jpeg_create_compress(&c);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = JDIMENSION(p.Width);
  c.image_height = JDIMENSION(p.Height);
  c.input_components = p.Grey ? 1 : p.Cmyk ? 4 : 3;
  c.in_color_space = p.Grey ? JCS_GRAYSCALE : p.Cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, p.Quality, TRUE);
  for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  if (p.Progressive) jpeg_simple_progression(&c);
  if (p.DotsPerInch > 0) {
    c.write_JFIF_header = TRUE;
    c.density_unit = 1;
    c.X_density = c.Y_density = UINT16(p.DotsPerInch);
  }
  jpeg_start_compress(&c, TRUE);
  if (p.Orientation > 0) {
    const std::vector<std::uint8_t> exif = ExifBlock(p.Orientation, p.BigEndianExif);
    jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), unsigned(exif.size()));
  }
  std::vector<JSAMPLE> row(std::size_t(p.Width) * std::size_t(c.input_components));
  for (int y = 0; y < p.Height; ++y) {
    for (int x = 0; x < p.Width; ++x) {
      const std::uint32_t px = p.Pixels.at(std::size_t(y) * std::size_t(p.Width) + std::size_t(x));
      if (p.Grey) {
        row[std::size_t(x)] = JSAMPLE(px >> 8);
      } else if (p.Cmyk) {
        for (std::size_t i = 0; i < 4; ++i) row[4 * std::size_t(x) + i] = JSAMPLE(px >> (24 - 8 * i));
      } else {
        row[3 * std::size_t(x)] = JSAMPLE(px >> 16);
        row[3 * std::size_t(x) + 1] = JSAMPLE(px >> 8);
        row[3 * std::size_t(x) + 2] = JSAMPLE(px);
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&c, rows, 1);
  }
  jpeg_finish_compress(&c);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&c);
  std::free(buffer);
  return out;
}

// A picture of blocks of 8 × 8 pixels; colours row by row, blocksWide of them per row.
inline JpegParts BlockJpeg(const std::vector<std::uint32_t>& colours, int blocksWide) {
  JpegParts p;
  const int blocksHigh = int(colours.size()) / blocksWide;
  p.Width = 8 * blocksWide;
  p.Height = 8 * blocksHigh;
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x) p.Pixels.push_back(colours[std::size_t(y / 8 * blocksWide + x / 8)]);
  return p;
}

}  // namespace picfix
