#include "forms/EllipsoidDialog.h"

#include "core/RayObject.h"

#include <QLabel>
#include <QLineEdit>

TEllipsOpt* EllipsOpt = nullptr;

namespace {
// The axis letters stand before the edits, clear of "Radien" by more than a space.
constexpr int AxisLeft = 60;
}  // namespace

TEllipsOpt::TEllipsOpt() : TPropertiesDialog("EllipsOpt", KindEllipsoid, 296, 167, true) {
  move(591, 153);
  Mitte = AddLabel("Mitte", "Mitte", 16, 8, 23, 13);
  X = AddLabel("X", "X", AxisLeft, 8, 7, 13);
  Y = AddLabel("Y", "Y", AxisLeft, 32, 7, 13);
  Z = AddLabel("Z", "Z", AxisLeft, 56, 7, 13);
  Radius = AddLabel("Radius", "Radien", 16, 88, 34, 13);
  Label1 = AddLabel("Label1", "X", AxisLeft, 88, 7, 13);
  Label2 = AddLabel("Label2", "Y", AxisLeft, 112, 7, 13);
  Label3 = AddLabel("Label3", "Z", AxisLeft, 136, 7, 13);
  // Tab order: center x, y, z, semi-axes x, y, z, then OK and Abbrechen.
  XVal = AddEdit("XVal", "Mitte X", 72, 8);
  YVal = AddEdit("YVal", "Mitte Y", 72, 32);
  ZVal = AddEdit("ZVal", "Mitte Z", 72, 56);
  XRadVal = AddEdit("XRadVal", "Radien X", 72, 88);
  YRadVal = AddEdit("YRadVal", "Radien Y", 72, 112);
  ZRadVal = AddEdit("ZRadVal", "Radien Z", 72, 136);
  XRadVal->setText("1");
  YRadVal->setText("1");
  ZRadVal->setText("1");
  AddButtons(208, 56, 208, 96);
}
