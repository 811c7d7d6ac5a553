#pragma once
// NetzOpt: the properties form of the mesh (its file, centre, scale, rotation and normals). One
// instance, created at start-up and kept hidden; EditProperties of a mesh fills it and binds OK to
// that mesh. "..." chooses another file; below the fields the form shows the mesh's triangle count
// and size.
#include "forms/PropertiesDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TNetzOpt : public TPropertiesDialog {
  Q_OBJECT
public:
  TNetzOpt();

  // As every properties form; a ninth text, when given, is the line about the mesh's size.
  void Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice, ApplyFn apply) override;
  // "...": a model file chosen through the dialogs service goes into the file's edit.
  void DurchsuchenClick();

  QLabel* Datei = nullptr;
  QLabel* Mitte = nullptr;
  QLabel* Massstab = nullptr;
  QLabel* Drehung = nullptr;
  QLabel* Normalen = nullptr;
  QLabel* Groesse = nullptr;
  QLineEdit* DateiVal = nullptr;
  QPushButton* Durchsuchen = nullptr;
  QLineEdit* XVal = nullptr;
  QLineEdit* YVal = nullptr;
  QLineEdit* ZVal = nullptr;
  QLineEdit* ScaleVal = nullptr;
  QLineEdit* XRotVal = nullptr;
  QLineEdit* YRotVal = nullptr;
  QLineEdit* ZRotVal = nullptr;
};

extern TNetzOpt* NetzOpt;
