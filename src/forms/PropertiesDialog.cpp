/*
 * Runs a form of edits and an optional choice box whose contents go as plain texts to a callback.
 * Fields are added first and the buttons last; Open then fills the form and binds it to one
 * object. OK passes the texts to the bound callback, and an error raised for one field comes back
 * as a message naming it. The order in which edits are added fixes tab order, text order and the
 * field numbers in errors.
 */
#include "forms/PropertiesDialog.h"

#include "forms/FormKit.h"
#include "platform/Guard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TPropertiesDialog::TPropertiesDialog(const char* name, std::int32_t kind, int clientWidth, int clientHeight,
                                     bool toolWindow)
    : QWidget(nullptr, toolWindow ? Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint : Qt::Window),
      Kind(kind) {
  setObjectName(name);
  setWindowTitle(name);
  SetFormFont(*this);
  resize(clientWidth, clientHeight);
  PropertiesFormOf(Kind) = this;
}

TPropertiesDialog::~TPropertiesDialog() {
  // The entry is cleared only while it still points here; a form of the same kind created later
  // has replaced it and must stay installed.
  tPropertiesForm*& installed = PropertiesFormOf(Kind);
  if (installed == this) installed = nullptr;
}

QLabel* TPropertiesDialog::AddLabel(const char* name, const QString& text, int left, int top, int width,
                                    int height) {
  return NewLabel(this, name, text, left, top, width, height);
}

QLineEdit* TPropertiesDialog::AddEdit(const char* name, const QString& field, int left, int top, int width,
                                      int height) {
  QLineEdit* edit = NewEdit(this, name, "0", left, top, width, height, field);
  if (!Edits.empty()) setTabOrder(Edits.back(), edit);
  Edits.push_back(edit);
  // textEdited fires for typing but not for setText, so filling the form in Open announces no
  // edit.
  connect(edit, &QLineEdit::textEdited, this, &TPropertiesDialog::Edited);
  return edit;
}

QComboBox* TPropertiesDialog::AddChoice(const char* name, const QStringList& items, int left, int top,
                                        int width) {
  Choice = new QComboBox(this);
  Choice->setObjectName(name);
  Choice->addItems(items);  // a fixed list: no text of its own can be typed
  Choice->setGeometry(left, top, width, 21);
  // activated likewise comes from the user's choice and not from setCurrentIndex in Open.
  connect(Choice, &QComboBox::activated, this, &TPropertiesDialog::Edited);
  if (!Edits.empty()) setTabOrder(Edits.back(), Choice);
  return Choice;
}

void TPropertiesDialog::AddButtons(int okLeft, int okTop, int cancelLeft, int cancelTop) {
  OK = NewButton(this, "OK", "OK", okLeft, okTop);
  OK->setDefault(true);
  OK->setAutoDefault(true);
  Abbrechen = NewButton(this, "Abbrechen", "Abbrechen", cancelLeft, cancelTop);
  // The fields must exist by now: the tab order continues from the choice box if there is one,
  // otherwise from the last edit.
  QWidget* last = Choice ? static_cast<QWidget*>(Choice) : (Edits.empty() ? nullptr : Edits.back());
  if (last) setTabOrder(last, OK);
  setTabOrder(OK, Abbrechen);
  connect(OK, &QPushButton::clicked, this, &TPropertiesDialog::OKClick);
  connect(Abbrechen, &QPushButton::clicked, this, &TPropertiesDialog::AbbrechenClick);
  // Return presses OK (or the focused button), Escape "Abbrechen", as in a dialog.
  BindDialogKeys(this, OK, Abbrechen);
}

void TPropertiesDialog::Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice,
                             ApplyFn apply) {
  Bound = objectId;
  Apply = std::move(apply);
  // Stops at the shorter list, so an edit without a text keeps what it showed before.
  for (std::size_t i = 0; i < Edits.size() && i < texts.size(); ++i)
    Edits[i]->setText(QString::fromStdString(texts[i]));
  if (Choice) Choice->setCurrentIndex(choice);
  show();
  raise();
  FocusFirstField(this);  // also when it was open already, for another object
}

void TPropertiesDialog::Dismiss() { hide(); }
bool TPropertiesDialog::IsOpen() const { return isVisible(); }
std::int32_t TPropertiesDialog::BoundId() const { return Bound; }

// From here on OK has no callback and merely hides the form.
void TPropertiesDialog::Unbind() {
  Bound = -1;
  Apply = nullptr;
}

std::vector<std::string> TPropertiesDialog::Texts() const {
  std::vector<std::string> texts;
  for (const QLineEdit* edit : Edits) texts.push_back(edit->text().toStdString());
  return texts;
}

int TPropertiesDialog::CurrentChoice() const { return Choice ? Choice->currentIndex() : -1; }

void TPropertiesDialog::OKClick() {
  Guarded(EventKind::Command, [this] {
    if (!Apply) {
      hide();
      return;
    }
    const std::vector<std::string> texts = Texts();
    // The edit a field error names gets the focus, its text selected, and the message its name.
    const auto refuse = [this](int field, const char* problem) {
      // field counts the edits from 0 in the order they were added, which is how Texts passed them
      // to Apply.
      QLineEdit* edit = Edits[std::size_t(field)];
      edit->setFocus();
      edit->selectAll();
      return VarIraError(FieldMessage(*edit, problem));
    };
    try {
      Apply(texts, CurrentChoice());
    } catch (const FieldError& e) {
      throw refuse(e.Field, e.what());
    } catch (const FieldOverflowError& e) {
      throw refuse(e.Field, e.what());
    } catch (const FieldRangeError& e) {
      throw refuse(e.Field, e.what());
    }
  });
  emit Applied();
}

// hide sends no close event, so Cancelled is emitted here; closeEvent covers the window's close
// button.
void TPropertiesDialog::AbbrechenClick() {
  hide();
  emit Cancelled();
}

void TPropertiesDialog::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  emit Cancelled();
}
