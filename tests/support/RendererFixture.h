#pragma once
// A folder of its own per test with an 8 × 6 picture ("picture.bmp", no black pixel), and
// varira-render run as a user runs it: exit code, standard output and standard error.
#include "formats/BmpFile.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

struct RunResult {
  int Code;
  std::string Out;
  std::string Err;
};

class RendererFixture : public ::testing::Test {
protected:
  explicit RendererFixture(std::string folderPrefix) : Prefix(std::move(folderPrefix)) {}

  void SetUp() override {
    // A parameterised test's name has a '/', which must not make a folder of its own.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    Dir = std::filesystem::temp_directory_path() / (Prefix + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    Bitmap picture(8, 6);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, TColor((x * 30) | ((y * 40) << 8) | (0x80 << 16)));
    SaveBmpFile(picture, (Dir / "picture.bmp").string());
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(Dir / name) << text;
    return Dir / name;
  }

  // varira-render with these arguments, its output caught in the test's folder.
  RunResult Run(const std::string& args) {
    const std::string cmd = std::string(VARIRA_RENDER_EXE) + " " + args + " > " + (Dir / "stdout").string() +
                            " 2> " + (Dir / "stderr").string();
    const int status = std::system(cmd.c_str());
    return {WEXITSTATUS(status), ReadAll(Dir / "stdout"), ReadAll(Dir / "stderr")};
  }

  std::filesystem::path Dir;

private:
  std::string Prefix;
};
