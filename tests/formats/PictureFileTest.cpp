// Picture files: PNG and JPEG made by libpng and libjpeg from known samples decode to the known
// pixels; damaged, cut-short and oversized files are refused with their message; drawings saved
// as PNG and PDF carry their resolution and their true size.
#include "formats/PictureFile.h"
#include "support/PdfInspect.h"

#include "formats/BmpFile.h"
#include "formats/JpegFile.h"
#include "formats/PngFile.h"
#include "support/PictureFixtures.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

using namespace picfix;
namespace fs = std::filesystem;

namespace {

// 0xRRGGBB of every pixel, row by row.
std::vector<std::uint32_t> ColoursOf(const Bitmap& b) {
  // The mask drops the top byte, so a comparison of colours says nothing about alpha;
  // DecodesEveryColourTypeAndDepth checks that byte on its own.
  std::vector<std::uint32_t> c;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) c.push_back(b.Bits()[std::size_t(y) * b.Width() + x] & 0xFFFFFF);
  return c;
}

Bitmap Decode(const std::vector<std::uint8_t>& bytes) { return DecodePicture(bytes.data(), bytes.size()); }

// Returns the message of a refused file and an empty string for one that decodes, so a file
// accepted by mistake differs from every expected message. Exceptions other than PictureError pass
// through to the test.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
  try {
    Decode(bytes);
  } catch (const PictureError& e) {
    return e.what();
  }
  return "";
}

// Lets samples be written as plain ints: the iterator constructor converts each one to 16 bits,
// where a braced list of int variables would be rejected as narrowing.
std::vector<std::uint16_t> S(std::initializer_list<int> v) { return {v.begin(), v.end()}; }

// A PNG chunk with its checksum.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
  // PNG stores its numbers with the high byte first: a length of 13 goes out as 00 00 00 0D.
  auto u32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
  };
  u32(std::uint32_t(data.size()));
  // Taken after the length is written, because a PNG checksum covers the type and the data but not
  // the length. With empty data it covers the four letters of the type alone.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  u32(std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// One picture to encode and the colours it must decode to, row by row. Transparent pixels are
// expected as they look on white.
struct PngCase {
  const char* Name;
  PngParts Parts;
  std::vector<std::uint32_t> Expected;  // 0xRRGGBB
};

// Sets only what every PNG needs. Palette, transparency, resolution and interlacing keep the
// defaults of PngParts until a test fills them in.
PngParts Png(int w, int h, int type, int depth, std::vector<std::uint16_t> samples) {
  PngParts p;
  p.Width = w;
  p.Height = h;
  p.ColorType = type;
  p.BitDepth = depth;
  p.Samples = std::move(samples);
  return p;
}

}  // namespace

TEST(PngReader, DecodesEveryColourTypeAndDepth) {
  // Shallow greys are spread over the full range: 2 bits step by 85, so 1 gives 0x55, and 4 bits
  // step by 17, so 7 gives 0x77. Alpha is blended onto white: black at alpha 128 leaves 127, or
  // 0x7F, and 200 at alpha 64 gives 200 * 64 / 255 + 191 = 241, or 0xF1. The 16-bit samples repeat
  // one byte, so they must give the same colours as their 8-bit partners.
  PngCase cases[] = {
      {"grey 1", Png(3, 1, PNG_COLOR_TYPE_GRAY, 1, S({0, 1, 0})), {0x000000, 0xFFFFFF, 0x000000}},
      {"grey 2",
       Png(4, 1, PNG_COLOR_TYPE_GRAY, 2, S({0, 1, 2, 3})),
       {0x000000, 0x555555, 0xAAAAAA, 0xFFFFFF}},
      {"grey 4", Png(3, 1, PNG_COLOR_TYPE_GRAY, 4, S({0, 7, 15})), {0x000000, 0x777777, 0xFFFFFF}},
      {"grey 8",
       Png(2, 2, PNG_COLOR_TYPE_GRAY, 8, S({0, 51, 128, 255})),
       {0x000000, 0x333333, 0x808080, 0xFFFFFF}},
      {"grey 16",
       Png(3, 1, PNG_COLOR_TYPE_GRAY, 16, S({0x3333, 0x8080, 0xFFFF})),
       {0x333333, 0x808080, 0xFFFFFF}},
      {"grey alpha 8",
       Png(3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, S({0, 0, 0, 128, 100, 255})),
       {0xFFFFFF, 0x7F7F7F, 0x646464}},
      {"grey alpha 16",
       Png(2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 16, S({0, 0x8080, 0x6464, 0xFFFF})),
       {0x7F7F7F, 0x646464}},
      {"rgb 8", Png(2, 1, PNG_COLOR_TYPE_RGB, 8, S({255, 0, 0, 1, 2, 3})), {0xFF0000, 0x010203}},
      {"rgb 16",
       Png(2, 1, PNG_COLOR_TYPE_RGB, 16, S({0xFFFF, 0, 0x3333, 0x0101, 0x0202, 0x0303})),
       {0xFF0033, 0x010203}},
      {"rgba 8",
       Png(3, 1, PNG_COLOR_TYPE_RGBA, 8, S({200, 0, 100, 64, 1, 2, 3, 255, 9, 9, 9, 0})),
       {0xF1BFD8, 0x010203, 0xFFFFFF}},
      {"rgba 16", Png(1, 1, PNG_COLOR_TYPE_RGBA, 16, S({0xC8C8, 0, 0x6464, 0x4040})), {0xF1BFD8}},
  };
  std::vector<PngCase> all(std::begin(cases), std::end(cases));
  // Palettes at every depth, with and without tRNS.
  for (int depth : {1, 2, 4, 8}) {
    PngCase c{"palette",
              Png(2, 2, PNG_COLOR_TYPE_PALETTE, depth, S({0, 1, 1, 0})),
              {0x102030, 0xA0B0C0, 0xA0B0C0, 0x102030}};
    c.Parts.Palette = {0x102030, 0xA0B0C0};
    // The list takes a copy, so c can be changed below into the second case without touching this
    // one.
    all.push_back(c);
    c.Name = "palette with tRNS";
    // One alpha per palette entry: entry 0 becomes fully transparent and shows as white, entry 1
    // stays opaque.
    c.Parts.PaletteAlpha = {0, 255};
    c.Expected = {0xFFFFFF, 0xA0B0C0, 0xA0B0C0, 0xFFFFFF};
    all.push_back(c);
  }
  {
    PngCase c{
        "grey tRNS", Png(3, 1, PNG_COLOR_TYPE_GRAY, 8, S({0, 51, 128})), {0x000000, 0xFFFFFF, 0x808080}};
    // For grey only the first of the three numbers counts. The pixel whose sample is exactly 51
    // turns white, its neighbours stay as they are.
    c.Parts.Transparent = std::array<std::uint16_t, 3>{51, 0, 0};
    all.push_back(c);
    PngCase d{"rgb tRNS", Png(2, 1, PNG_COLOR_TYPE_RGB, 8, S({1, 2, 3, 4, 5, 6})), {0xFFFFFF, 0x040506}};
    // For RGB all three channels must match: 1, 2, 3 turns white and 4, 5, 6 stays.
    d.Parts.Transparent = std::array<std::uint16_t, 3>{1, 2, 3};
    all.push_back(d);
  }
  // Interlaced: each of the seven passes holds pixels; every pixel different.
  for (int type : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_PALETTE}) {
    // The samples start empty and are filled together with the expected colours below. The second
    // pass starts at column 4 and the third at row 4, so a picture under 5 × 5 would leave passes
    // empty.
    PngCase c{"interlaced", Png(10, 9, type, 8, {}), {}};
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 10; ++x) {
        // No channel overflows its byte: the largest values are 9 * 20 = 180, 8 * 25 = 200 and 9 +
        // 8 = 17. Red fixes the column and green the row, so a pixel put in the wrong place always
        // shows.
        const std::uint32_t rgb =
            std::uint32_t(x * 20) << 16 | std::uint32_t(y * 25) << 8 | std::uint32_t(x + y);
        c.Expected.push_back(rgb);
        if (type == PNG_COLOR_TYPE_PALETTE) {
          // The index is the palette's size before the colour is added, so this line must stay
          // ahead of the next one. The 90 pixels need 90 entries, within the 256 that 8 bits can
          // address.
          c.Parts.Samples.push_back(std::uint16_t(c.Parts.Palette.size()));
          c.Parts.Palette.push_back(rgb);
        } else {
          c.Parts.Samples.insert(
              c.Parts.Samples.end(),
              {std::uint16_t(rgb >> 16), std::uint16_t((rgb >> 8) & 0xFF), std::uint16_t(rgb & 0xFF)});
        }
      }
    c.Parts.Interlaced = true;
    all.push_back(c);
  }
  for (const PngCase& c : all) {
    SCOPED_TRACE(std::string(c.Name) + ", " + std::to_string(c.Parts.BitDepth) + " bits");
    const std::vector<std::uint8_t> file = BuildPng(c.Parts);
    EXPECT_EQ(PictureFormatOf(file.data(), file.size()), PictureFormat::Png);
    Bitmap b;
    // A failure here ends the whole test, not just this case. The message is worked out only then,
    // by decoding the file a second time.
    ASSERT_NO_THROW(b = Decode(file)) << DecodeError(file);
    EXPECT_EQ(b.Width(), c.Parts.Width);
    EXPECT_EQ(b.Height(), c.Parts.Height);
    EXPECT_EQ(ColoursOf(b), c.Expected);
    // Pixels are opaque after decoding even where the file was transparent, because the blending
    // onto white has already happened.
    for (int i = 0; i < b.Width() * b.Height(); ++i) EXPECT_EQ(b.Bits()[i] >> 24, 0xFFu);
  }
}

// A file without a resolution reads as 0. The value is not rounded to a whole number: 11811 pixels
// per metre give 299.9994 DPI, not 300.
TEST(PngReader, ReadsTheResolution) {
  PngParts p = Png(1, 1, PNG_COLOR_TYPE_GRAY, 8, S({0}));
  EXPECT_EQ(Decode(BuildPng(p)).DotsPerInch, 0);
  p.PixelsPerMetre = 11811;
  EXPECT_DOUBLE_EQ(Decode(BuildPng(p)).DotsPerInch, 11811 * 0.0254);
}

namespace {
// Written as 0xRRGGBB, the order ColoursOf returns. SetPixel takes the opposite order, with red in
// the low byte, so these constants do not suit it.
constexpr std::uint32_t R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000, Y = 0xFFFF00;

// Each pixel within tolerance of the expected colour, channel by channel.
void ExpectNear(const Bitmap& b, const std::vector<std::uint32_t>& expected, int tolerance) {
  const std::vector<std::uint32_t> got = ColoursOf(b);
  // Keeps the loop below inside both lists. It leaves only this helper; the calling test goes on.
  ASSERT_EQ(got.size(), expected.size());
  // Collects the largest difference over all pixels and channels, so a bad picture gives one
  // failure instead of hundreds.
  int worst = 0;
  for (std::size_t i = 0; i < got.size(); ++i)
    for (int s : {0, 8, 16})
      worst = std::max(worst, std::abs(int((got[i] >> s) & 0xFF) - int((expected[i] >> s) & 0xFF)));
  EXPECT_LE(worst, tolerance);
}

std::vector<std::uint32_t> Blocks(const std::vector<std::uint32_t>& colours, int blocksWide) {
  // The expected pixels come from the same layout code as the encoded ones, so both sides agree on
  // where each block lies.
  return BlockJpeg(colours, blocksWide).Pixels;
}
}  // namespace

TEST(JpegReader, DecodesBaselineAndProgressiveGreyAndColour) {
  struct Case {
    const char* Name;
    bool Grey;
    bool Progressive;
  };
  const Case cases[] = {{"baseline colour", false, false},
                        {"progressive colour", false, true},
                        {"baseline grey", true, false},
                        {"progressive grey", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The grey cases use colours whose three channels are equal, so that storing brightness alone
    // loses nothing and the same expected pixels hold.
    const std::vector<std::uint32_t> colours =
        c.Grey ? std::vector<std::uint32_t>{0x000000, 0x404040, 0xC0C0C0, 0xFFFFFF, 0x808080, 0x202020}
               : std::vector<std::uint32_t>{R, G, B, W, K, Y};
    JpegParts p = BlockJpeg(colours, 3);
    p.Grey = c.Grey;
    p.Progressive = c.Progressive;
    p.DotsPerInch = 150;
    const std::vector<std::uint8_t> file = BuildJpeg(p);
    EXPECT_EQ(PictureFormatOf(file.data(), file.size()), PictureFormat::Jpeg);
    Bitmap b;
    ASSERT_NO_THROW(b = Decode(file)) << DecodeError(file);
    // Six blocks, three to a row, make two rows; at 8 × 8 pixels each that is 24 × 16.
    EXPECT_EQ(b.Width(), 24);
    EXPECT_EQ(b.Height(), 16);
    ExpectNear(b, Blocks(colours, 3), 4);
    EXPECT_EQ(b.DotsPerInch, 150);
  }
}

// Adobe CMYK is stored inverted (255 is no ink): cyan, magenta, yellow, black and no ink at all.
TEST(JpegReader, DecodesAdobeCmyk) {
  // Each number packs cyan, magenta, yellow and black from the high byte down. 0x00FFFFFF is full
  // cyan and nothing else, hence 0x00FFFF on screen; a low byte of 0 is full black; 0x80FFFFFF is
  // about half cyan and leaves red at 0x80.
  JpegParts p = BlockJpeg({0x00FFFFFF, 0xFF00FFFF, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF, 0x80FFFFFF}, 3);
  p.Cmyk = true;
  Bitmap b;
  const std::vector<std::uint8_t> file = BuildJpeg(p);
  ASSERT_NO_THROW(b = Decode(file)) << DecodeError(file);
  ExpectNear(b, Blocks({0x00FFFF, 0xFF00FF, 0xFFFF00, 0x000000, 0xFFFFFF, 0x80FFFF}, 3), 4);
}

// The Exif orientation turns and mirrors the picture as it stands on the camera's screen. The
// file holds the blocks  R G B / W K Y  (three wide, two high).
TEST(JpegReader, AppliesTheExifOrientation) {
  // Shown lists the blocks as they must appear after turning. Orientation 6 is a quarter turn
  // clockwise: the left column R, W becomes the top row W, R. Orientations 5 to 8 swap the sides,
  // so the picture is then two blocks wide and three high.
  struct Case {
    int Orientation;
    int BlocksWide;
    std::vector<std::uint32_t> Shown;
  };
  const Case cases[] = {
      {1, 3, {R, G, B, W, K, Y}}, {2, 3, {B, G, R, Y, K, W}}, {3, 3, {Y, K, W, B, G, R}},
      {4, 3, {W, K, Y, R, G, B}}, {5, 2, {R, W, G, K, B, Y}}, {6, 2, {W, R, K, G, Y, B}},
      {7, 2, {Y, B, K, G, W, R}}, {8, 2, {B, Y, G, K, R, W}},
  };
  // Exif data may come in either byte order, and both must give the same picture.
  for (bool big : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE("orientation " + std::to_string(c.Orientation) + (big ? ", big-endian" : ""));
      JpegParts p = BlockJpeg({R, G, B, W, K, Y}, 3);
      p.Orientation = c.Orientation;
      p.BigEndianExif = big;
      Bitmap b;
      ASSERT_NO_THROW(b = Decode(BuildJpeg(p)));
      // Needed beside the colours, since a turned picture has as many pixels as an unturned one.
      EXPECT_EQ(b.Width(), 8 * c.BlocksWide);
      ExpectNear(b, Blocks(c.Shown, c.BlocksWide), 4);
    }
}

TEST(JpegReader, ExifOrientationOfDamagedBlocksIsOne) {
  const std::vector<std::uint8_t> good = ExifBlock(6, false);
  // Shows that the whole block is readable, so the answers of 1 below come from the damage.
  EXPECT_EQ(ExifOrientation(good.data(), good.size()), 6);
  // Cut inside the orientation entry or before: no orientation.
  for (std::size_t cut = 0; cut < good.size() - 4; ++cut)
    EXPECT_EQ(ExifOrientation(good.data(), cut), 1) << cut;
  std::vector<std::uint8_t> bad = good;
  // The offset is 36: 6 bytes of Exif mark, 8 of TIFF header, 2 for the number of entries, 12 for
  // the entry ahead, and 8 into the orientation's own entry, where its value begins.
  bad[6 + 8 + 2 + 12 + 8] = 9;  // orientation value 9 does not exist
  EXPECT_EQ(ExifOrientation(bad.data(), bad.size()), 1);
  // Starts again from the good block, so that each damage is tested alone.
  bad = good;
  // Offset 10 holds the low byte of the first directory's position, counted from the TIFF header;
  // it now points at 255 or beyond.
  bad[6 + 4] = 0xFF;  // first directory far outside the block
  EXPECT_EQ(ExifOrientation(bad.data(), bad.size()), 1);
}

namespace {
// A PNG announcing width × height in its header, with no pixels.
std::vector<std::uint8_t> PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr;
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) ihdr.push_back(std::uint8_t(v >> s));
  // Bit depth 8, colour type 2 (RGB), then compression, filter and interlacing, all 0.
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});
  PutChunk(out, "IHDR", ihdr);
  // With no pixel data at all, a complaint about the size can only come from the header.
  PutChunk(out, "IDAT", {});
  PutChunk(out, "IEND", {});
  return out;
}

// A JPEG whose frame header says width × height.
std::vector<std::uint8_t> JpegSized(std::uint16_t width, std::uint16_t height) {
  // A real 8 × 8 file whose header is then changed, so everything but the size stays valid.
  std::vector<std::uint8_t> f = BuildJpeg(BlockJpeg({R}, 1));
  // The bound keeps f[i + 8] inside the file. 0xC0 opens a baseline frame, 0xC2 a progressive one.
  for (std::size_t i = 0; i + 9 < f.size(); ++i)
    if (f[i] == 0xFF && (f[i + 1] == 0xC0 || f[i + 1] == 0xC2)) {
      // After the marker come two bytes of length and one of precision, then the height before the
      // width, high byte first. A height of 1001 is stored as 03 E9.
      f[i + 5] = std::uint8_t(height >> 8), f[i + 6] = std::uint8_t(height);
      f[i + 7] = std::uint8_t(width >> 8), f[i + 8] = std::uint8_t(width);
      break;
    }
  return f;
}

// Takes the file by value, so the caller's copy stays whole for the next case.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> f, std::size_t size) {
  f.resize(size);
  return f;
}
}  // namespace

TEST(PictureReader, RefusesDamagedCutShortAndOversizedFiles) {
  const std::vector<std::uint8_t> png =
      BuildPng(Png(10, 9, PNG_COLOR_TYPE_RGB, 8, std::vector<std::uint16_t>(270, 7)));
  const std::vector<std::uint8_t> jpeg = BuildJpeg(BlockJpeg({R, G, B, W}, 2));
  std::vector<std::uint8_t> pngBadCrc = png;
  // The checksum starts at offset 29: 8 bytes of signature, 8 of length and type, 13 of data.
  pngBadCrc[8 + 8 + 13] ^= 1;  // the IHDR's checksum
  std::vector<std::uint8_t> pngBadData = png;
  // Offset 43 skips the signature, the 25 bytes of the IHDR chunk, the IDAT's length and type and
  // the two bytes of zlib header. It hits the first deflate byte, whose bits 1 and 2 name the
  // block type. Flipping bit 2 turns type 1 into 3, which does not exist.
  pngBadData[8 + 25 + 8 + 2] ^= 0x55;  // inside the compressed pixels
  std::vector<std::uint8_t> jpegNoFrame = jpeg;
  jpegNoFrame.erase(jpegNoFrame.begin() + 2, jpegNoFrame.end() - 2);  // only start and end

  const std::string tooLarge = "Das Bild ist zu groß: höchstens 1000 × 1000 Pixel, dieses hat ";
  // The cut of 12 bytes removes exactly the IEND chunk, which has no data: length, type and
  // checksum of 4 bytes each. The 1001 cases are one pixel over the limit on a single side, so
  // neither side may be left unchecked.
  const struct {
    const char* Name;
    std::vector<std::uint8_t> File;
    std::string Message;
  } cases[] = {
      {"empty", {}, "Die Datei ist kein Bild im Format BMP, PNG oder JPEG."},
      {"text", {'G', 'I', 'F', '8', '9', 'a'}, "Die Datei ist kein Bild im Format BMP, PNG oder JPEG."},
      {"png signature only", Cut(png, 8), "Die PNG-Datei ist unvollständig."},
      {"png cut in the pixels", Cut(png, png.size() / 2), "Die PNG-Datei ist unvollständig."},
      {"png without its end", Cut(png, png.size() - 12), "Die PNG-Datei ist unvollständig."},
      {"png header checksum", pngBadCrc, "Die PNG-Datei ist beschädigt (libpng: IHDR: CRC error)."},
      {"png pixels damaged", pngBadData, "Die PNG-Datei ist beschädigt (libpng: IDAT: invalid block type)."},
      {"png 60000 × 60000", PngHeaderOnly(60000, 60000), tooLarge + "60000 × 60000 Pixel."},
      {"png 1001 × 1", PngHeaderOnly(1001, 1), tooLarge + "1001 × 1 Pixel."},
      {"png width 0", PngHeaderOnly(0, 1), "Die PNG-Datei ist beschädigt (libpng: Invalid IHDR data)."},
      {"jpeg start only", Cut(jpeg, 3), "Die JPEG-Datei ist unvollständig."},
      {"jpeg cut in the pixels", Cut(jpeg, jpeg.size() / 2 + 200), "Die JPEG-Datei ist unvollständig."},
      {"jpeg without frame", jpegNoFrame,
       "Die JPEG-Datei ist beschädigt (libjpeg: JPEG datastream contains no image)."},
      {"jpeg 60000 × 60000", JpegSized(60000, 60000), tooLarge + "60000 × 60000 Pixel."},
      {"jpeg 8 × 1001", JpegSized(8, 1001), tooLarge + "8 × 1001 Pixel."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(DecodeError(c.File), c.Message);
  }
}

// The format comes from the first bytes: the same picture in each format under a misleading name.
TEST(PictureReader, ChoosesTheFormatByTheFirstBytes) {
  // The process number in the name keeps test runs at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("picturefile-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Bitmap known(2, 1);
  // SetPixel takes blue, green, red from the high byte down, so 0x332211 is the pixel the PNG
  // below stores as 0x11, 0x22, 0x33.
  known.SetPixel(0, 0, 0x332211);
  known.SetPixel(1, 0, 0x665544);
  PngParts p = Png(2, 1, PNG_COLOR_TYPE_RGB, 8, S({0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
  const std::vector<std::uint8_t> bmp = EncodeBmp(known), png = BuildPng(p);
  const std::pair<std::string, std::vector<std::uint8_t>> files[] = {
      {"bild.png", bmp}, {"bild.jpg", png}, {"bild.bmp", png}};
  for (const auto& [name, bytes] : files) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    const Bitmap b = LoadPictureFile((dir / name).string());
    EXPECT_EQ(ColoursOf(b), ColoursOf(known)) << name;
  }
  fs::remove_all(dir);
}

namespace {
class DrawingFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place with a unique ending, so it needs a writable string,
    // which afterwards holds the folder's real name.
    std::string pattern = (fs::temp_directory_path() / "drawingfiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override { fs::remove_all(Dir); }
  // 301 × 150 pixels of a pattern at 300 DPI.
  static Bitmap Drawing() {
    Bitmap b(301, 150);
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        b.SetPixel(x, y, TColor((x * 7) & 0xFF) | TColor(y << 8) | TColor((x ^ y) & 0xFF) << 16);
    b.DotsPerInch = 300;
    return b;
  }
  fs::path Dir;
};
}  // namespace

TEST_F(DrawingFiles, PngAt300DpiReadsBackWithItsResolution) {
  const fs::path path = Dir / "zeichnung.png";
  SaveDrawing(Drawing(), path.string(), DrawingFormat::Png);
  const std::string bytes = ReadAll(path);
  // The signature and the IHDR chunk take 8 + 25 = 33 bytes, so the fixed offsets read below
  // exist.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes[24], 8);                              // bit depth
  EXPECT_EQ(bytes[25], 2);                              // RGB
  EXPECT_LT(bytes.size(), std::size_t(301 * 150 * 3));  // compressed
  // pHYs: 300 DPI are 11811 pixels per metre, both ways, unit metre.
  const std::size_t phys = bytes.find("pHYs");
  ASSERT_NE(phys, std::string::npos);
  // The length 9 is given because the value contains zero bytes, at which a plain literal would
  // end. 0x2E23 is 11811.
  EXPECT_EQ(bytes.substr(phys + 4, 9), std::string("\0\0\x2e\x23\0\0\x2e\x23\x01", 9));
  const Bitmap back = LoadPictureFile(path.string());
  EXPECT_EQ(ColoursOf(back), ColoursOf(Drawing()));
  // Whole pixels per metre cannot express 300 DPI exactly: 11811 reads back as 299.9994, within
  // the margin.
  EXPECT_NEAR(back.DotsPerInch, 300, 0.001);
}

TEST_F(DrawingFiles, PdfAt300DpiIsOnePageOfTheDrawingsSize) {
  const fs::path path = Dir / "zeichnung.pdf";
  SaveDrawing(Drawing(), path.string(), DrawingFormat::Pdf);
  const std::string pdf = ReadAll(path);
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  // 301 × 150 pixels at 300 DPI are 72.24 × 36 points.
  const auto box = pdf_inspect::MediaBox(pdf);
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->first, 72.24, 0.001);
  EXPECT_NEAR(box->second, 36, 0.001);
  EXPECT_EQ(pdf_inspect::PageCount(pdf), 1);
  const std::string image = pdf_inspect::ImageDictionary(pdf);
  // The image keeps its own 301 × 150 pixels; the size on paper comes from the page's drawing
  // alone.
  EXPECT_NE(image.find("/Width 301"), std::string::npos) << image;
  EXPECT_NE(image.find("/Height 150"), std::string::npos) << image;
  EXPECT_NE(image.find("/FlateDecode"), std::string::npos) << image;
  EXPECT_EQ(pdf.find("/Interpolate true"), std::string::npos);
  // The page's drawing puts the image on the whole page: 100 %, no margins.
  const std::size_t start = pdf.find("stream\n") + 7;
  std::string contents(4096, '\0');
  // Goes in as the room available and comes back as the bytes written. A drawing that needs more
  // than 4096 bytes makes uncompress fail, and the test stops there.
  uLongf length = contents.size();
  ASSERT_EQ(
      uncompress(reinterpret_cast<Bytef*>(contents.data()), &length,
                 reinterpret_cast<const Bytef*>(pdf.data() + start), uLong(pdf.find("endstream") - start)),
      Z_OK);
  contents.resize(length);
  // The matrix stretches the unit square to 72.24 points across and, from 36 down to 0, over the
  // full height, which is the page box checked above.
  EXPECT_NE(contents.find("72.24 0 0 -36 0 36 cm"), std::string::npos) << contents;
}

// On a sheet the page is the sheet's size; the drawing stays at 100 % in its upper left corner.
TEST_F(DrawingFiles, PdfPageOfAGivenSheetSize) {
  const fs::path path = Dir / "blatt.pdf";
  SaveDrawing(Drawing(), path.string(), DrawingFormat::Pdf, PdfPageCm{2.55, 1.27});
  const std::string pdf = ReadAll(path);
  const auto box = pdf_inspect::MediaBox(pdf);
  ASSERT_TRUE(box);
  // 2.55 cm are about 72.28 points, slightly wider than the drawing's 72.24, so a page that merely
  // took the drawing's size would fail here.
  EXPECT_NEAR(box->first, 2.55 / 2.54 * 72, 0.001);
  EXPECT_NEAR(box->second, 36, 0.001);
  EXPECT_NE(pdf_inspect::ImageDictionary(pdf).find("/Width 301"), std::string::npos);
}

TEST_F(DrawingFiles, FormatByName) {
  // The case of the ending does not matter, and a dot in a folder's name does not count as an
  // ending.
  const std::pair<const char*, std::optional<DrawingFormat>> cases[] = {
      {"a.bmp", DrawingFormat::Bmp}, {"a.PNG", DrawingFormat::Png}, {"dir/a.Pdf", DrawingFormat::Pdf},
      {"a.SVG", DrawingFormat::Svg}, {"a.jpg", std::nullopt},       {"a", std::nullopt},
      {"a.pdf/b", std::nullopt},     {"a.svg/b", std::nullopt},     {"a.", std::nullopt},
  };
  for (const auto& [name, format] : cases) {
    EXPECT_EQ(DrawingFormatOfName(name), format) << name;
    // A name without a known ending is still saved, as BMP.
    EXPECT_EQ(SaveFormatOfName(name), format.value_or(DrawingFormat::Bmp)) << name;
  }
}

// A failed save of any format leaves the old file and says why.
TEST_F(DrawingFiles, FailedSaveLeavesTheOldFileAndSaysWhy) {
  // A file, a folder and a file inside that folder: each target below collides with one of them or
  // names a folder that does not exist.
  std::ofstream(Dir / "datei") << "old contents";
  fs::create_directory(Dir / "ordner");
  std::ofstream(Dir / "ordner" / "bild") << "old contents";
  const std::pair<fs::path, std::string> cases[] = {
      {Dir / "datei" / "bild", "ein Teil des Pfades ist kein Ordner"},
      {Dir / "fehlt" / "bild", "den Ordner gibt es nicht"},
      {Dir / "ordner", "unter diesem Namen gibt es einen Ordner"},
  };
  for (DrawingFormat format : {DrawingFormat::Bmp, DrawingFormat::Png, DrawingFormat::Pdf})
    for (const auto& [target, reason] : cases) {
      SCOPED_TRACE(target.string() + " as " + std::to_string(int(format)));
      try {
        SaveDrawing(Drawing(), target.string(), format);
        // Reached only if the save went through without an exception.
        ADD_FAILURE() << "no error";
      } catch (const PictureError& e) {
        EXPECT_EQ(e.what(),
                  "Die Datei „" + target.string() + "“ kann nicht geschrieben werden: " + reason + ".");
      }
      EXPECT_EQ(ReadAll(Dir / "datei"), "old contents");
      EXPECT_EQ(ReadAll(Dir / "ordner" / "bild"), "old contents");
      // The folder must hold exactly what was put there, so a failed save may not leave a
      // half-written or temporary file behind either.
      std::set<std::string> names;
      for (const auto& e : fs::directory_iterator(Dir)) names.insert(e.path().filename());
      EXPECT_EQ(names, (std::set<std::string>{"datei", "ordner"}));
    }
}
