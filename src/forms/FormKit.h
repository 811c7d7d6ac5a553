#pragma once
// FormKit: what the windows build their controls with. The form font, labels, line edits and
// buttons placed by pixel under their object names, and the filters of the picture file dialogs
// (opening a picture in the main window and the setup dialog; saving a drawing).
#include <QString>

#include <optional>
#include <string>

class QLabel;
class QMimeData;
class QLineEdit;
class QPushButton;
class QWidget;

// "Caption (*.a;*.b)|*.a;*.b|...": pairs of description and pattern, separated by bars.
// Opening a picture: every format the readers take, then each one.
extern const char* const PictureFileFilter;
// Saving a drawing: BMP first (the default), PNG, PDF, SVG.
extern const char* const DrawingFileFilter;
// Saving a drawing split over pages, which only a PDF holds: PDF first (the default), then the
// others as above.
extern const char* const PagesDrawingFileFilter;
// The formats a drawing too large for the output window is saved in, band by band.
extern const char* const LargeDrawingFileFilter;

// Gives the form "MS Sans Serif" at 11 pixels, the font of every form.
void SetFormFont(QWidget& form);

// A label at (left, top); width and height 0 leave its natural size. A given width grows to the
// text where the form's font needs more, and the form grows with it (see FitToForm).
QLabel* NewLabel(QWidget* form, const char* name, const QString& text, int left, int top, int width = 0,
                 int height = 0);
// An edit; field is its name as the form labels it ("Radius", "Augpunkt X"), kept as its accessible
// name, by which messages about its text name it.
QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text, int left, int top, int width,
                   int height, const QString& field);
// A message about a field's text with the field named: "Radius: 'abc' ist kein gültiger
// Gleitkommawert".
std::string FieldMessage(const QWidget& edit, const std::string& problem);
// The number in a field, which a Real can hold. Otherwise the field gets the focus with its text
// selected, and an error with FieldMessage is raised.
long double FieldValue(QLineEdit& edit);
// A button whose width grows where its caption needs more room than the style leaves it.
QPushButton* NewButton(QWidget* form, const char* name, const QString& caption, int left, int top,
                       int width = 75, int height = 25);

// Gives a label of natural size a new text and fits it to that text (a picked object's name).
void SetLabelText(QLabel* label, const QString& text);
// Grows the form so the control lies inside it with at least the margin on its right and bottom.
void FitToForm(QWidget* form, const QWidget* control, int margin = 8);

// The keys of a dialog: Escape clicks cancel; Return and Enter click the button that has the focus,
// otherwise ok (none: only a focused button). They reach the form from any of its controls, also
// from an editable combo box or one added after this call. A form with an OK button is, whenever
// it is shown, made the active window with the focus on its first field (FocusFirstField), so the
// keys work without a click.
void BindDialogKeys(QWidget* form, QPushButton* ok, QPushButton* cancel);
// Gives the form's first control in its tab order the keyboard focus (an edit with its text
// selected) and makes the form the active window.
void FocusFirstField(QWidget* form);

// The one local file a drag carries, or none (no file, several, or not on this machine).
std::optional<std::string> DroppedFile(const QMimeData* data);
