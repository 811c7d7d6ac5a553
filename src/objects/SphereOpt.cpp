#include "objects/SphereOpt.h"

#include "core/rayobj.h"

#include <QLabel>
#include <QLineEdit>

// Weak while the start-up still defines a placeholder of the same name; once start-up creates
// this form, this is the one definition.
TKugelOpt* KugelOpt = nullptr;

namespace {
QLabel* SizedLabel(QLabel* label, int width, int height) {
  label->resize(width, height);
  return label;
}
}  // namespace

TKugelOpt::TKugelOpt() : TPropertiesDialog("KugelOpt", 297, 117, true) {
  move(267, 141);
  Mitte = SizedLabel(AddLabel("Mitte", "Mitte", 16, 8), 23, 13);
  X = SizedLabel(AddLabel("X", "X", 56, 8), 7, 13);
  Y = SizedLabel(AddLabel("Y", "Y", 56, 32), 7, 13);
  Z = SizedLabel(AddLabel("Z", "Z", 56, 56), 7, 13);
  Radius = SizedLabel(AddLabel("Radius", "Radius", 16, 88), 33, 13);
  // Tab order: centre x, y, z, radius, then OK and Abbrechen.
  XVal = AddEdit("XVal", 72, 8);
  YVal = AddEdit("YVal", 72, 32);
  ZVal = AddEdit("ZVal", 72, 56);
  RadVal = AddEdit("RadVal", 72, 88);
  RadVal->setText("1");
  AddButtons(208, 24, 208, 64);
  PropertiesFormOf(KindSphere) = this;
}

TKugelOpt::~TKugelOpt() {
  tPropertiesForm*& installed = PropertiesFormOf(KindSphere);
  if (installed == this) installed = nullptr;
}
