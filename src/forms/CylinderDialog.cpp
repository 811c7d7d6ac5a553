#include "forms/CylinderDialog.h"

#include "core/RayObject.h"

// Weak until start-up creates this form under its own name.
TZylOpt* ZylOpt = nullptr;

TZylOpt::TZylOpt() : TCenterRadiusDialog("ZylOpt", KindCylinder, 292, 122) {
  move(684, 207);
  AddButtons(208, 24, 208, 64);
}
