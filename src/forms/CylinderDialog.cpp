#include "forms/CylinderDialog.h"

#include "core/RayObject.h"

// Null until start-up (CreateForms) creates the form, and again after DestroyForms.
TZylOpt* ZylOpt = nullptr;

TZylOpt::TZylOpt() : TCenterRadiusDialog("ZylOpt", KindCylinder, 292, 122) {
  move(684, 207);
  AddButtons(208, 24, 208, 64);
}
