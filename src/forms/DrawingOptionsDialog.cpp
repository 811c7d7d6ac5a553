#include "forms/DrawingOptionsDialog.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/FormKit.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "painting/PainterChoice.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "platform/Guard.h"
#include "platform/TextConv.h"

#include <QCheckBox>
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
  resize(274, 228);  // 94 without the sheet's controls; the pages' and the grid's add more

  // A list to choose from: nothing can be typed. "Zeichen-Algorithmus" shows until a painter is
  // chosen.
  PainterKind = new QComboBox(this);
  PainterKind->setObjectName("PainterKind");
  PainterKind->addItems({"Plasma", "Rechteck", "Punkt"});
  PainterKind->setPlaceholderText("Zeichen-Algorithmus");
  PainterKind->setCurrentIndex(-1);
  PainterKind->setGeometry(16, 16, 145, 21);

  Res = NewLabel(this, "Res", "Auflösung:", 16, 56, 53, 13);
  ResVal = NewEdit(this, "ResVal", "72", 80, 56, 57, 21, "Auflösung");
  DPI = NewLabel(this, "DPI", "DPI", 144, 56, 18, 13);

  OK = NewButton(this, "OK", "OK", 184, 16);
  OK->setDefault(true);
  Abbrechen = NewButton(this, "Abbrechen", "Abbrechen", 184, 56);
  setTabOrder(PainterKind, ResVal);

  connect(OK, &QPushButton::clicked, this, &TZeichnenOpt::OKClick);
  connect(Abbrechen, &QPushButton::clicked, this, &TZeichnenOpt::AbbrechenClick);
  BuildSheetControls();
  BuildPagesControls();
  // Tab runs through the fields from top to bottom, then to OK and "Abbrechen".
  setTabOrder(NurRaster, OK);
  setTabOrder(OK, Abbrechen);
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
  if (!Source) return;  // nothing left to draw
  const tDrawingSettings settings = Settings();
  emit SettingsChosen(settings);
  // The lattices must belong to the picture as it is now.
  Source->ComputeIfOutOfDate();
  // The painter refuses impossible resolutions before it allocates anything.
  auto drawing = std::make_unique<tDrawing>(*Source, settings);
  if (!FitsWindow(*drawing)) {
    SaveWithoutWindow(*drawing);
    return;
  }

  hide();
  Doing("Beim Zeichnen", [&] { drawing->Paint(); });
  // Only a finished drawing replaces the previous one and its output window.
  auto output = std::make_unique<TAusgabe>();
  output->ShowDrawing(drawing->Painter().Bitmap);
  output->Finished = drawing->Finished();
  Output = std::move(output);
  Placement = drawing->Placement();
  Frame = drawing->Frame();
  DrawingMade(*SourceView, *Source, Frame, *Output);

  const std::string message = SizeMessage(*drawing);
  drawing.reset();
  Dialogs().ShowMessage(message);
}

tDrawingSettings TZeichnenOpt::Settings() const {
  const int index = PainterKind->currentIndex();
  if (index < 0) throw VarIraError(NoPainterMessage);  // the box opens without a choice
  tDrawingSettings settings;
  settings.Painter = PainterChoice(index);
  settings.Dpi = FieldValue(*ResVal);
  ReadSheet(settings);
  ReadPagesAndGrid(settings);
  settings.Tolerance = ShownTolerance;
  return settings;
}

void TZeichnenOpt::ShowSettings(const tDrawingSettings& settings) {
  PainterKind->setCurrentIndex(int(settings.Painter));
  ResVal->setText(QString::fromStdString(FloatToStr(settings.Dpi)));
  ShowSheet(settings);
  ShowPagesAndGrid(settings);
  ShownTolerance = settings.Tolerance;
}

void TZeichnenOpt::AbbrechenClick() { hide(); }
