#include "forms/FormKit.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

const char* const PictureFileFilter =
    "Alle Dateien (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|"
    "Symbole (*.ico)|*.ico|Erweiterte Metadateien (*.emf)|*.emf|Metadateien (*.wmf)|*.wmf";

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
