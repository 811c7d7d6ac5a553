// Inputs the fuzz targets (fuzz/) once failed on, kept in fuzz/regressions/TARGET/, fed again here
// with the same checks as the fuzz target, so an ordinary test run catches a relapse.
#include "formats/JpegFile.h"
#include "formats/MeshFile.h"
#include "formats/PictureFile.h"
#include "formats/PngFile.h"
#include "platform/Errors.h"
#include "platform/Real.h"
#include "platform/TextConv.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
class SeparatorScope {
public:
  explicit SeparatorScope(char c) : Old(DecimalSeparator()) { SetDecimalSeparator(c); }
  ~SeparatorScope() { SetDecimalSeparator(Old); }

private:
  char Old;
};

fs::path RegressionFolder(const std::string& target) {
  return fs::path(__FILE__).parent_path() / ".." / ".." / "fuzz" / "regressions" / target;
}

std::vector<fs::path> RegressionFiles(const std::string& target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(RegressionFolder(target)))
    if (entry.is_regular_file()) files.push_back(entry.path());
  return files;
}

// A stored Real shows as a text that reads back as the same Real.
void ExpectShowsAndReadsBack(Real value) {
  std::string shown;
  ASSERT_NO_THROW(shown = FloatToStr(value)) << double(value);
  long double back = 0;
  ASSERT_NO_THROW(back = StrToFloat(shown)) << shown;
  Real again;
  ASSERT_NO_THROW(again = Real(back)) << shown;
  EXPECT_EQ(static_cast<long double>(again), static_cast<long double>(value)) << shown;
}
}  // namespace

// fuzz_text: the first byte chooses the separator, the rest is the typed text.
TEST(FuzzRegression, TextInputsReadShowAndReadBack) {
  const std::vector<fs::path> files = RegressionFiles("fuzz_text");
  ASSERT_FALSE(files.empty()) << RegressionFolder("fuzz_text");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::string bytes = ReadAll(file);
    ASSERT_FALSE(bytes.empty());
    const char first = bytes[0];
    SeparatorScope separator(first == ',' || first == '.' ? first : (first & 1) ? ',' : '.');
    long double value = 0;
    try {
      value = StrToFloat(bytes.substr(1));
    } catch (const ConversionError&) {
      continue;
    }
    ASSERT_TRUE(std::isfinite(value));
    Real stored;
    try {
      stored = Real(value);
    } catch (const OverflowError&) {
      continue;
    }
    ExpectShowsAndReadsBack(stored);
  }
}

// The first finding: FloatToStr tried "2E38" for 1,7E38, and reading that back as a Real overflowed.
TEST(FuzzRegression, RealsNearTheLargestShowAndReadBack) {
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  for (char separator : {',', '.'}) {
    SeparatorScope scope(separator);
    for (long double v : {1.7e38L, 1.6e38L, 9.9e37L, largest, largest * (1 - 1e-11L)}) {
      ExpectShowsAndReadsBack(Real(v));
      ExpectShowsAndReadsBack(Real(-v));
    }
  }
  SeparatorScope german(',');
  EXPECT_EQ(FloatToStr(Real(1.7e38L)), "1,7E38");
}

// fuzz_png, fuzz_jpeg: refused with PictureError, or a picture within the limits, every pixel
// opaque. The first finding: a chunk announcing 1 GB that libpng allocated and cleared to skip it.
TEST(FuzzRegression, PictureInputsAreRefusedOrWithinTheLimits) {
  const std::pair<const char*, Bitmap (*)(const std::uint8_t*, std::size_t)> targets[] = {
      {"fuzz_png", DecodePng}, {"fuzz_jpeg", DecodeJpeg}};
  std::size_t count = 0;
  for (const auto& [target, decode] : targets) {
    if (!fs::exists(RegressionFolder(target))) continue;
    for (const fs::path& file : RegressionFiles(target)) {
      SCOPED_TRACE(file.filename().string());
      ++count;
      const std::string bytes = ReadAll(file);
      Bitmap picture;
      try {
        picture = decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
      } catch (const PictureError&) {
        continue;
      }
      EXPECT_GT(picture.Width(), 0);
      EXPECT_GT(picture.Height(), 0);
      EXPECT_LE(picture.Width(), MaxPictureSide);
      EXPECT_LE(picture.Height(), MaxPictureSide);
      for (int i = 0; i < picture.Width() * picture.Height(); ++i) ASSERT_EQ(picture.Bits()[i] >> 24, 0xFFu);
    }
  }
  EXPECT_GT(count, 0u);
}

// fuzz_obj: the OBJ reader refuses the file or gives triangles of three different points, each
// inside the points.
TEST(FuzzRegression, ObjInputsGiveValidTrianglesOrARefusal) {
  const std::vector<fs::path> files = RegressionFiles("fuzz_obj");
  ASSERT_FALSE(files.empty()) << RegressionFolder("fuzz_obj");
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    try {
      const tMeshData data = ParseObj(ReadAll(file), "fuzz");
      for (const tMeshTriangle& t : data.Triangles) {
        for (const std::uint32_t p : t.P) EXPECT_LT(p, data.Points.size());
        EXPECT_TRUE(t.P[0] != t.P[1] && t.P[1] != t.P[2] && t.P[0] != t.P[2]);
      }
    } catch (const MeshFileError&) {}
  }
}
