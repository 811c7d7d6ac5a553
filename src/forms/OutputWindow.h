#pragma once
// The output window "Ausgabe": shows one finished drawing and hands it out with "Speichern" (BMP,
// PNG, PDF or SVG by the chosen filter or the name's extension), "Kopieren" (the clipboard) and
// "Drucken ..." (PrintDrawing.h), always the drawing's full pixels; saving and printing go through
// the finished drawing (print/FinishedDrawing.h).
// It opens showing the whole drawing: at its true pixel size where the screen's free area holds
// it, otherwise reduced to fit, in a window no larger than that area and never narrower than its
// menu. "Zoom+" (Ctrl++, Ctrl+=), "Zoom-" (Ctrl+-), Ctrl with the mouse wheel and "Alles zeigen"
// (Ctrl+0) change only the display (also from the image's context menu); a zoomed drawing
// scrolls. Until the user zooms, the whole drawing stays in sight as the window is resized.
#include "print/FinishedDrawing.h"

#include <QPoint>
#include <QSize>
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
  QAction* ZoomIn = nullptr;
  QAction* ZoomOut = nullptr;
  QAction* AllesZeigen = nullptr;
  QScrollArea* Scroller = nullptr;
  ImageWidget* Image = nullptr;  // Picture holds the drawing's pixels, whatever the zoom
  // The drawing beside its pixels (tDrawing::Finished): resolution, sheet, pages, grid and lines;
  // without lines an SVG cannot be saved.
  tFinishedDrawing Finished;

  void Speichern1Click();
  void KopierenClick();
  void DruckenClick();
  // Twice or half the display's size, through 100 % on the way; the point of the drawing at
  // anchor (a point of the scroller's viewport, its centre without one) stays there.
  void ZoomInClick(std::optional<QPoint> anchor = std::nullopt);
  void ZoomOutClick(std::optional<QPoint> anchor = std::nullopt);
  // The whole drawing in sight, at most at its true size.
  void AllesZeigenClick();

  // The display's scale: 1 shows each pixel of the drawing as a pixel of the screen.
  double Zoom() const { return ShownZoom; }
  // Whether the whole drawing is kept in sight (at the start and after "Alles zeigen").
  bool Fitted() const { return FitKept; }
  static constexpr double MaxZoom = 32;

  // Asks for the printer and its settings; false when the user cancels. The print dialog unless
  // a test replaces it.
  static std::function<bool(QPrinter& printer)> ChoosePrinter;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The width the menu bar needs to show every entry.
  int MenuWidth() const;
  // The zoom that shows the whole drawing in room, at most 1.
  double FitZoom(QSize room) const;
  void SetZoom(double zoom, std::optional<QPoint> anchor);
  double ShownZoom = 1;
  bool FitKept = true;
  int WheelTurn = 0;  // the wheel's turn with Ctrl not yet taken as a zoom step
};

// The output window made at start-up; it is never shown.
extern TAusgabe* Ausgabe;
