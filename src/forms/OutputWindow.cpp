#include "forms/OutputWindow.h"

#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "forms/InputGate.h"
#include "forms/PrintDrawing.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "print/Drawing.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>

TAusgabe* Ausgabe = nullptr;

namespace {
// The window system's frame around window. Under X11 it is known only some time after the first
// show; until then the frame of another window of the program stands in for it.
QSize FrameOf(const QWidget& window) {
  const auto frame = [](const QWidget& w) { return w.frameGeometry().size() - w.size(); };
  const QSize own = frame(window);
  if (own.width() > 0 || own.height() > 0) return own;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    const QSize theirs = other != &window && other->isVisible() ? frame(*other) : QSize();
    if (theirs.width() > 0 || theirs.height() > 0) return theirs;
  }
  return own;
}
}  // namespace

std::function<bool(QPrinter& printer)> TAusgabe::ChoosePrinter = [](QPrinter& printer) {
  // Behind an input gate like every other dialog, so the program's close request is not lost.
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle("Drucken");
  return RunGated(dialog) == QDialog::Accepted;
};

TAusgabe::TAusgabe()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("Ausgabe");
  setWindowTitle("Ausgabe");
  move(543, 189);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  Speichern1 = MainMenu1->addAction("Speichern");
  Speichern1->setObjectName("Speichern1");
  Kopieren = MainMenu1->addAction("Kopieren");
  Kopieren->setObjectName("Kopieren");
  Drucken = MainMenu1->addAction("Drucken ...");
  Drucken->setObjectName("Drucken");
  // The window's keys, as the main window's menus have theirs.
  Speichern1->setShortcut(QKeySequence("Ctrl+S"));
  Kopieren->setShortcut(QKeySequence("Ctrl+C"));
  Drucken->setShortcut(QKeySequence("Ctrl+P"));
  connect(Speichern1, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { Speichern1Click(); }); });
  connect(Kopieren, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { KopierenClick(); }); });
  connect(Drucken, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { DruckenClick(); }); });

  // The zoom: keys of the window, and the image's context menu.
  ZoomIn = new QAction("Zoom&+", this);
  ZoomIn->setObjectName("ZoomIn");
  ZoomIn->setShortcuts({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")});
  ZoomOut = new QAction("Zoom&-", this);
  ZoomOut->setObjectName("ZoomOut");
  ZoomOut->setShortcut(QKeySequence("Ctrl+-"));
  AllesZeigen = new QAction("&Alles zeigen", this);
  AllesZeigen->setObjectName("AllesZeigen");
  AllesZeigen->setShortcut(QKeySequence("Ctrl+0"));
  connect(ZoomIn, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { ZoomInClick(); }); });
  connect(ZoomOut, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { ZoomOutClick(); }); });
  connect(AllesZeigen, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { AllesZeigenClick(); }); });
  addActions({ZoomIn, ZoomOut, AllesZeigen});

  Image = new ImageWidget(403, 283);
  Image->setObjectName("Image");
  Image->setContextMenuPolicy(Qt::ActionsContextMenu);
  Image->addActions({ZoomIn, ZoomOut, AllesZeigen});
  Scroller = new QScrollArea(this);
  Scroller->setObjectName("Scroller");
  Scroller->setWidget(Image);
  Scroller->setFrameShape(QFrame::NoFrame);
  Scroller->setWidgetResizable(false);
  Scroller->setAlignment(Qt::AlignCenter);
  Scroller->installEventFilter(this);              // a new size keeps the whole drawing in sight
  Scroller->viewport()->installEventFilter(this);  // Ctrl with the wheel zooms
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Scroller);
  resize(403, 283 + MainMenu1->sizeHint().height());
}

void TAusgabe::ShowDrawing(Bitmap& drawing) {
  Image->Picture.Swap(drawing);
  Image->PictureChanged();
  const int w = Image->Picture.Width(), h = Image->Picture.Height();
  const int menuH = MainMenu1->sizeHint().height();
  // The client is the whole drawing, but never narrower than the whole menu (a tiny drawing would
  // hide "Speichern" behind "»"), and never larger than the screen's free area: then the drawing
  // is shown reduced to fit.
  setMinimumWidth(MenuWidth());
  show();  // shown first: the frame may be known from here on
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, w, h + menuH);
  const QSize frame = FrameOf(*this);
  const double zoom = FitZoom(QSize(free.width() - frame.width(), free.height() - frame.height() - menuH));
  FitKept = true;
  SetZoom(zoom, std::nullopt);
  const int clientW = std::min(std::max(Image->width(), MenuWidth()), free.width() - frame.width());
  const int clientH = std::min(Image->height() + menuH, free.height() - frame.height());
  resize(clientW, clientH);
  if (screen) {
    // The whole window on the screen.
    const QSize outer = QSize(clientW, clientH) + frame;
    move(std::max(free.left(), std::min(x(), free.right() + 1 - outer.width())),
         std::max(free.top(), std::min(y(), free.bottom() + 1 - outer.height())));
  }
}

double TAusgabe::FitZoom(QSize room) const {
  const int w = Image->Picture.Width(), h = Image->Picture.Height();
  if (w <= 0 || h <= 0 || room.width() <= 0 || room.height() <= 0) return 1;
  // Short of a whole pixel more than the room, so the limiting side fills it exactly after the
  // display's rounding down, and fitting again to that size gives the same display.
  constexpr double slack = 1 - 1e-6;
  return std::min({1.0, (room.width() + slack) / w, (room.height() + slack) / h});
}

void TAusgabe::SetZoom(double zoom, std::optional<QPoint> anchor) {
  // No side beyond what the painter's coordinates hold, none below a pixel.
  const int longer = std::max({1, Image->Picture.Width(), Image->Picture.Height()});
  zoom = std::clamp(zoom, 1.0 / longer, std::min(MaxZoom, double(1 << 22) / longer));
  QWidget* viewport = Scroller->viewport();
  const QPoint at = anchor.value_or(viewport->rect().center());
  // The drawing's point under the anchor, in pixels of the drawing.
  const QPointF spot = QPointF(Image->mapFrom(viewport, at)) / ShownZoom;
  ShownZoom = zoom;
  // The whole drawing in sight needs no scroll bars; left as needed, they might stay from a
  // smaller window.
  const Qt::ScrollBarPolicy bars = FitKept ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
  Scroller->setHorizontalScrollBarPolicy(bars);
  Scroller->setVerticalScrollBarPolicy(bars);
  Image->ShowScaled(zoom);
  Scroller->horizontalScrollBar()->setValue(int(std::lround(spot.x() * zoom)) - at.x());
  Scroller->verticalScrollBar()->setValue(int(std::lround(spot.y() * zoom)) - at.y());
}

void TAusgabe::ZoomInClick(std::optional<QPoint> anchor) {
  FitKept = false;
  SetZoom(ShownZoom < 1 && ShownZoom * 2 > 1 ? 1 : ShownZoom * 2, anchor);
}

void TAusgabe::ZoomOutClick(std::optional<QPoint> anchor) {
  FitKept = false;
  SetZoom(ShownZoom > 1 && ShownZoom / 2 < 1 ? 1 : ShownZoom / 2, anchor);
}

void TAusgabe::AllesZeigenClick() {
  FitKept = true;
  SetZoom(FitZoom(Scroller->maximumViewportSize()), std::nullopt);
}

bool TAusgabe::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Scroller && event->type() == QEvent::Resize && FitKept)
    SetZoom(FitZoom(Scroller->maximumViewportSize()), std::nullopt);
  if (watched == Scroller->viewport() && event->type() == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (wheel->modifiers() & Qt::ControlModifier) {
      // One step per notch of the wheel (120); a touchpad's smaller deltas add up to one.
      WheelTurn += wheel->angleDelta().y();
      const QPoint at = wheel->position().toPoint();
      Guarded(EventKind::Command, [this, at] {
        for (; WheelTurn >= 120; WheelTurn -= 120) ZoomInClick(at);
        for (; WheelTurn <= -120; WheelTurn += 120) ZoomOutClick(at);
      });
      return true;  // no scrolling with Ctrl
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TAusgabe::MenuWidth() const {
  // The bar lays its entries out in its own width: measure them in one wide enough for all.
  const int saved = MainMenu1->width();
  MainMenu1->resize(4096, MainMenu1->height());
  int right = 0;
  for (QAction* action : MainMenu1->actions())
    right = std::max(right, MainMenu1->actionGeometry(action).right() + 1);
  MainMenu1->resize(saved, MainMenu1->height());
  return right + MainMenu1->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, MainMenu1) +
         MainMenu1->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, MainMenu1);
}

void TAusgabe::Speichern1Click() {
  // Pages come only as a PDF, so then the dialog offers that first.
  const std::optional<std::string> name =
      Dialogs().SaveFile(Finished.Pages ? PagesDrawingFileFilter : DrawingFileFilter);
  if (!name) return;
  std::error_code ec;
  if (std::filesystem::exists(*name, ec) &&
      !Dialogs().Confirm("Die Datei „" + *name + "“ gibt es schon. Soll sie ersetzt werden?"))
    return;
  // The format by the name's extension (the dialog adds the chosen filter's), as every save
  // chooses it. Written beside the target and moved into place: a failed write keeps an existing
  // file.
  Finished.Save(*name, FinishedPixels(Image->Picture));
}

void TAusgabe::KopierenClick() { Dialogs().SetClipboardBitmap(Image->Picture); }

void TAusgabe::DruckenClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName("VarIra");
  if (!ChoosePrinter(printer)) return;
  PrintDrawing(printer, Finished, Image->Picture);
}
