#include "app/Startup.h"

#include "app/MainWindow.h"
#include "forms/CameraDialog.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/ImageWidget.h"
#include "forms/InputGate.h"
#include "forms/MeshDialog.h"
#include "forms/OutputWindow.h"
#include "forms/PlaneDialog.h"
#include "forms/QtDialogs.h"
#include "forms/SphereDialog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace {
// A properties form shows OK's drawing in the main window's image, and the preview follows it.
template <class Form>
Form* PropertiesForm(Form* form) {
  QObject::connect(form, &TPropertiesDialog::Applied, VarIra, [] { VarIra->Image1->update(); });
  VarIra->FollowInPreview(form);
  return form;
}
// Frees a form and clears its variable.
template <class Form>
void Free(Form*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

bool InstallQtTranslation(QTranslator& translator) {
  return translator.load("qtbase_de", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
         QCoreApplication::installTranslator(&translator);
}

void CreateForms() {
  VarIra = new TVarIra;                // first, so it is the main window
  tInputGate::CloseTarget() = VarIra;  // closing the program stops work and messages
  InstallQtDialogs(VarIra);
  KugelOpt = PropertiesForm(new TKugelOpt);
  EbenenOpt = PropertiesForm(new TEbenenOpt);
  Done = new TDone;
  Ausgabe = new TAusgabe;
  KegelOpt = PropertiesForm(new TKegelOpt);
  ZeichnenOpt = new TZeichnenOpt;
  ZylOpt = PropertiesForm(new TZylOpt);
  KameraOpt = PropertiesForm(new TKameraOpt);
  EllipsOpt = PropertiesForm(new TEllipsOpt);
  NetzOpt = PropertiesForm(new TNetzOpt);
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
  Free(NetzOpt);
  delete VarIra;
  VarIra = nullptr;
}

char LocaleDecimalSeparator() {
  // The default locale is the user's, unless a test chose another.
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? char(point[0].unicode()) : '.';
}
