#include "forms/DrawingOptionsDialog.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/FormKit.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "painting/DrawingPlacement.h"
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
  resize(274, 228);  // 94 without the sheet's controls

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
  ResVal = NewEdit(this, "ResVal", "72", 80, 56, 57, 21, "Auflösung");
  DPI = NewLabel(this, "DPI", "DPI", 144, 56, 18, 13);

  OK = NewButton(this, "OK", "OK", 184, 16);
  OK->setDefault(true);
  Abbrechen = NewButton(this, "Abbrechen", "Abbrechen", 184, 56);
  setTabOrder(PainterKind, ResVal);
  setTabOrder(ResVal, OK);
  setTabOrder(OK, Abbrechen);

  connect(OK, &QPushButton::clicked, this, &TZeichnenOpt::OKClick);
  connect(Abbrechen, &QPushButton::clicked, this, &TZeichnenOpt::AbbrechenClick);
  BuildSheetControls();
  // Return presses OK also from the painter box, Escape "Abbrechen".
  BindDialogKeys(this, OK, Abbrechen);
}

TZeichnenOpt::~TZeichnenOpt() = default;

void TZeichnenOpt::SetSource(tView& view, tAnamorph* anamorph) {
  Source = anamorph;
  SourceView = &view;
  SourceWatch = view.Watch([this](tRayObject& obj) {
    if (Source && obj.Id == Source->Id) {
      Source = nullptr;
      SourceView = nullptr;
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

  const long double dpi = FieldValue(*ResVal);
  const tSheetRequest sheet = ReadSheet();
  // The lattices must belong to the picture as it is now.
  if (Source->OutOfDate()) Doing("Beim Berechnen der Lichtwege", [this] { Source->Compute(); });
  // The painter refuses impossible resolutions before it allocates anything.
  auto drawing = std::make_unique<tDrawing>(PainterChoice(index), *Source, dpi, sheet, false);
  tPainter& made = drawing->Painter();
  bool shown = std::int64_t(made.OutWidth) * made.OutHeight <= ShownPixelLimit;
  if (shown) {
    try {
      made.AllocateBitmap();
    } catch (const VarIraError&) {  // not enough memory for the whole bitmap
      shown = false;
    }
  }
  if (!shown) {
    SaveWithoutWindow(*drawing, dpi);
    return;
  }

  hide();
  Doing("Beim Zeichnen", [&] { drawing->Paint(); });
  tPainter& painter = drawing->Painter();
  painter.Bitmap.DotsPerInch = double(dpi);
  // Only a finished drawing replaces the previous one and its output window.
  auto output = std::make_unique<TAusgabe>();
  output->ShowDrawing(painter.Bitmap);
  if (const auto& placed = drawing->Placement())
    output->SheetPage = PdfPageCm{double(placed->Sheet.Size.WidthCm), double(placed->Sheet.Size.HeightCm)};
  Output = std::move(output);
  Placement = drawing->Placement();
  Frame = drawing->Frame();
  DrawingMade(*SourceView, *Source, DrawingOf(painter), *Output);

  const std::string message = SizeMessage(*drawing);
  drawing.reset();
  Dialogs().ShowMessage(message);
}

void TZeichnenOpt::AbbrechenClick() { hide(); }
