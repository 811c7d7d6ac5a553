#include "forms/CameraDialog.h"

#include "core/RayObject.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TKameraOpt* KameraOpt = nullptr;

namespace {
// The axis letters stand just before the edits, clear of "Blickrichtung" by more than a space.
constexpr int AxisLeft = 85;
}  // namespace

// Outer size 328 x 225 with a sizeable frame of 4 pixels and a caption of 19.
TKameraOpt::TKameraOpt() : TPropertiesDialog("KameraOpt", KindCamera, 320, 198, false) {
  move(670, 315);
  Label4 = AddLabel("Label4", "Augpunkt", 8, 8);
  X = AddLabel("X", "X", AxisLeft, 8);
  Y = AddLabel("Y", "Y", AxisLeft, 32);
  Z = AddLabel("Z", "Z", AxisLeft, 56);
  Label5 = AddLabel("Label5", "Blickrichtung", 8, 88);
  Label1 = AddLabel("Label1", "X", AxisLeft, 88);
  Label2 = AddLabel("Label2", "Y", AxisLeft, 112);
  Label3 = AddLabel("Label3", "Z", AxisLeft, 136);
  Label6 = AddLabel("Label6", "Art", 40, 168);
  // Tab order: eye x, y, z, direction x, y, z, the type, then OK and Abbrechen.
  XVal = AddEdit("XVal", "Augpunkt X", 96, 8);
  YVal = AddEdit("YVal", "Augpunkt Y", 96, 32);
  ZVal = AddEdit("ZVal", "Augpunkt Z", 96, 56);
  XVal2 = AddEdit("XVal2", "Blickrichtung X", 96, 88);
  YVal2 = AddEdit("YVal2", "Blickrichtung Y", 96, 112);
  ZVal2 = AddEdit("ZVal2", "Blickrichtung Z", 96, 135);
  // A fixed list: the type is always one of the two. "Typ" shows until a camera opens the form.
  Typ = AddChoice("Typ", {"Perspetivisch", "Parallel"}, 72, 168, 145);
  Typ->setPlaceholderText("Typ");
  Typ->setCurrentIndex(-1);
  AddButtons(232, 64, 232, 104);
}
