// Every example scene through every painter, pinned by a hash of the bytes varira-render writes
// (the BMP file and the JSON report). Renames and merges of the code must leave these unchanged.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Hex(std::uint64_t h) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%016llx", static_cast<unsigned long long>(h));
  return buf;
}

const Pinned PinnedOutputs[] = {
#include "PinnedOutputs.inc"
};

class PinnedOutputTest : public ::testing::TestWithParam<Pinned> {};

TEST_P(PinnedOutputTest, BytesAreUnchanged) {
  const Pinned& p = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("varira-pinned-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string stem = std::string(p.Scene) + "-" + p.Painter;
  const fs::path out = dir / (stem + ".bmp");
  const fs::path report = dir / (stem + ".json");
  const std::string cmd = std::string(VARIRA_RENDER_EXE) + " " +
                          (fs::path(VARIRA_EXAMPLES_DIR) / p.Scene).string() + " -o " + out.string() +
                          " --painter " + p.Painter + " > " + report.string();
  const int status = std::system(cmd.c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0) << cmd;
  const std::uint64_t bmp = Fnv1a(ReadAll(out));
  const std::uint64_t rep = Fnv1a(ReadAll(report));
  fs::remove(out);
  fs::remove(report);
  EXPECT_EQ(Hex(bmp), Hex(p.BmpHash)) << stem << ": the drawing changed";
  EXPECT_EQ(Hex(rep), Hex(p.ReportHash)) << stem << ": the report changed";
}

INSTANTIATE_TEST_SUITE_P(Examples, PinnedOutputTest, ::testing::ValuesIn(PinnedOutputs),
                         [](const ::testing::TestParamInfo<Pinned>& info) {
                           std::string name = std::string(info.param.Scene) + "_" + info.param.Painter;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });
}  // namespace
