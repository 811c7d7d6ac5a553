// A drawing whose bitmap cannot be allocated: varira-render names its size and exits 2 without a
// file. The address space of the renderer is limited for the run (the sanitizers reserve more
// address space than any such limit allows, so their build leaves this test out).
#include "painting/Painter.h"
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
#define VARIRA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARIRA_SANITIZED 1
#endif
#endif

TEST(OutOfMemory, MessageNamesPixelsAndMegabytes) {
  EXPECT_EQ(OutOfMemoryForDrawing(20000, 10000),
            "Für die Zeichnung mit 20000 × 10000 Pixeln (763 MB) ist nicht genug Speicher frei.");
  EXPECT_EQ(OutOfMemoryForDrawing(1, 1),
            "Für die Zeichnung mit 1 × 1 Pixeln (1 MB) ist nicht genug Speicher frei.");
}

namespace {
struct LimitedRun {
  int Exit = -1;
  std::string Errors;
};

// varira-render on the cylinder example at 4000 DPI, which wants a bitmap of some 8000 × 8000
// pixels (about 250 MB), with 200 MB of address space.
[[maybe_unused]] LimitedRun RenderWithLittleMemory(const fs::path& out, const std::string& more) {
  const fs::path err = out.parent_path() / "err.txt";
  const std::string cmd = "ulimit -v 200000; " + std::string(VARIRA_RENDER_EXE) + " " +
                          (fs::path(VARIRA_EXAMPLES_DIR) / "cylinder-mirror.json").string() + " -o " +
                          out.string() + " --dpi 4000 " + more + " > /dev/null 2> " + err.string();
  const int status = std::system(("sh -c '" + cmd + "'").c_str());
  return {WEXITSTATUS(status), ReadAll(err)};
}
}  // namespace

// A PDF page, and the views of the eye, need the whole drawing at once.
TEST(OutOfMemory, RendererExitsWithTheMessageAndNoFile) {
#ifdef VARIRA_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  const fs::path dir = fs::temp_directory_path() / ("varira-oom-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const auto& [name, more] : {std::pair{"out.pdf", ""}, std::pair{"out.bmp", "--preview view.bmp"}}) {
    SCOPED_TRACE(name);
    const fs::path out = dir / name;
    const LimitedRun run = RenderWithLittleMemory(out, more);
    EXPECT_EQ(run.Exit, 2) << run.Errors;
    EXPECT_NE(run.Errors.find("ist nicht genug Speicher frei."), std::string::npos) << run.Errors;
    EXPECT_NE(run.Errors.find(" MB)"), std::string::npos) << run.Errors;
    EXPECT_FALSE(fs::exists(out));
  }
  fs::remove_all(dir);
#endif
}

// A BMP or PNG alone is painted and written in bands: the same drawing fits into the limit.
TEST(OutOfMemory, BmpAndPngLargerThanTheLimitAreWrittenInBands) {
#ifdef VARIRA_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  const fs::path dir = fs::temp_directory_path() / ("varira-bands-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  for (const char* name : {"out.bmp", "out.png"}) {
    SCOPED_TRACE(name);
    const fs::path out = dir / name;
    const LimitedRun run = RenderWithLittleMemory(out, "");
    EXPECT_EQ(run.Exit, 0) << run.Errors;
    ASSERT_TRUE(fs::exists(out));
    // More than the limit as pixels in memory (4 bytes each).
    if (std::string(name) == "out.bmp") {
      EXPECT_GT(fs::file_size(out) / 3 * 4, std::uintmax_t(200000) * 1024);
    }
  }
  fs::remove_all(dir);
#endif
}
