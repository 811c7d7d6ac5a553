#include "app/Startup.h"

#include "app/Unit1.h"
#include "platform/QtDialogs.h"

#include <QLocale>
#include <QWidget>

QWidget* KugelOpt = nullptr;
QWidget* EbenenOpt = nullptr;
QWidget* Done = nullptr;
QWidget* Ausgabe = nullptr;
QWidget* KegelOpt = nullptr;
QWidget* ZeichnenOpt = nullptr;
QWidget* ZylOpt = nullptr;
QWidget* KameraOpt = nullptr;
QWidget* EllipsOpt = nullptr;

namespace {
// A hidden form whose own module has not been built yet.
QWidget* PendingForm(const char* name) {
  auto* form = new QWidget(nullptr, Qt::Window);
  form->setObjectName(name);
  form->hide();
  return form;
}

QWidget** const StartupForms[] = {&KugelOpt, &EbenenOpt, &Done,     &Ausgabe,  &KegelOpt,
                                  &ZeichnenOpt, &ZylOpt, &KameraOpt, &EllipsOpt};
}  // namespace

void CreateForms() {
  VarIra = new TVarIra;  // first, so it is the main window
  InstallQtDialogs(VarIra);
  KugelOpt = PendingForm("KugelOpt");
  EbenenOpt = PendingForm("EbenenOpt");
  Done = PendingForm("Done");
  Ausgabe = PendingForm("Ausgabe");
  KegelOpt = PendingForm("KegelOpt");
  ZeichnenOpt = PendingForm("ZeichnenOpt");
  ZylOpt = PendingForm("ZylOpt");
  KameraOpt = PendingForm("KameraOpt");
  EllipsOpt = PendingForm("EllipsOpt");
}

void DestroyForms() {
  for (QWidget** form : StartupForms) {
    delete *form;
    *form = nullptr;
  }
  delete VarIra;
  VarIra = nullptr;
}

char LocaleDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}
