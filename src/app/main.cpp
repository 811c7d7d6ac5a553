#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/TextConv.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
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
