#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/TextConv.h"

#include <QApplication>
#include <QTranslator>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  // Answered before the toolkit starts, so it needs no display.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "VarIra " VARIRA_VERSION "\n";
      return 0;
    }
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
  QApplication::setDesktopFileName("varira");  // the desktop entry: its name and icon
  SetDecimalSeparator(LocaleDecimalSeparator());
  QTranslator qtGerman;
  InstallQtTranslation(qtGerman);  // without it the standard dialogs stay English
  CreateForms();
  VarIra->show();
  VarIra->OpenFromCommandLine(QApplication::arguments());
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}
