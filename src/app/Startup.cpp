#include "app/Startup.h"

#include "app/Unit1.h"
#include "objects/CameraOpt.h"
#include "objects/PlaneOpt.h"
#include "objects/SphereOpt.h"
#include "painting/AusOpt.h"
#include "painting/PainterOpt.h"
#include "platform/ImageWidget.h"
#include "platform/QtDialogs.h"

#include <QLocale>
#include <QWidget>

QWidget* KegelOpt = nullptr;
QWidget* ZylOpt = nullptr;
QWidget* EllipsOpt = nullptr;

namespace {
// A hidden form whose own module has not been built yet.
QWidget* PendingForm(const char* name) {
  auto* form = new QWidget(nullptr, Qt::Window);
  form->setObjectName(name);
  form->hide();
  return form;
}

// A properties form shows OK's drawing in the main window's image.
template <class Form>
Form* PropertiesForm(Form* form) {
  QObject::connect(form, &TPropertiesDialog::Applied, VarIra, [] { VarIra->Image1->update(); });
  return form;
}
// Frees a form and clears its variable.
template <class Form>
void Free(Form*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

void CreateForms() {
  VarIra = new TVarIra;  // first, so it is the main window
  InstallQtDialogs(VarIra);
  KugelOpt = PropertiesForm(new TKugelOpt);
  EbenenOpt = PropertiesForm(new TEbenenOpt);
  Done = new TDone;
  Ausgabe = new TAusgabe;
  KegelOpt = PendingForm("KegelOpt");
  ZeichnenOpt = new TZeichnenOpt;
  ZylOpt = PendingForm("ZylOpt");
  KameraOpt = PropertiesForm(new TKameraOpt);
  EllipsOpt = PendingForm("EllipsOpt");
}

void DestroyForms() {
  Free(KugelOpt);
  Free(EbenenOpt);
  Free(Done);
  Free(Ausgabe);
  Free(KegelOpt);
  Free(ZeichnenOpt);
  Free(ZylOpt);
  Free(KameraOpt);
  Free(EllipsOpt);
  delete VarIra;
  VarIra = nullptr;
}

char LocaleDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}
