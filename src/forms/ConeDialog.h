#pragma once
// KegelOpt: the properties form of the cone (center, radius and height). One instance, created
// at start-up and kept hidden; EditProperties of a cone fills it and binds OK to that cone.
#include "forms/CenterRadiusDialog.h"

class QLabel;
class QLineEdit;

class TKegelOpt : public TCenterRadiusDialog {
  Q_OBJECT
public:
  TKegelOpt();

  QLabel* HeightL = nullptr;
  QLineEdit* HVal = nullptr;
};

extern TKegelOpt* KegelOpt;
