#include "forms/FormKit.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

const char* const PictureFileFilter =
    "Bilder (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
    "PNG-Bilder (*.png)|*.png|JPEG-Bilder (*.jpg;*.jpeg)|*.jpg;*.jpeg";
const char* const DrawingFileFilter =
    "Bitmaps (*.bmp)|*.bmp|PNG-Bilder (*.png)|*.png|PDF-Dokumente (*.pdf)|*.pdf";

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
  if (width > 0 && height > 0) label->resize(width, height);
  return label;
}

QLineEdit* NewEdit(QWidget* form, const char* name, const QString& text, int left, int top, int width,
                   int height) {
  auto* edit = new QLineEdit(text, form);
  edit->setObjectName(name);
  edit->setGeometry(left, top, width, height);
  return edit;
}

QPushButton* NewButton(QWidget* form, const char* name, const QString& caption, int left, int top, int width,
                       int height) {
  auto* button = new QPushButton(caption, form);
  button->setObjectName(name);
  button->setGeometry(left, top, width, height);
  return button;
}
