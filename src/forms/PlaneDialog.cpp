#include "forms/PlaneDialog.h"

#include "core/RayObject.h"

#include <QLabel>
#include <QLineEdit>

TEbenenOpt* EbenenOpt = nullptr;

namespace {
constexpr int AxisLeft = 85;
}  // namespace

TEbenenOpt::TEbenenOpt() : TPropertiesDialog("EbenenOpt", KindPlane, 315, 162, true) {
  move(667, 147);
  Label4 = AddLabel("Label4", "Antragspunkt", 8, 8, 63, 13);
  // The axis letters stand at 85, just before the edits at 96, so that "Antragspunkt", grown to
  // its width in the form font, never runs into them.
  X = AddLabel("X", "X", AxisLeft, 8, 7, 13);
  Y = AddLabel("Y", "Y", AxisLeft, 32, 7, 13);
  Z = AddLabel("Z", "Z", AxisLeft, 56, 7, 13);
  Label5 = AddLabel("Label5", "Normale", 8, 88, 39, 13);
  Label1 = AddLabel("Label1", "X", AxisLeft, 88, 7, 13);
  Label2 = AddLabel("Label2", "Y", AxisLeft, 112, 7, 13);
  Label3 = AddLabel("Label3", "Z", AxisLeft, 136, 7, 13);
  // Tab order: anchor x, y, z, normal x, y, z, then OK and Abbrechen.
  XVal = AddEdit("XVal", "Antragspunkt X", 96, 8);
  YVal = AddEdit("YVal", "Antragspunkt Y", 96, 32);
  ZVal = AddEdit("ZVal", "Antragspunkt Z", 96, 56);
  XVal2 = AddEdit("XVal2", "Normale X", 96, 88);
  YVal2 = AddEdit("YVal2", "Normale Y", 96, 112);
  ZVal2 = AddEdit("ZVal2", "Normale Z", 96, 136);
  AddButtons(232, 48, 232, 88);
}
