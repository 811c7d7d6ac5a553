// Every example scene through every painter, pinned by a hash of the bytes varira-render writes
// (the BMP file and the JSON report). Renames and merges of the code must leave these unchanged.
#include "support/ReadAll.h"
#include "support/RendererFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {
struct Pinned {
  const char* Scene;    // file name in examples/
  const char* Painter;  // --painter
  std::uint64_t BmpHash;
  std::uint64_t ReportHash;
};

// FNV-1a, 64 bits: small, stable and independent of any library.
std::uint64_t Fnv1a(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string Hex(std::uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(h));
  return buf;
}

const Pinned PinnedOutputs[] = {
#include "PinnedOutputs.inc"
};

// varira-render in a folder of the test's own, as a user runs it.
class PinnedOutputTest : public RendererFixture, public ::testing::WithParamInterface<Pinned> {
protected:
  PinnedOutputTest() : RendererFixture("varira-pinned-") {}
};

TEST_P(PinnedOutputTest, BytesAreUnchanged) {
  const Pinned& p = GetParam();
  const std::string stem = std::string(p.Scene) + "-" + p.Painter;
  const fs::path out = Dir / (stem + ".bmp");
  const std::string args =
      (fs::path(VARIRA_EXAMPLES_DIR) / p.Scene).string() + " -o " + out.string() + " --painter " + p.Painter;
  const RunResult result = Run(args);
  ASSERT_EQ(result.Code, 0) << args << "\n" << result.Err;
  EXPECT_EQ(Hex(Fnv1a(ReadAll(out))), Hex(p.BmpHash)) << stem << ": the drawing changed";
  EXPECT_EQ(Hex(Fnv1a(result.Out)), Hex(p.ReportHash)) << stem << ": the report changed";
}

INSTANTIATE_TEST_SUITE_P(Examples, PinnedOutputTest, ::testing::ValuesIn(PinnedOutputs),
                         [](const ::testing::TestParamInfo<Pinned>& info) {
                           std::string name = std::string(info.param.Scene) + "_" + info.param.Painter;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
}  // namespace
