#include "forms/OutputWindow.h"

#include "forms/FormKit.h"
#include "forms/ImageWidget.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "platform/PictureFile.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <filesystem>

TAusgabe* Ausgabe = nullptr;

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
  connect(Speichern1, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { Speichern1Click(); }); });
  connect(Kopieren, &QAction::triggered, this,
          [this] { Guarded(EventKind::Command, [this] { KopierenClick(); }); });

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
  // The client is the drawing, unless the screen's free area is smaller: then it scrolls.
  int clientW = w, clientH = h + MainMenu1->sizeHint().height();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    clientW = std::min(clientW, free.width());
    clientH = std::min(clientH, free.height());
  }
  show();
  resize(clientW, clientH);
  Image->update();
}

void TAusgabe::Speichern1Click() {
  const std::optional<std::string> name = Dialogs().SaveFile(DrawingFileFilter);
  if (!name) return;
  std::error_code ec;
  if (std::filesystem::exists(*name, ec) &&
      !Dialogs().Confirm("Die Datei „" + *name + "“ gibt es schon. Soll sie ersetzt werden?"))
    return;
  // PNG or PDF by the name's extension (the dialog adds the chosen filter's), else BMP. Written
  // beside the target and moved into place: a failed write keeps an existing file.
  SaveDrawing(Image->Picture, *name, DrawingFormatOfName(*name).value_or(DrawingFormat::Bmp), SheetPage);
}

void TAusgabe::KopierenClick() { Dialogs().SetClipboardBitmap(Image->Picture); }
