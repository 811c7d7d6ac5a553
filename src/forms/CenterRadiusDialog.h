#pragma once
// The part the forms of sphere, cylinder and cone share: "Mitte" with X, Y and Z, and "Radius",
// their edits first in the tab order, the radius starting at "1". A form adds its own fields
// after these and then its buttons.
#include "forms/PropertiesDialog.h"

class QLabel;
class QLineEdit;

class TCenterRadiusDialog : public TPropertiesDialog {
  Q_OBJECT
public:
  QLabel* Mitte = nullptr;
  QLabel* X = nullptr;
  QLabel* Y = nullptr;
  QLabel* Z = nullptr;
  QLabel* Radius = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* RadVal = nullptr;

protected:
  TCenterRadiusDialog(const char* name, std::int32_t kind, int clientWidth, int clientHeight);
};
