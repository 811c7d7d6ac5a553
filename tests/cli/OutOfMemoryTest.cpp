// A drawing whose bitmap cannot be allocated: varira-render names its size and exits 2 without a
// file. The address space of the renderer is limited for the run (the sanitizers reserve more
// address space than any such limit allows, so their build leaves this test out).
#include "painting/Painter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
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

TEST(OutOfMemory, RendererExitsWithTheMessageAndNoFile) {
#ifdef VARIRA_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than the limit leaves";
#else
  const fs::path dir = fs::temp_directory_path() / ("varira-oom-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "out.bmp";
  const fs::path err = dir / "err.txt";
  // The cylinder example at 4000 DPI wants a bitmap of some 8000 × 8000 pixels (about 250 MB);
  // the renderer gets 200 MB of address space.
  const std::string cmd = "ulimit -v 200000; " + std::string(VARIRA_RENDER_EXE) + " " +
                          (fs::path(VARIRA_EXAMPLES_DIR) / "cylinder-mirror.json").string() + " -o " +
                          out.string() + " --dpi 4000 > /dev/null 2> " + err.string();
  const int status = std::system(("sh -c '" + cmd + "'").c_str());
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(WEXITSTATUS(status), 2) << text.str();
  EXPECT_NE(text.str().find("ist nicht genug Speicher frei."), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" MB)"), std::string::npos) << text.str();
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(dir);
#endif
}
