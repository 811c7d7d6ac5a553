/*
 * Builds the center and radius rows at fixed pixel positions, before the derived constructor's
 * body places its own fields and calls AddButtons.
 */
#include "forms/CenterRadiusDialog.h"

#include <QLabel>
#include <QLineEdit>

TCenterRadiusDialog::TCenterRadiusDialog(const char* name, std::int32_t kind, int clientWidth,
                                         int clientHeight)
    : TPropertiesDialog(name, kind, clientWidth, clientHeight, true) {
  Mitte = AddLabel("Mitte", "Mitte", 16, 8, 23, 13);
  X = AddLabel("X", "X", 56, 8, 7, 13);
  Y = AddLabel("Y", "Y", 56, 32, 7, 13);
  Z = AddLabel("Z", "Z", 56, 56, 7, 13);
  Radius = AddLabel("Radius", "Radius", 16, 88, 33, 13);
  // Tab follows the order of creation, so moving one of these calls changes the path through the
  // form.
  XVal = AddEdit("XVal", "Mitte X", 72, 8);
  YVal = AddEdit("YVal", "Mitte Y", 72, 32);
  ZVal = AddEdit("ZVal", "Mitte Z", 72, 56);
  RadVal = AddEdit("RadVal", "Radius", 72, 88);
  RadVal->setText("1");
}
