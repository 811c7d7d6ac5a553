#pragma once
// The common frame of the properties forms: edits in tab order, an optional choice box, OK and
// "Abbrechen". OK is bound at run time to the object that opened the form; it converts every
// edit first, and a text that is not a number (or too large a one) is reported, the field
// named, with the focus on its edit while nothing changes and the form stays open. What the user
// types or chooses is announced at once (Edited), so the preview can follow it before OK.
#include "core/PropertiesForm.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPropertiesDialog : public QWidget, public tPropertiesForm {
  Q_OBJECT
public:
  // A tool window has a small frame without border icons; otherwise an ordinary window. The form
  // installs itself as the properties form of objects of this kind, until it is destroyed.
  TPropertiesDialog(const char* name, std::int32_t kind, int clientWidth, int clientHeight, bool toolWindow);
  ~TPropertiesDialog() override;

  // A label at its place; width and height 0 leave its natural size.
  QLabel* AddLabel(const char* name, const QString& text, int left, int top, int width = 0, int height = 0);
  // Edits are read in the order they are added, which is also their tab order. field is the
  // edit's name as its labels give it ("Augpunkt X"), which a message about its text names.
  QLineEdit* AddEdit(const char* name, const QString& field, int left, int top, int width = 121,
                     int height = 21);
  QComboBox* AddChoice(const char* name, const QStringList& items, int left, int top, int width);
  // Adds OK (the default button) and "Abbrechen", last in the tab order.
  void AddButtons(int okLeft, int okTop, int cancelLeft, int cancelTop);

  std::vector<QLineEdit*> Edits;
  QComboBox* Choice = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Abbrechen = nullptr;

  void Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice, ApplyFn apply) override;
  void Dismiss() override;
  bool IsOpen() const override;
  std::int32_t BoundId() const override;
  void Unbind() override;

  // The edits' texts in tab order and the choice box's item (-1 without one), as OK reads them.
  std::vector<std::string> Texts() const;
  int CurrentChoice() const;

  void OKClick();
  void AbbrechenClick();

signals:
  // OK changed the scene's drawing.
  void Applied();
  // The user changed an edit's text or the choice (not Open filling them).
  void Edited();
  // The form closed without OK: "Abbrechen", Escape or the window's close button.
  void Cancelled();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  std::int32_t Kind;
  ApplyFn Apply;
  std::int32_t Bound = -1;
};
