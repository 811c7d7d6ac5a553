/*
 * Lays out the mesh's form and feeds it. The constructor places captions, edits and buttons at
 * fixed positions. Open fills the size line below the fields and leaves the rest to the base
 * class. The file button only writes a chosen path into the file's edit, so it is handled from
 * there like a typed one.
 */
#include "forms/MeshDialog.h"

#include "core/RayObject.h"
#include "forms/FormKit.h"
#include "objects/ObjectKinds.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TNetzOpt* NetzOpt = nullptr;

namespace {
// The axis letters stand before the edits, clear of the widest caption, "Drehung (Grad)".
constexpr int AxisLeft = 110;
// The 7 wide letters at 110 end at 117, which leaves 5 before the edits.
constexpr int EditLeft = 122;
}  // namespace

TNetzOpt::TNetzOpt() : TPropertiesDialog("NetzOpt", KindMesh, 344, 292, true) {
  move(591, 153);
  Datei = AddLabel("Datei", "Datei", 16, 12, 0, 13);
  Mitte = AddLabel("Mitte", "Mitte", 16, 40, 0, 13);
  AddLabel("X", "X", AxisLeft, 40, 7, 13);
  AddLabel("Y", "Y", AxisLeft, 64, 7, 13);
  AddLabel("Z", "Z", AxisLeft, 88, 7, 13);
  Massstab = AddLabel("Massstab", "Maßstab", 16, 120, 0, 13);
  Drehung = AddLabel("Drehung", "Drehung (Grad)", 16, 152, 0, 13);
  AddLabel("Label1", "X", AxisLeft, 152, 7, 13);
  AddLabel("Label2", "Y", AxisLeft, 176, 7, 13);
  AddLabel("Label3", "Z", AxisLeft, 200, 7, 13);
  Normalen = AddLabel("Normalen", "Normalen", 16, 232, 0, 13);
  // Tab order: file, "...", centre x, y, z, scale, rotation x, y, z, normals, then OK and Abbrechen.
  DateiVal = AddEdit("DateiVal", "Datei", 60, 8, 236);
  Durchsuchen = NewButton(this, "Durchsuchen", "...", 302, 6, 30, 25);
  // Two links are needed: this one puts the button after the file's edit, the one below leads from
  // the button on to XVal.
  setTabOrder(DateiVal, Durchsuchen);
  XVal = AddEdit("XVal", "Mitte X", EditLeft, 40);
  setTabOrder(Durchsuchen, XVal);
  YVal = AddEdit("YVal", "Mitte Y", EditLeft, 64);
  ZVal = AddEdit("ZVal", "Mitte Z", EditLeft, 88);
  ScaleVal = AddEdit("ScaleVal", "Maßstab", EditLeft, 120);
  XRotVal = AddEdit("XRotVal", "Drehung X", EditLeft, 152);
  YRotVal = AddEdit("YRotVal", "Drehung Y", EditLeft, 176);
  ZRotVal = AddEdit("ZRotVal", "Drehung Z", EditLeft, 200);
  AddChoice("NormalsVal", {"Glatt", "Flächen"}, EditLeft, 228, 121);
  Groesse = AddLabel("Groesse", "", 16, 264, 0, 13);
  AddButtons(257, 40, 257, 80);
  connect(Durchsuchen, &QPushButton::clicked, this, &TNetzOpt::DurchsuchenClick);
}

void TNetzOpt::Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice, ApplyFn apply) {
  // The constructor makes eight edits, so texts[8], the ninth text, is the size line. With eight
  // or fewer the label is emptied, since the form is reused and would otherwise still show the
  // previous mesh's line.
  Groesse->setText(texts.size() > Edits.size() ? QString::fromStdString(texts[Edits.size()]) : QString());
  // The label was made with an empty text and no layout resizes it, so it must grow to the new one
  // here.
  Groesse->adjustSize();
  FitToForm(this, Groesse);
  TPropertiesDialog::Open(objectId, texts, choice, std::move(apply));
}

void TNetzOpt::DurchsuchenClick() {
  Guarded(EventKind::Command, [this] {
    const tObjectKind* row = ObjectKindOf(KindMesh);
    // Without a file dialog or an entry for the mesh kind the click does nothing.
    if (!Dialogs().OpenFile || row == nullptr) return;
    // An empty result leaves the edit's text as it was.
    if (const auto path = Dialogs().OpenFile(row->FileFilter))
      DateiVal->setText(QString::fromStdString(*path));
  });
}
