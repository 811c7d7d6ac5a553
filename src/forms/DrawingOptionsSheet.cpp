// TZeichnenOpt ("ZeichnenOpt"), its sheet: the controls below the painter and the resolution, what
// they ask for, and the size message that tells how much of the picture reached the sheet.
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "painting/Painter.h"
#include "platform/TextConv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {
// Every box gets the same 145 by 17 pixels whatever its caption, and the form is not grown for it,
// so a longer caption needs a wider box here.
QCheckBox* NewCheckBox(QWidget* form, const char* name, const QString& caption, int left, int top,
                       bool checked) {
  auto* box = new QCheckBox(caption, form);
  box->setObjectName(name);
  box->setGeometry(left, top, 145, 17);
  box->setChecked(checked);
  return box;
}

QString Text(long double value) { return QString::fromStdString(FloatToStr(value)); }
}  // namespace

// Needs ResVal to exist already, because the tab order continues from it. The formats are added in
// the order of their numbers from 0, so a row of BlattKind converts straight to a SheetFormat; the
// other methods rely on that.
void TZeichnenOpt::BuildSheetControls() {
  Blatt = NewLabel(this, "Blatt", "Blatt:", 16, 96, 53, 13);
  BlattKind = new QComboBox(this);
  BlattKind->setObjectName("BlattKind");
  for (int i = 0; i < SheetFormatCount; ++i) BlattKind->addItem(SheetFormatName(SheetFormat(i)));
  BlattKind->setGeometry(80, 92, 145, 21);

  const tSheetSize a4 = *FormatSize(SheetFormat::A4Portrait);
  Breite = NewLabel(this, "Breite", "Breite:", 16, 124, 53, 13);
  BreiteVal = NewEdit(this, "BreiteVal", Text(a4.WidthCm), 80, 120, 45, 21, "Breite");
  Hoehe = NewLabel(this, "Hoehe", "Höhe:", 136, 124, 33, 13);
  HoeheVal = NewEdit(this, "HoeheVal", Text(a4.HeightCm), 176, 120, 45, 21, "Höhe");
  BlattCm = NewLabel(this, "BlattCm", "cm", 228, 124, 15, 13);

  LageAuto = NewCheckBox(this, "LageAuto", "Lage automatisch", 16, 148, true);
  LageU = NewLabel(this, "LageU", "Ecke u:", 16, 176, 53, 13);
  LageUVal = NewEdit(this, "LageUVal", "0", 80, 172, 45, 21, "Ecke u");
  LageV = NewLabel(this, "LageV", "v:", 136, 176, 33, 13);
  LageVVal = NewEdit(this, "LageVVal", "0", 176, 172, 45, 21, "Ecke v");
  LageCm = NewLabel(this, "LageCm", "cm", 228, 176, 15, 13);

  Markierungen = NewCheckBox(this, "Markierungen", "Markierungen", 16, 200, false);

  // After the resolution, in the order they stand.
  setTabOrder(ResVal, BlattKind);
  setTabOrder(BlattKind, BreiteVal);
  setTabOrder(BreiteVal, HoeheVal);
  setTabOrder(HoeheVal, LageAuto);
  setTabOrder(LageAuto, LageUVal);
  setTabOrder(LageUVal, LageVVal);
  setTabOrder(LageVVal, Markierungen);

  // Connected only after the list is filled: the first added item becomes the current one and
  // would call BlattKindChange before the edits exist. The call at the end then sets the starting
  // state.
  connect(BlattKind, &QComboBox::currentIndexChanged, this, &TZeichnenOpt::BlattKindChange);
  connect(LageAuto, &QCheckBox::clicked, this, &TZeichnenOpt::LageAutoClick);
  BlattKindChange();
}

// Choosing a format sets the marks to its default, on for a sheet and off for the whole picture,
// and so replaces an earlier tick. The tick of LageAuto is kept even while the box is disabled.
void TZeichnenOpt::BlattKindChange() {
  const auto kind = SheetFormat(BlattKind->currentIndex());
  const bool sheet = kind != SheetFormat::Whole;
  // A fixed format shows its size; "Eigenes Format" keeps what was typed.
  if (const auto size = FormatSize(kind)) {
    BreiteVal->setText(Text(size->WidthCm));
    HoeheVal->setText(Text(size->HeightCm));
  }
  BreiteVal->setEnabled(kind == SheetFormat::Custom);
  HoeheVal->setEnabled(kind == SheetFormat::Custom);
  LageAuto->setEnabled(sheet);
  Markierungen->setChecked(sheet);
  LageAutoClick();
}

// The corner fields open only when a sheet is chosen and its position is not automatic. Closing
// them keeps their text, so it is there again when they reopen.
void TZeichnenOpt::LageAutoClick() {
  const bool given = BlattKind->currentIndex() != int(SheetFormat::Whole) && !LageAuto->isChecked();
  LageUVal->setEnabled(given);
  LageVVal->setEnabled(given);
}

// A field that holds no number ends the reading with the error from FieldValue, and by then
// settings may be partly filled. SheetOrigin is written only for a sheet with a given corner;
// otherwise it stays as the caller passed it.
void TZeichnenOpt::ReadSheet(tDrawingSettings& settings) const {
  const auto kind = SheetFormat(BlattKind->currentIndex());
  if (kind == SheetFormat::Custom) {
    // Both fields are read before Sheet is assigned, width first: with two bad entries the width
    // is the one reported, and Sheet is unchanged.
    settings.Sheet = tSheetSize{FieldValue(*BreiteVal), FieldValue(*HoeheVal)};
    CheckSheetSize(*settings.Sheet);
  } else {
    settings.Sheet = FormatSize(kind);
  }
  if (settings.Sheet && !LageAuto->isChecked())
    settings.SheetOrigin = tPaperPoint{FieldValue(*LageUVal), FieldValue(*LageVVal)};
  settings.Marks = Markierungen->isChecked();
}

// The reverse of ReadSheet. The order matters: BlattKindChange fills in sizes and the default
// marks, so the values from settings have to come after it.
void TZeichnenOpt::ShowSheet(const tDrawingSettings& settings) {
  SheetFormat kind = SheetFormat::Whole;
  if (settings.Sheet) kind = FixedFormatOfSize(*settings.Sheet).value_or(SheetFormat::Custom);
  BlattKind->setCurrentIndex(int(kind));
  // Called by hand because setting the row that is already current sends no signal.
  BlattKindChange();
  if (settings.Sheet) {
    BreiteVal->setText(Text(settings.Sheet->WidthCm));
    HoeheVal->setText(Text(settings.Sheet->HeightCm));
  }
  LageAuto->setChecked(!settings.SheetOrigin);
  if (settings.SheetOrigin) {
    LageUVal->setText(Text(settings.SheetOrigin->U));
    LageVVal->setText(Text(settings.SheetOrigin->V));
  }
  // The box reports clicks by the user only, not setChecked, so the corner fields have to be
  // updated here.
  LageAutoClick();
  Markierungen->setChecked(settings.WithMarks());
}

// The lines are separated by a carriage return. Without a placement the message gives the extent
// of the painter's u and v ranges; with one it gives the sheet's size and the covered share.
std::string TZeichnenOpt::SizeMessage(const tDrawing& drawing) const {
  const auto& placed = drawing.Placement();
  if (!placed) {
    const tPainter& painter = drawing.Painter();
    const long double width = painter.MaxU - painter.MinU;
    const long double height = painter.MaxV - painter.MinV;
    return "Breite " + FloatToStr(width) + " cm\rHöhe " + FloatToStr(height) + " cm";
  }
  // Tenths of a percent, rounded down: 100 % only when the whole picture is on the sheet. The share
  // is a ratio of counts up to 10^6, so 10^-9 only makes up for its rounding as a double.
  const long double percent = std::floor(placed->Coverage * 1000.0L + 1e-9L) / 10;
  return "Breite " + FloatToStr(placed->Sheet.Size.WidthCm) + " cm\rHöhe " +
         FloatToStr(placed->Sheet.Size.HeightCm) + " cm\r" + FloatToStr(percent) +
         " % des Bildes liegen auf dem Blatt";
}
