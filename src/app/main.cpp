#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/TextConv.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
  SetDecimalSeparator(LocaleDecimalSeparator());
  CreateForms();
  VarIra->show();
  VarIra->OpenFromCommandLine(QApplication::arguments());
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}
