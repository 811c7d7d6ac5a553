/*
 * Builds labels, edits and buttons at fixed pixel places, reads numbers from the edits and handles
 * the keys of dialogs. Labels and buttons are measured in the form's font as they are made, and
 * the form grows where they would not fit. The field name that NewEdit stores in an edit is what
 * FieldValue later puts before an error about its text. BindDialogKeys attaches an event filter
 * that lives as long as the form and also sets the focus when the form is shown.
 */
#include "forms/FormKit.h"

#include <QMimeData>
#include <QUrl>

#include "core/PropertiesForm.h"
#include "platform/Errors.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>

const char* const PictureFileFilter =
    "Bilder (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "PNG-Bilder (*.png)|*.png|JPEG-Bilder (*.jpg;*.jpeg)|*.jpg;*.jpeg";
const char* const DrawingFileFilter =
    "Bitmaps (*.bmp)|*.bmp|PNG-Bilder (*.png)|*.png|PDF-Dokumente (*.pdf)|*.pdf|SVG-Vektorgrafik "
    "(*.svg)|*.svg";
const char* const PagesDrawingFileFilter =
    "PDF-Dokumente (*.pdf)|*.pdf|Bitmaps (*.bmp)|*.bmp|PNG-Bilder (*.png)|*.png|SVG-Vektorgrafik "
    "(*.svg)|*.svg";
const char* const LargeDrawingFileFilter = "Bitmaps (*.bmp)|*.bmp|PNG-Bilder (*.png)|*.png";

// Call it before making controls: they take over the form's font, and NewLabel and NewButton
// measure their captions once, at creation. The size is in pixels, like the positions, so text and
// layout keep their proportion.
void SetFormFont(QWidget& form) {
  QFont font("MS Sans Serif");
  font.setPixelSize(11);
  form.setFont(font);
}

QLabel* NewLabel(QWidget* form, const char* name, const QString& text, int left, int top, int width,
                 int height) {
  auto* label = new QLabel(text, form);
  label->setObjectName(name);
  label->move(left, top);
  if (width > 0 && height > 0) {
    // A given width can be too narrow for the caption in the form font: keep the place, grow to the text.
    label->resize(std::max(width, label->fontMetrics().horizontalAdvance(text)), height);
  }
  FitToForm(form, label);
  return label;
}

// Unlike labels and buttons, an edit does not grow the form, so the caller has to leave room for
// it.
QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text, int left, int top, int width,
                   int height, const QString& field) {
  auto* edit = new QLineEdit(text, form);
  edit->setObjectName(name);
  edit->setGeometry(left, top, width, height);
  edit->setAccessibleName(field);
  return edit;
}

std::string FieldMessage(const QWidget& edit, const std::string& problem) {
  const QString field = edit.accessibleName();
  return field.isEmpty() ? problem : field.toStdString() + ": " + problem;
}

long double FieldValue(QLineEdit& edit) {
  // Marks the field first and only returns the error, so that the throw stands in the handlers.
  // The text of the caught exception is copied into the new message. Other kinds of exception pass
  // through without touching the field.
  const auto refuse = [&edit](const char* problem) {
    edit.setFocus();
    edit.selectAll();
    return VarIraError(FieldMessage(edit, problem));
  };
  try {
    return ReadField(0, edit.text().toStdString());
  } catch (const FieldError& e) {
    throw refuse(e.what());
  } catch (const FieldOverflowError& e) {
    throw refuse(e.what());
  }
}

QPushButton* NewButton(QWidget* form, const char* name, const QString& caption, int left, int top, int width,
                       int height) {
  auto* button = new QPushButton(caption, form);
  button->setObjectName(name);
  button->setGeometry(left, top, width, height);
  // The style draws the caption inside the frame's contents; grow by what is missing there.
  QStyleOptionButton option;
  // Takes the button's size and state, so the geometry must be set before. With a width of 75,
  // room for 65 and a caption of 80, the button becomes 75 + 80 - 65 = 90 wide and its frame keeps
  // its thickness.
  option.initFrom(button);
  option.text = caption;
  const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
  const int needed = button->fontMetrics().horizontalAdvance(caption);
  if (needed > room) button->resize(width + needed - room, height);
  FitToForm(form, button);
  return button;
}

// The form can grow with a longer text but does not shrink again for a shorter one.
void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
  if (label->parentWidget()) FitToForm(label->parentWidget(), label);
}

// QRect's right and bottom are the last pixel inside, hence the + 1. A control at 16 with width 53
// ends at 68, so with a margin of 8 the form must be at least 77 wide.
void FitToForm(QWidget* form, const QWidget* control, int margin) {
  const QRect r = control->geometry();
  const int w = std::max(form->width(), r.right() + 1 + margin);
  const int h = std::max(form->height(), r.bottom() + 1 + margin);
  if (w != form->width() || h != form->height()) form->resize(w, h);
}

namespace {
// Watches the form and every control of its window for the dialog keys. Controls are taken in when
// the keys are bound and again whenever the form is shown, so later controls are covered too.
class DialogKeys : public QObject {
public:
  // The form is the parent and deletes this object, so the plain Form pointer stays valid. The
  // buttons may be deleted earlier; their QPointers then become null and the keys skip them.
  DialogKeys(QWidget* form, QPushButton* ok, QPushButton* cancel)
      : QObject(form), Form(form), OK(ok), Cancel(cancel) {
    WatchControls();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == Form && event->type() == QEvent::Show) WatchControls();
    // Once the window is on the screen (the show event comes before), it can take the focus.
    if (watched == Form && event->type() == QEvent::ShowToParent && OK) FocusFirstField(Form);
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape && Cancel) {
      Cancel->click();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // A focused button receives the key itself, so Return on the cancel button cancels. With
      // neither a focused button nor OK, the key goes on to the control.
      auto* focused = qobject_cast<QPushButton*>(watched);
      if (QPushButton* button = focused ? focused : OK.data()) {
        button->click();
        return true;
      }
    }
    return false;
  }

private:
  void WatchControls() {
    Form->installEventFilter(this);  // installing again only moves it to the front
    for (QWidget* w : Form->findChildren<QWidget*>())
      if (w->window() == Form) w->installEventFilter(this);  // a combo box's popup is its own window
  }

  QWidget* Form;
  QPointer<QPushButton> OK;
  QPointer<QPushButton> Cancel;
};
}  // namespace

void BindDialogKeys(QWidget* form, QPushButton* ok, QPushButton* cancel) { new DialogKeys(form, ok, cancel); }

void FocusFirstField(QWidget* form) {
  // The focus chain is a ring, so coming back to the form ends the search. If no control
  // qualifies, the form is still activated.
  for (QWidget* w = form->nextInFocusChain(); w != nullptr && w != form; w = w->nextInFocusChain()) {
    if (w->window() != form || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(form))
      continue;
    w->setFocus(Qt::TabFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
    break;
  }
  form->activateWindow();
}

// Looks only at the URL and not at the disk, so the path can also name a folder or a file that no
// longer exists.
std::optional<std::string> DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().front().isLocalFile())
    return std::nullopt;
  return data->urls().front().toLocalFile().toStdString();
}
