#include "forms/OutputWindow.h"

#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "forms/PrintDrawing.h"
#include "painting/Drawing.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

TAusgabe* Ausgabe = nullptr;

std::function<bool(QPrinter& printer)> TAusgabe::ChoosePrinter = [](QPrinter& printer) {
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle("Drucken");
  return dialog.exec() == QDialog::Accepted;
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

  Image = new ImageWidget(403, 283);
  Image->setObjectName("Image");
  Scroller = new QScrollArea(this);
  Scroller->setWidget(Image);
  Scroller->setFrameShape(QFrame::NoFrame);
  Scroller->setWidgetResizable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Scroller);
  resize(403, 283 + MainMenu1->sizeHint().height());
}

void TAusgabe::ShowDrawing(Bitmap& drawing) {
  Image->Picture.Swap(drawing);
  const int w = Image->Picture.Width(), h = Image->Picture.Height();
  Image->setMinimumSize(w, h);
  Image->resize(w, h);
  // The client is the drawing, but never narrower than the whole menu (a tiny drawing would hide
  // "Speichern" behind "»"), and never larger than the screen's free area: then it scrolls.
  setMinimumWidth(MenuWidth());
  int clientW = std::max(w, MenuWidth()), clientH = h + MainMenu1->sizeHint().height();
  show();  // the frame is known from here on
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    clientW = std::min(clientW, free.width() - frame.width());
    clientH = std::min(clientH, free.height() - frame.height());
    resize(clientW, clientH);
    // The whole window on the screen, so its scroll bars can be reached.
    const QSize outer = QSize(clientW, clientH) + frame;
    move(std::max(free.left(), std::min(x(), free.right() + 1 - outer.width())),
         std::max(free.top(), std::min(y(), free.bottom() + 1 - outer.height())));
  } else {
    resize(clientW, clientH);
  }
  Image->update();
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
      Dialogs().SaveFile(Pdf.Pages ? PagesDrawingFileFilter : DrawingFileFilter);
  if (!name) return;
  std::error_code ec;
  if (std::filesystem::exists(*name, ec) &&
      !Dialogs().Confirm("Die Datei „" + *name + "“ gibt es schon. Soll sie ersetzt werden?"))
    return;
  // PNG, PDF or SVG by the name's extension (the dialog adds the chosen filter's), else BMP, as
  // tDrawing::Save chooses. Written beside the target and moved into place: a failed write keeps
  // an existing file.
  if (IsSvgName(*name)) {
    if (Pdf.Pages) throw VarIraError(PagesNeedPdfMessage);
    if (!Lines) throw VarIraError("Diese Zeichnung gibt es nicht als Linien.");
    SaveSvgFile(*name, Lines->WidthCm, Lines->HeightCm, Lines->Lines, VectorLineCm, Lines->Labels);
    return;
  }
  const DrawingFormat format = DrawingFormatOfName(*name).value_or(DrawingFormat::Bmp);
  if (format == DrawingFormat::Pdf) {
    SaveDrawingPdf(Image->Picture, *name, Pdf);
    return;
  }
  if (Pdf.Pages) throw VarIraError(PagesNeedPdfMessage);
  SaveDrawing(Image->Picture, *name, format);
}

void TAusgabe::KopierenClick() { Dialogs().SetClipboardBitmap(Image->Picture); }

void TAusgabe::DruckenClick() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName("VarIra");
  if (!ChoosePrinter(printer)) return;
  const long double overlap = Pdf.Pages ? Pdf.Pages->OverlapCm : DefaultPageOverlapCm;
  PrintDrawing(printer, Image->Picture, Pdf.Dpi, overlap);
}
