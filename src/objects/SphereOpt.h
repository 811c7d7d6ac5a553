#pragma once
// KugelOpt: the properties form of the sphere (centre and radius). One instance, created at
// start-up and kept hidden; EditProperties of a sphere fills it and binds OK to that sphere.
#include "objects/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TKugelOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TKugelOpt();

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

extern TKugelOpt* KugelOpt;
