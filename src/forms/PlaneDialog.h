#pragma once
// EbenenOpt: the properties form of the plane (anchor and normal as six numbers). One instance,
// created at start-up and kept hidden; EditProperties of a plane fills it and binds OK to that
// plane. Its OK draws nothing: the view shows the change at its next redraw.
#include "forms/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TEbenenOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TEbenenOpt();

  QLabel* Label4 = nullptr;  // "Antragspunkt"
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Label5 = nullptr;  // "Normale"
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* XVal = nullptr;  // anchor
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* XVal2 = nullptr;  // normal
  QLineEdit* YVal2 = nullptr;
  QLineEdit* ZVal2 = nullptr;
};

extern TEbenenOpt* EbenenOpt;
