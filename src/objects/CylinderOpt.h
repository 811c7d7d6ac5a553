#pragma once
// ZylOpt: the properties form of the cylinder (centre and radius). One instance, created at
// start-up and kept hidden; EditProperties of a cylinder fills it and binds OK to that cylinder.
#include "objects/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TZylOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TZylOpt();

  QLabel* Mitte = nullptr;
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Radius = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* RadVal = nullptr;
};

extern TZylOpt* ZylOpt;
