// Form tests run the real forms; without a display they use Qt's offscreen platform, with one
// screen of a common desktop size (1920 × 1200) rather than the platform's own 800 × 600, so a
// window as wide as the preview of a small picture fits on it as it does for most users.
#include "platform/TextConv.h"

#include <QApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  QTemporaryFile screens;
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if ((platform == nullptr || std::strcmp(platform, "offscreen") == 0) && screens.open()) {
    screens.write(R"({"screens": [{"name": "Bildschirm", "x": 0, "y": 0, "width": 1920, "height": 1200,
                                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens.fileName()).toLocal8Bit().constData(), 1);
  }
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
  SetDecimalSeparator(',');
  return RUN_ALL_TESTS();
}
