#include "forms/DrawingOptionsDialog.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/FormKit.h"
#include "forms/OutputWindow.h"
#include "painting/PainterChoice.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/TextConv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TZeichnenOpt* ZeichnenOpt = nullptr;

const char* const NoPainterMessage =
    "Bitte als Zeichen-Algorithmus \"Plasma\", \"Rechteck\" oder \"Punkt\" wählen.";

TZeichnenOpt::TZeichnenOpt() : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("ZeichnenOpt");
  setWindowTitle("ZeichnenOpt");
  SetFormFont(*this);
  move(687, 178);
  resize(274, 94);

  // The text can be typed, but only a chosen entry picks a painter.
  PainterKind = new QComboBox(this);
  PainterKind->setObjectName("PainterKind");
  PainterKind->setEditable(true);
  PainterKind->setInsertPolicy(QComboBox::NoInsert);
  PainterKind->addItems({"Plasma", "Rechteck", "Punkt"});
  PainterKind->setCurrentIndex(-1);
  PainterKind->setEditText("Zeichen-Algorithmus");
  PainterKind->setGeometry(16, 16, 145, 21);

  Res = NewLabel(this, "Res", "Auflösung :", 16, 56, 53, 13);
  ResVal = NewEdit(this, "ResVal", "72", 80, 56, 57, 21);
  DPI = NewLabel(this, "DPI", "DPI", 144, 56, 18, 13);

  OK = NewButton(this, "OK", "OK", 184, 16);
  OK->setDefault(true);
  Abbrechen = NewButton(this, "Abbrechen", "Abbrechen", 184, 56);
  setTabOrder(PainterKind, ResVal);
  setTabOrder(ResVal, OK);
  setTabOrder(OK, Abbrechen);

  connect(OK, &QPushButton::clicked, this, &TZeichnenOpt::OKClick);
  connect(Abbrechen, &QPushButton::clicked, this, &TZeichnenOpt::AbbrechenClick);
  // Return presses OK also from the painter box, Escape "Abbrechen".
  BindDialogKeys(this, OK, Abbrechen);
}

TZeichnenOpt::~TZeichnenOpt() = default;

void TZeichnenOpt::SetSource(tView& view, tAnamorph* anamorph) {
  Source = anamorph;
  SourceWatch = view.Watch([this](tRayObject& obj) {
    if (Source && obj.Id == Source->Id) {
      Source = nullptr;
      hide();
    }
  });
}

void TZeichnenOpt::OKClick() {
  Guarded(EventKind::Command, [this] { MakeDrawing(); });
}

void TZeichnenOpt::MakeDrawing() {
  const int index = PainterKind->currentIndex();
  if (!Source) return;                                 // nothing left to draw
  if (index < 0) throw VarIraError(NoPainterMessage);  // the box opens without a choice

  const long double dpi = StrToFloat(ResVal->text().toStdString());
  // The lattices must belong to the picture as it is now.
  if (Source->OutOfDate()) Doing("Beim Berechnen der Lichtwege", [this] { Source->Compute(); });
  // The painter refuses impossible resolutions before it allocates anything.
  std::unique_ptr<tPainter> painter = MakePainter(PainterChoice(index), *Source, ScaleForDpi(dpi));

  hide();
  Doing("Beim Zeichnen", [&] { painter->Paint(); });
  painter->Bitmap.DotsPerInch = double(dpi);
  // Only a finished drawing replaces the previous one and its output window.
  auto output = std::make_unique<TAusgabe>();
  output->ShowDrawing(painter->Bitmap);
  Output = std::move(output);

  const long double width = painter->MaxU - painter->MinU;
  const long double height = painter->MaxV - painter->MinV;
  painter.reset();
  Dialogs().ShowMessage("Breite " + FloatToStr(width) + " cm\rHöhe " + FloatToStr(height) + " cm");
}

void TZeichnenOpt::AbbrechenClick() { hide(); }
