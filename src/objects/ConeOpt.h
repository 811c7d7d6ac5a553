#pragma once
// KegelOpt: the properties form of the cone (centre, radius and height). One instance, created
// at start-up and kept hidden; EditProperties of a cone fills it and binds OK to that cone.
#include "objects/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TKegelOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TKegelOpt();

  QLabel* Mitte = nullptr;
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Radius = nullptr;
  QLabel* HeightL = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* RadVal = nullptr;
  QLineEdit* HVal = nullptr;
};

extern TKegelOpt* KegelOpt;
