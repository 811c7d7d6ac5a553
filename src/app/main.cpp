#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/Guard.h"
#include "platform/TextConv.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("VarIra");
  SetDecimalSeparator(LocaleDecimalSeparator());
  CreateForms();
  VarIra->show();
  // "VarIra SZENE.json" opens the scene as "Öffnen ..." would.
  if (const QStringList args = QApplication::arguments(); args.size() > 1) {
    const std::string path = args[1].toStdString();
    Guarded(EventKind::Command, [&] { VarIra->OpenSceneFile(path); });
  }
  const int code = QApplication::exec();
  DestroyForms();
  return code;
}
