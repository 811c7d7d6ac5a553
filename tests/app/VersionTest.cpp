// VarIra --version: the program's name and version on standard output, answered before the
// toolkit starts, so it needs no display.
#include "support/ReadAll.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

TEST(ProgramVersion, IsAnsweredWithoutADisplay) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("varira-version-" + std::to_string(::getpid()));
  // The X11 platform with no display to reach: the toolkit, once started, gives up at once.
  for (const char* args : {"--version", "scene.json --version"}) {
    SCOPED_TRACE(args);
    const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb ") +
                            VARIRA_APP_EXE + " " + args + " > " + out.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    const std::string text = ReadAll(out);
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    EXPECT_EQ(text, "VarIra " VARIRA_VERSION "\n");
  }
  std::filesystem::remove(out);
}
