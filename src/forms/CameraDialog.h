#pragma once
// KameraOpt: the properties form of the camera (eye point, viewing direction, projection type).
// One instance, created at start-up and kept hidden; EditProperties of a camera fills it and
// binds OK to that camera. Unlike the other properties forms it is an ordinary resizable window.
#include "forms/PropertiesDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TKameraOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TKameraOpt();

  QLabel* Label4 = nullptr;
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* XVal2 = nullptr;
  QLineEdit* YVal2 = nullptr;
  QLineEdit* ZVal2 = nullptr;
  QComboBox* Typ = nullptr;
};

extern TKameraOpt* KameraOpt;
