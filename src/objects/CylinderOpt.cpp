#include "objects/CylinderOpt.h"

#include "core/rayobj.h"

#include <QLabel>
#include <QLineEdit>

// Weak until start-up creates this form under its own name.
TZylOpt* ZylOpt = nullptr;

TZylOpt::TZylOpt() : TPropertiesDialog("ZylOpt", KindCylinder, 292, 122, true) {
  move(684, 207);
  Mitte = AddLabel("Mitte", "Mitte", 16, 8, 23, 13);
  X = AddLabel("X", "X", 56, 8, 7, 13);
  Y = AddLabel("Y", "Y", 56, 32, 7, 13);
  Z = AddLabel("Z", "Z", 56, 56, 7, 13);
  Radius = AddLabel("Radius", "Radius", 16, 88, 33, 13);
  // Tab order: centre x, y, z, radius, then OK and Abbrechen.
  XVal = AddEdit("XVal", 72, 8);
  YVal = AddEdit("YVal", 72, 32);
  ZVal = AddEdit("ZVal", 72, 56);
  RadVal = AddEdit("RadVal", 72, 88);
  RadVal->setText("1");
  AddButtons(208, 24, 208, 64);
}
