#include "forms/ConeDialog.h"

#include "core/RayObject.h"

#include <QLabel>
#include <QLineEdit>

// Null until start-up (CreateForms) creates the form, and again after DestroyForms.
TKegelOpt* KegelOpt = nullptr;

TKegelOpt::TKegelOpt() : TCenterRadiusDialog("KegelOpt", KindCone, 297, 148) {
  move(677, 279);
  HeightL = AddLabel("HeightL", "Höhe", 16, 120, 26, 13);
  // The height follows the radius in the tab order, before OK and Abbrechen.
  HVal = AddEdit("HVal", "Höhe", 72, 120);
  HVal->setText("1");
  AddButtons(208, 40, 208, 80);
}
