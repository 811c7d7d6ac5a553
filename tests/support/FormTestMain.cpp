// Form tests run the real forms; without a display they use Qt's offscreen platform.
#include "platform/TextConv.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
  SetDecimalSeparator(',');
  return RUN_ALL_TESTS();
}
