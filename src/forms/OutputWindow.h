#pragma once
// The output window "Ausgabe": shows one finished drawing at its true pixel size and hands it out
// with "Speichern" (BMP, PNG or PDF by the chosen filter or the name's extension) and "Kopieren"
// (the clipboard).
// A drawing larger than the screen scrolls inside a window no larger than the screen's free area;
// the window is never narrower than its menu.
#include "formats/PdfFile.h"
#include "painting/VectorDrawing.h"

#include <QWidget>

#include <optional>

class ImageWidget;
class QAction;
class QMenuBar;
class QScrollArea;
class Bitmap;

class TAusgabe : public QWidget {
  Q_OBJECT
public:
  TAusgabe();

  // Takes the drawing over (the bitmap is left empty) and sizes the window to it.
  void ShowDrawing(Bitmap& drawing);

  QMenuBar* MainMenu1 = nullptr;
  QAction* Speichern1 = nullptr;
  QAction* Kopieren = nullptr;
  QScrollArea* Scroller = nullptr;
  ImageWidget* Image = nullptr;
  // The page of a PDF: the drawing's tDrawing::Page (on a sheet exactly the sheet's size).
  std::optional<PdfPageCm> SheetPage;
  // The drawing as lines, for "SVG-Vektorgrafik"; none: an SVG cannot be saved.
  std::optional<tVectorPage> Lines;

  void Speichern1Click();
  void KopierenClick();

private:
  // The width the menu bar needs to show every entry.
  int MenuWidth() const;
};

// The output window made at start-up; it is never shown.
extern TAusgabe* Ausgabe;
