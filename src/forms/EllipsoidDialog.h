#pragma once
// EllipsOpt: the properties form of the ellipsoid (center and three semi-axes). One instance,
// created at start-up and kept hidden; EditProperties of an ellipsoid fills it and binds OK to
// that ellipsoid.
#include "forms/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TEllipsOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TEllipsOpt();

  QLabel* Mitte = nullptr;
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Radius = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* XRadVal = nullptr;
  QLineEdit* YRadVal = nullptr;
  QLineEdit* ZRadVal = nullptr;
};

extern TEllipsOpt* EllipsOpt;
