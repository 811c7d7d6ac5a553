/*
 * Tests the bitmap decoder, the encoder and the file functions built on them. Decoding tests
 * describe a file in a BmpParts, turn it into bytes with BuildBmp and compare the decoded pixels,
 * or the text of the PictureError, with values fixed in advance. Encoding tests read header fields
 * straight from the bytes and then decode them again. The file tests work in a temporary folder of
 * their own and also compare its list of names, so that a file left behind by a save is noticed.
 */
#include "formats/BmpFile.h"

#include "platform/Errors.h"
#include "support/BmpFixtures.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <tuple>

#include <unistd.h>

using namespace bmpfix;
namespace fs = std::filesystem;

namespace {

// Copies the pixels row by row from the top. The sides are widened before they are multiplied, so
// the product is not formed in int.
std::vector<std::uint32_t> PixelsOf(const Bitmap& b) {
  return {b.Bits(), b.Bits() + std::size_t(b.Width()) * std::size_t(b.Height())};
}

Bitmap Decode(const std::vector<std::uint8_t>& bytes) { return DecodeBmp(bytes.data(), bytes.size()); }

// The message of the PictureError that decoding raises; empty when it raises none.
std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
  // Other exception types pass through and fail the test, so damaged bytes must be reported as a
  // PictureError.
  try {
    Decode(bytes);
  } catch (const PictureError& e) {
    return e.what();
  }
  return "";
}

// Least significant byte first. The top byte is widened before the shift because it would
// otherwise be promoted to int, where 0x80 << 24 does not fit.
std::uint32_t U32At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16At(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::uint16_t(b[at] | b[at + 1] << 8);
}
// Overwrites four bytes in place, lowest first: 0x1234 becomes 34 12 00 00. The vector must
// already reach at + 4.
void SetU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(std::uint8_t(v));
  return out;
}

}  // namespace

TEST(BmpDecode, KnownPictureInEveryFormat) {
  for (const auto& [name, format] : KnownFormats()) {
    SCOPED_TRACE(name);
    const Bitmap b = Decode(KnownBmp(format));
    // The size must be right before the pixels are compared, since PixelsOf takes as many values
    // as the bitmap itself claims.
    ASSERT_EQ(b.Width(), KnownWidth);
    ASSERT_EQ(b.Height(), KnownHeight);
    EXPECT_EQ(PixelsOf(b), KnownPixels(format));
  }
}

// RLE streams written by hand: pixels that the stream skips take palette colour 0.
TEST(BmpDecode, RleStreams) {
  struct Case {
    const char* name;
    int bitCount;
    int width;
    int height;
    std::vector<std::uint8_t> stream;     // rows from the bottom
    std::vector<std::uint32_t> expected;  // palette indices, rows from the top
  };
  // In the first case 02 03 gives two pixels of index 3, and 00 03 copies the indices 1, 2, 0
  // followed by a padding byte. 00 00 ends the bottom row, 05 01 fills the row above with index 1,
  // and 00 01 ends the bitmap. The expected list starts with the top row, so the row written last
  // comes first. In the second case 00 02 02 01 moves from x = 1 in the bottom row two to the
  // right and one up, which puts index 3 in the last column of the middle row.
  const Case cases[] = {
      {"RLE8 run, absolute mode padded to a word, end of line",
       8,
       5,
       2,
       Bytes({0x02, 0x03, 0x00, 0x03, 0x01, 0x02, 0x00, 0x00, /* EOL */ 0x00, 0x00, 0x05, 0x01, 0x00, 0x01}),
       {1, 1, 1, 1, 1, 3, 3, 1, 2, 0}},
      {"RLE8 delta skips pixels",
       8,
       4,
       3,
       Bytes({0x01, 0x02, 0x00, 0x02, 0x02, 0x01, 0x01, 0x03, 0x00, 0x01}),
       {0, 0, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0}},
      {"RLE8 early end of line",
       8,
       3,
       2,
       Bytes({0x01, 0x01, 0x00, 0x00, 0x02, 0x02, 0x00, 0x01}),
       {2, 2, 0, 1, 0, 0}},
      {"RLE8 early end of bitmap", 8, 2, 3, Bytes({0x02, 0x03, 0x00, 0x01}), {0, 0, 0, 0, 3, 3}},
      {"RLE8 end of line after the last row, bytes after the end",
       8,
       1,
       1,
       Bytes({0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0xFF}),
       {2}},
      {"RLE8 delta to the end of the last row",
       8,
       2,
       1,
       Bytes({0x01, 0x01, 0x00, 0x02, 0x01, 0x00, 0x00, 0x01}),
       {1, 0}},
      {"RLE4 run of alternating colours", 4, 5, 1, Bytes({0x05, 0x12, 0x00, 0x01}), {1, 2, 1, 2, 1}},
      {"RLE4 absolute mode, odd and even byte counts",
       4,
       5,
       2,
       Bytes(
           {0x00, 0x05, 0x12, 0x31, 0x20, 0x00, 0x00, 0x00, 0x00, 0x03, 0x32, 0x10, 0x02, 0x33, 0x00, 0x01}),
       {3, 2, 1, 3, 3, 1, 2, 3, 1, 2}},
      {"RLE4 delta, then a run",
       4,
       4,
       2,
       Bytes({0x00, 0x02, 0x01, 0x01, 0x03, 0x21, 0x00, 0x01}),
       {0, 2, 1, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpParts p;
    p.Width = c.width;
    p.Height = c.height;
    p.BitCount = std::uint16_t(c.bitCount);
    p.Compression = c.bitCount == 8 ? BiRle8 : BiRle4;
    // The count must match the four entries written. A 0 stands for the full table of the bit
    // depth, which the palette here does not hold.
    p.ColorsUsed = 4;
    for (std::uint32_t i = 0; i < 4; ++i) p.Palette.push_back(KnownColor(i + 8));
    p.Pixels = c.stream;
    std::vector<std::uint32_t> expected;
    // Decoded pixels are opaque: the palette colour fills the low 24 bits and the top byte is
    // 0xFF.
    for (std::uint32_t i : c.expected) expected.push_back(0xFF000000u | KnownColor(i + 8));
    const Bitmap b = Decode(BuildBmp(p));
    ASSERT_EQ(b.Width(), c.width);
    ASSERT_EQ(b.Height(), c.height);
    EXPECT_EQ(PixelsOf(b), expected);
  }
}

// Channel values of any width scale to 8 bits with rounding: v · 255 / max.
TEST(BmpDecode, ChannelScaling) {
  struct Case {
    int bitCount;
    std::vector<std::uint32_t> masks;  // none: 5-5-5 without bit fields
    std::uint32_t pixel;
    std::uint32_t expected;
  };
  // The pixel 0x8410 splits into 16, 32 and 16. 16·255/31 is 131.6 and 32·255/63 is 129.5, so
  // cutting off instead of rounding would give 131 and 129. In the last case red is 0x8000 of
  // 0xFFFF, which comes to 127.502 and so to 0x80, and a mask of 0 must give 0 without a division
  // by its maximum.
  const Case cases[] = {
      {16, {0xF800, 0x07E0, 0x001F}, 0x8410, 0xFF848284},                  // 16/31 → 132, 32/63 → 130
      {16, {}, 0x8000 | 16 << 10 | 1 << 5 | 31, 0xFF8408FF},               // top bit ignored, 1/31 → 8
      {16, {0x0F00, 0x00F0, 0x000F}, 0x0F81, 0xFFFF8811},                  // 4 bits: 8 → 136, 1 → 17
      {32, {0x3FF00000, 0x000FFC00, 0x000003FF}, 0x200FFC01, 0xFF80FF00},  // 512/1023 → 128
      {32, {0x4, 0x2, 0x1}, 0x5, 0xFFFF00FF},                              // one bit each
      {32, {0xFFFF0000, 0x0000FF00, 0}, 0x80007F00, 0xFF807F00},           // 16 bits; no blue at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixel);
    BmpParts p;
    p.BitCount = std::uint16_t(c.bitCount);
    // Without masks the file says BiRgb, and a 16-bit pixel then has the fixed 5-5-5 layout.
    p.Compression = c.masks.empty() ? BiRgb : BiBitfields;
    p.Masks = c.masks;
    p.Pixels = PackRows(c.bitCount, 1, {c.pixel}, false);
    EXPECT_EQ(PixelsOf(Decode(BuildBmp(p))), std::vector<std::uint32_t>{c.expected});
  }
}

TEST(BmpDecode, ResolutionFromPixelsPerMeter) {
  // A metre has 1/0.0254 inches, so 2835 pixels per metre are 72.009 dpi, not exactly 72. Zero and
  // negative values both mean that no resolution is known and give 0.
  const std::pair<std::int32_t, double> cases[] = {
      {2835, 2835 * 0.0254}, {11811, 11811 * 0.0254}, {0, 0}, {-100, 0}};
  for (const auto& [ppm, dpi] : cases) {
    BmpParts p;
    p.PelsPerMeter = ppm;
    p.Pixels = PackRows(24, 1, {0x123456}, false);
    EXPECT_DOUBLE_EQ(Decode(BuildBmp(p)).DotsPerInch, dpi) << ppm;
  }
}

TEST(BmpDecode, DamagedFilesRaisePictureError) {
  // A good 2 × 2 file at 24 bits and at 8 bits, and RLE8 files around a stream.
  auto rgb = [](auto change) {
    BmpParts p;
    p.Width = 2;
    p.Height = 2;
    p.Pixels = PackRows(24, 2, {1, 2, 3, 4}, false);
    change(p);
    return BuildBmp(p);
  };
  // The palette has two entries, so 0 and 1 are the valid indices. As above, the change is applied
  // last and can contradict the data already there.
  auto indexed = [](auto change) {
    BmpParts p;
    p.Width = 2;
    p.Height = 2;
    p.BitCount = 8;
    p.Palette = {0x000000, 0xFFFFFF};
    p.ColorsUsed = 2;
    p.Pixels = PackRows(8, 2, {0, 1, 1, 0}, false);
    change(p);
    return BuildBmp(p);
  };
  // Size and stream are independent, so a stream can run past the picture or stop short of it.
  auto rle = [](int width, int height, std::vector<std::uint8_t> stream) {
    BmpParts p;
    p.Width = width;
    p.Height = height;
    p.BitCount = 8;
    p.Compression = BiRle8;
    p.Palette = {0x000000, 0xFFFFFF};
    p.ColorsUsed = 2;
    p.Pixels = std::move(stream);
    return BuildBmp(p);
  };
  // Works on a copy, which leaves the shared good file as it is for the cases that follow.
  auto patched = [](std::vector<std::uint8_t> b, std::size_t at, std::uint32_t v) {
    SetU32(b, at, v);
    return b;
  };
  // resize can lengthen as well as shorten, and fills with zero bytes, so the result has exactly
  // the given size either way.
  auto cut = [](std::vector<std::uint8_t> b, std::size_t size) {
    b.resize(size);
    return b;
  };
  const auto good = rgb([](BmpParts&) {});
  std::vector<std::uint8_t> endOnly(200, 0);  // end of bitmap right away: all colour 0
  endOnly[1] = 1;
  const std::vector<std::uint8_t> png = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0,
                                         0,    0x0D, 'I', 'H', 'D',  'R',  0,    0,    0, 1};
  // The expected text tells which check has to answer. Missing or foreign magic bytes give
  // notBitmap, and missing data gives incomplete. Fields or streams that contradict each other
  // give damaged, and a well-formed variant that the decoder does not handle gives unsupported.
  const std::string notBitmap = "Die Datei ist keine Bitmap-Datei.";
  const std::string incomplete = "Die Bitmap-Datei ist unvollständig.";
  const std::string damaged = "Die Bitmap-Datei ist beschädigt.";
  const std::string unsupported = "Dieses Bitmap-Format wird nicht unterstützt.";
  const std::string badIndex =
      "Die Bitmap-Datei ist beschädigt: ein Farbindex liegt außerhalb der Farbtabelle.";

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  // Offset 10 holds the start of the pixels: 20 lies inside the 14 + 40 header bytes, and 58 lies
  // inside the 8-byte palette that follows them. The oversized pictures must be refused for their
  // size and not for their missing data, so the limit is tested before the length. An RLE stream
  // that ends at once is fine for a small picture, as RleStreams shows, but is refused at 2000 ×
  // 2000 in 200 bytes.
  const Case cases[] = {
      {"empty", {}, notBitmap},
      {"PNG signature", png, notBitmap},
      {"only the magic", {'B', 'M'}, incomplete},
      {"header cut short", cut(good, 30), incomplete},
      {"pixels cut short by one byte", cut(good, good.size() - 1), incomplete},
      {"pixel offset past the end", patched(good, 10, std::uint32_t(good.size() + 1)), incomplete},
      {"pixel offset inside the header", patched(good, 10, 20), damaged},
      {"pixel offset inside the palette", indexed([](BmpParts& p) { p.OffBits = 14 + 40 + 4; }), damaged},
      {"palette cut short", indexed([](BmpParts& p) { p.ColorsUsed = 0; }), incomplete},
      {"bit-field masks cut short",
       cut(rgb([](BmpParts& p) {
             // The three masks take 12 bytes after the header; the cut keeps 8 of them, so the
             // last mask is missing.
             p.BitCount = 32;
             p.Compression = BiBitfields;
             p.Masks = {0xFF0000, 0xFF00, 0xFF};
           }),
           14 + 40 + 8),
       incomplete},
      {"width 0", rgb([](BmpParts& p) { p.Width = 0; }), damaged},
      {"negative width", rgb([](BmpParts& p) { p.Width = -2; }), damaged},
      {"height 0", rgb([](BmpParts& p) { p.Height = 0; }), damaged},
      {"smallest height", rgb([](BmpParts& p) { p.Height = INT32_MIN; }), damaged},
      {"two planes", rgb([](BmpParts& p) { p.Planes = 2; }), damaged},
      {"too many pixels in 100 bytes", cut(rgb([](BmpParts& p) { p.Width = p.Height = 20000; }), 100),
       "Das Bild ist zu groß (20000 × 20000 Pixel)."},
      {"side too long", rgb([](BmpParts& p) { p.Width = 40000; }), "Das Bild ist zu groß (40000 × 2 Pixel)."},
      {"more rows than the file holds", rgb([](BmpParts& p) { p.Height = 1000; }), incomplete},
      {"RLE 30000 × 30000 in 200 bytes", cut(rle(30000, 30000, endOnly), 200),
       "Das Bild ist zu groß (30000 × 30000 Pixel)."},
      {"RLE 2000 × 2000 in 200 bytes", cut(rle(2000, 2000, endOnly), 200), damaged},
      {"RLE run past the row", rle(2, 1, Bytes({0x03, 0x01, 0x00, 0x01})), damaged},
      {"RLE absolute mode past the row", rle(2, 1, Bytes({0x00, 0x03, 0x01, 0x01, 0x01, 0x00, 0x00, 0x01})),
       damaged},
      {"RLE past the last row", rle(1, 1, Bytes({0x01, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01})), damaged},
      {"RLE end of line past the last row",
       rle(1, 1, Bytes({0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01})), damaged},
      {"RLE delta past the row", rle(2, 2, Bytes({0x00, 0x02, 0x03, 0x00, 0x00, 0x01})), damaged},
      {"RLE delta past the last row", rle(2, 2, Bytes({0x00, 0x02, 0x00, 0x03, 0x00, 0x01})), damaged},
      {"RLE delta past the end of the last row", rle(2, 2, Bytes({0x00, 0x02, 0x01, 0x02, 0x00, 0x01})),
       damaged},
      {"RLE without end of bitmap", rle(2, 1, Bytes({0x02, 0x01})), damaged},
      {"RLE absolute mode cut short", rle(4, 1, Bytes({0x00, 0x04, 0x01, 0x01})), damaged},
      {"RLE delta cut short", rle(4, 1, Bytes({0x00, 0x02, 0x01})), damaged},
      {"RLE top-down", patched(rle(1, 1, Bytes({0x01, 0x01, 0x00, 0x01})), 22, std::uint32_t(-1)), damaged},
      {"RLE colour index outside the palette", rle(1, 1, Bytes({0x01, 0x05, 0x00, 0x01})), badIndex},
      {"colour index outside the palette", indexed([](BmpParts& p) {
         // Index 5 is past the two palette entries. The same index inside an RLE run must give the
         // same message.
         p.Pixels = PackRows(8, 2, {0, 1, 5, 0}, false);
       }),
       badIndex},
      {"RLE8 at 24 bits", rgb([](BmpParts& p) { p.Compression = BiRle8; }), damaged},
      {"RLE4 at 8 bits", indexed([](BmpParts& p) { p.Compression = BiRle4; }), damaged},
      {"bit fields at 8 bits", indexed([](BmpParts& p) {
         // The masks themselves are sound, 3 + 3 + 2 bits. What is refused is bit fields at a
         // depth that uses a palette.
         p.Compression = BiBitfields;
         p.Masks = {0xE0, 0x1C, 0x03};
       }),
       damaged},
      {"JPEG inside", rgb([](BmpParts& p) { p.Compression = 4; }), unsupported},
      {"2 bits per pixel", indexed([](BmpParts& p) { p.BitCount = 2; }), unsupported},
      {"unknown header size", rgb([](BmpParts& p) { p.HeaderSize = 64; }), unsupported},
      {"core header at 16 bits", rgb([](BmpParts& p) {
         // 16 bits are accepted with the longer header, as ChannelScaling shows, so it is the
         // combination that is refused.
         p.HeaderSize = CoreHeader;
         p.BitCount = 16;
       }),
       unsupported},
      {"mask with a gap", rgb([](BmpParts& p) {
         // 0xF0F0 consists of two separate groups of bits, so one shift and one maximum cannot
         // describe the channel.
         p.BitCount = 16;
         p.Compression = BiBitfields;
         p.Masks = {0xF0F0, 0x0F00, 0x000F};
       }),
       unsupported},
      {"mask wider than the pixel", rgb([](BmpParts& p) {
         // 0x1F0000 starts at bit 16, which a 16-bit pixel does not have. This is a contradiction
         // in the file, hence damaged and not unsupported.
         p.BitCount = 16;
         p.Compression = BiBitfields;
         p.Masks = {0x1F0000, 0x07E0, 0x001F};
       }),
       damaged},
  };
  for (const Case& c : cases) {
    // Bytes that decode without an error give an empty text here, which differs from the expected
    // message and fails the case.
    EXPECT_EQ(DecodeError(c.bytes), c.message) << c.name;
  }
}

TEST(BmpEncode, RoundTripWithHeaderFields) {
  Bitmap b(3, 2);
  const std::uint32_t pixels[] = {0xFF123456, 0xFF000000, 0xFFFFFFFF, 0xFFA1B2C3, 0xFF0000FF, 0xFFFF0000};
  std::copy(std::begin(pixels), std::end(pixels), b.Bits());
  // 72/0.0254 is 2834.6, stored as 2835. Reading it back gives 72.009, which is why the last check
  // of this test does not expect 72.
  b.DotsPerInch = 72;

  const std::vector<std::uint8_t> bytes = EncodeBmp(b);
  // 14 + 40 header bytes, then two rows of 3·3 = 9 bytes, filled up to 12.
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // Offsets count from the start of the file. The file header takes 14 bytes, so the size of the
  // second header is at 14, width and height at 18 and 22, planes and bit depth at 26 and 28.
  // Compression is at 30, the number of pixel bytes at 34, and the two resolutions at 38 and 42.
  EXPECT_EQ(U32At(bytes, 2), bytes.size());
  EXPECT_EQ(U32At(bytes, 10), 54u);
  EXPECT_EQ(U32At(bytes, 14), 40u);
  EXPECT_EQ(U32At(bytes, 18), 3u);
  EXPECT_EQ(U32At(bytes, 22), 2u);  // positive: bottom-up
  EXPECT_EQ(U16At(bytes, 26), 1u);
  EXPECT_EQ(U16At(bytes, 28), 24u);
  EXPECT_EQ(U32At(bytes, 30), 0u);
  EXPECT_EQ(U32At(bytes, 34), 24u);
  EXPECT_EQ(U32At(bytes, 38), 2835u);
  EXPECT_EQ(U32At(bytes, 42), 2835u);
  // The first pixel stored is the bottom left one, blue first.
  EXPECT_EQ(bytes[54], 0xC3);
  EXPECT_EQ(bytes[55], 0xB2);
  EXPECT_EQ(bytes[56], 0xA1);

  const Bitmap back = Decode(bytes);
  ASSERT_EQ(back.Width(), 3);
  ASSERT_EQ(back.Height(), 2);
  EXPECT_EQ(PixelsOf(back), PixelsOf(b));
  EXPECT_DOUBLE_EQ(back.DotsPerInch, 2835 * 0.0254);
}

TEST(BmpEncode, RowsPaddedToFourBytes) {
  // Rows of 3, 6, 9 and 15 bytes need 1, 2, 3 and 1 bytes of padding.
  const std::pair<int, std::size_t> cases[] = {{1, 4}, {2, 8}, {3, 12}, {5, 16}};
  for (const auto& [width, stride] : cases) {
    SCOPED_TRACE(width);
    Bitmap b(width, 2);
    // The largest i is 9, and 9·0x030507 + 1 = 0x1B2D40 stays below the top byte, so the colours
    // differ and remain opaque.
    for (int i = 0; i < width * 2; ++i) b.Bits()[i] = 0xFF000000u | std::uint32_t(i * 0x030507 + 1);
    const std::vector<std::uint8_t> bytes = EncodeBmp(b);
    ASSERT_EQ(bytes.size(), 54 + 2 * stride);
    EXPECT_EQ(U32At(bytes, 34), 2 * stride);
    for (int row = 0; row < 2; ++row)
      for (std::size_t i = std::size_t(width) * 3; i < stride; ++i)
        EXPECT_EQ(bytes[54 + row * stride + i], 0) << "padding";
    EXPECT_EQ(PixelsOf(Decode(bytes)), PixelsOf(b));
  }
}

TEST(BmpEncode, ResolutionInPixelsPerMeter) {
  // 300/0.0254 is 11811.02, stored as 11811. Zero, negative values and NaN are stored as 0, and
  // 1e12 stops at INT32_MAX because the field is a signed 32-bit number.
  const std::pair<double, std::uint32_t> cases[] = {
      {72, 2835},       {300, 11811}, {0, 0}, {-3, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
      {1e12, INT32_MAX}};
  for (const auto& [dpi, ppm] : cases) {
    Bitmap b(1, 1);
    b.DotsPerInch = dpi;
    const std::vector<std::uint8_t> bytes = EncodeBmp(b);
    EXPECT_EQ(U32At(bytes, 38), ppm) << dpi;
    EXPECT_EQ(U32At(bytes, 42), ppm) << dpi;
  }
}

TEST(BmpEncode, EmptyBitmapRaises) {
  // One side of 0 is enough to make a bitmap empty, so both sides are tried separately.
  for (const Bitmap& b : {Bitmap(), Bitmap(0, 5), Bitmap(5, 0)}) {
    try {
      EncodeBmp(b);
      // Reached when EncodeBmp returns normally; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error for " << b.Width() << " × " << b.Height();
    } catch (const PictureError& e) {
      EXPECT_STREQ(e.what(), "Ein leeres Bild kann nicht gespeichert werden.");
    }
  }
}

namespace {

// Gives a test its own folder and removes it afterwards with everything in it. Tests may therefore
// compare the complete list of names, which would not work in a shared folder.
class BmpFiles : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in the string itself and creates the folder, so the string
    // must be writable and Dir can be set only after the call.
    std::string pattern = (fs::temp_directory_path() / "bmpfiletest-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  void TearDown() override {
    // Clean-up errors are dropped, so they neither throw out of TearDown nor hide the result of
    // the test.
    std::error_code ignored;
    // Entries cannot be removed from a folder without write permission, so the owner's rights come
    // back before remove_all.
    fs::permissions(Dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(Dir, ignored);
  }
  // Bare file names without the folder. Subfolders are listed but not entered.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir)) names.insert(entry.path().filename());
    return names;
  }
  // Binary mode keeps line ends as they are, which the PNG signature in LoadErrors depends on.
  static void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static Bitmap Sample() {
    Bitmap b(3, 2);
    for (int i = 0; i < 6; ++i) b.Bits()[i] = 0xFF000000u | std::uint32_t(0x112233 * (i + 1));
    // The resolution is a whole number of pixels per metre, so it survives saving and loading; a
    // plain 72 would come back as 72.009.
    b.DotsPerInch = 2835 * 0.0254;
    return b;
  }
  // An empty text means that the save succeeded, so comparing with a message also catches a save
  // that should have failed.
  static std::string SaveError(const Bitmap& b, const fs::path& path) {
    try {
      SaveBmpFile(b, path.string());
    } catch (const PictureError& e) {
      return e.what();
    }
    return "";
  }
  fs::path Dir;
};

}  // namespace

TEST_F(BmpFiles, SaveThenLoad) {
  const fs::path path = Dir / "bild.bmp";
  SaveBmpFile(Sample(), path.string());
  const Bitmap back = LoadBmpFile(path.string());
  EXPECT_EQ(PixelsOf(back), PixelsOf(Sample()));
  EXPECT_DOUBLE_EQ(back.DotsPerInch, Sample().DotsPerInch);
  // The target must be the sole entry: a temporary file used while saving would show up here.
  EXPECT_EQ(Names(), std::set<std::string>{"bild.bmp"});
}

TEST_F(BmpFiles, SaveReplacesAnExistingFileAndKeepsItsPermissions) {
  const fs::path path = Dir / "bild.bmp";
  WriteText(path, "old contents");
  // These rights are 0640. With the common umask 022 a new file gets 0644, so a save that does not
  // carry the old rights over is noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveBmpFile(Sample(), path.string());
  EXPECT_EQ(PixelsOf(LoadBmpFile(path.string())), PixelsOf(Sample()));
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(), std::set<std::string>{"bild.bmp"});
}

TEST_F(BmpFiles, FailedSaveLeavesNothingBehind) {
  fs::create_directory(Dir / "ordner");
  // The first target exists but is a folder; the second lies in a folder that does not exist and
  // that saving must not create, as the list of names below confirms.
  const std::pair<fs::path, std::string> cases[] = {
      {Dir / "ordner", "unter diesem Namen gibt es einen Ordner"},
      {Dir / "fehlt" / "bild.bmp", "den Ordner gibt es nicht"}};
  for (const auto& [path, reason] : cases) {
    EXPECT_EQ(SaveError(Sample(), path),
              "Die Datei „" + path.string() + "“ kann nicht geschrieben werden: " + reason + ".");
  }
  EXPECT_TRUE(fs::is_directory(Dir / "ordner"));
  EXPECT_TRUE(fs::is_empty(Dir / "ordner"));
  EXPECT_EQ(Names(), std::set<std::string>{"ordner"});
}

// A save that fails once the drawing is encoded leaves what was there untouched. These failures
// happen for every user, root included: the target's folder is a file, or the target is a folder
// that holds a file.
TEST_F(BmpFiles, FailedSaveLeavesTheOldFileUntouched) {
  WriteText(Dir / "datei", "old contents");
  fs::create_directory(Dir / "ordner");
  WriteText(Dir / "ordner" / "bild.bmp", "old contents");
  // In order: the path to save to, the file whose contents must survive, and the reason in the
  // message. In the first row the surviving file stands where the path needs a folder.
  const std::tuple<fs::path, fs::path, std::string> cases[] = {
      {Dir / "datei" / "bild.bmp", Dir / "datei", "ein Teil des Pfades ist kein Ordner"},
      {Dir / "ordner", Dir / "ordner" / "bild.bmp", "unter diesem Namen gibt es einen Ordner"},
  };
  for (const auto& [target, old, reason] : cases) {
    EXPECT_EQ(SaveError(Sample(), target),
              "Die Datei „" + target.string() + "“ kann nicht geschrieben werden: " + reason + ".");
    EXPECT_EQ(ReadAll(old), "old contents") << target;
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"datei", "ordner"}));
  // The folder must still hold its one file, so nothing was left beside it either.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir / "ordner"), fs::directory_iterator()), 1);
}

TEST_F(BmpFiles, LoadErrors) {
  fs::create_directory(Dir / "ordner");
  // The length is given because the text contains zero bytes; without it the string would end
  // after the first 8 characters. The name ends in .bmp, so the contents must decide.
  WriteText(Dir / "bild.bmp", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  // A missing file and a folder both count as files that cannot be opened. Once the bytes are
  // read, the decoder's own message is added after the path.
  const std::pair<fs::path, std::string> cases[] = {
      {Dir / "fehlt.bmp", "Die Datei „" + (Dir / "fehlt.bmp").string() + "“ kann nicht geöffnet werden."},
      {Dir / "ordner", "Die Datei „" + (Dir / "ordner").string() + "“ kann nicht geöffnet werden."},
      {Dir / "bild.bmp", "Die Datei „" + (Dir / "bild.bmp").string() +
                             "“ kann nicht gelesen werden: Die Datei ist keine Bitmap-Datei."},
  };
  for (const auto& [path, message] : cases) {
    try {
      LoadBmpFile(path.string());
      ADD_FAILURE() << "no error for " << path;
    } catch (const PictureError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}
