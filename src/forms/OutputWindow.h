#pragma once
// The output window "Ausgabe": shows one finished drawing at its true pixel size and hands it out
// with "Speichern" (BMP, PNG, PDF or SVG by the chosen filter or the name's extension), "Kopieren"
// (the clipboard) and "Drucken ..." (PrintDrawing.h).
// A drawing larger than the screen scrolls inside a window no larger than the screen's free area;
// the window is never narrower than its menu.
#include "painting/DrawingPdf.h"
#include "painting/VectorDrawing.h"

#include <QWidget>

#include <functional>
#include <optional>

class ImageWidget;
class QAction;
class QMenuBar;
class QPrinter;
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
  QAction* Drucken = nullptr;
  QScrollArea* Scroller = nullptr;
  ImageWidget* Image = nullptr;
  // What a PDF of the drawing holds beyond its pixels: the drawing's tDrawing::Pdf (the sheet's
  // page, the pages, the grid's page). Its Dpi is the one printing uses.
  tDrawingPdf Pdf;
  // The drawing as lines, for "SVG-Vektorgrafik"; none: an SVG cannot be saved.
  std::optional<tVectorPage> Lines;

  void Speichern1Click();
  void KopierenClick();
  void DruckenClick();

  // Asks for the printer and its settings; false when the user cancels. The print dialog unless
  // a test replaces it.
  static std::function<bool(QPrinter& printer)> ChoosePrinter;

private:
  // The width the menu bar needs to show every entry.
  int MenuWidth() const;
};

// The output window made at start-up; it is never shown.
extern TAusgabe* Ausgabe;
