#pragma once
// FormKit: what the windows build their controls with. The form font, labels, line edits and
// buttons placed by pixel under their object names, and the filters of the picture file dialogs
// (opening a picture in the main window and the setup dialog; saving a drawing).
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// "Caption (*.a;*.b)|*.a;*.b|...": pairs of description and pattern, separated by bars.
// Opening a picture: every format the readers take, then each one.
extern const char* const PictureFileFilter;
// Saving a drawing: BMP first (the default), PNG, PDF.
extern const char* const DrawingFileFilter;

// Gives the form "MS Sans Serif" at 11 pixels, the font of every form.
void SetFormFont(QWidget& form);

// A label at (left, top); width and height 0 leave its natural size.
QLabel* NewLabel(QWidget* form, const char* name, const QString& text, int left, int top, int width = 0,
                 int height = 0);
QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text, int left, int top, int width,
                   int height);
QPushButton* NewButton(QWidget* form, const char* name, const QString& caption, int left, int top,
                       int width = 75, int height = 25);
