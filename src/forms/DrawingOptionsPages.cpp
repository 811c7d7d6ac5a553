// TZeichnenOpt ("ZeichnenOpt"), its pages and grid: the controls below the sheet's. "Seiten" cuts
// a PDF of the drawing over pages of a printer's format with "Rand" and "Überlappung"; "Raster"
// lays the drawing grid of columns × rows over the picture, "nur Raster" without the picture.
#include "forms/DrawingOptionsDialog.h"
#include "forms/FormKit.h"
#include "platform/Errors.h"
#include "platform/TextConv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {
// The fixed formats a page can take: the sheet's, without "Ganze Zeichnung" and "Eigenes Format".
constexpr SheetFormat FirstPageFormat = SheetFormat::A4Portrait;
constexpr SheetFormat LastPageFormat = SheetFormat::LetterLandscape;
constexpr int FixedPageItems = int(LastPageFormat) - int(FirstPageFormat) + 2;  // and "Keine"

QString Text(long double value) { return QString::fromStdString(FloatToStr(value)); }

// A count of cells in an edit: a whole number 1 .. MaxGridCells.
int GridCount(QLineEdit& edit) {
  const long double value = FieldValue(edit);
  if (!(value >= 1 && value <= MaxGridCells && value == std::floor(value))) {
    edit.setFocus();
    edit.selectAll();
    throw VarIraError(GridSizeMessage);
  }
  return int(value);
}
}  // namespace

void TZeichnenOpt::BuildPagesControls() {
  Seiten = NewLabel(this, "Seiten", "Seiten:", 16, 232, 53, 13);
  SeitenKind = new QComboBox(this);
  SeitenKind->setObjectName("SeitenKind");
  SeitenKind->addItem("Keine");
  for (int i = int(FirstPageFormat); i <= int(LastPageFormat); ++i)
    SeitenKind->addItem(SheetFormatName(SheetFormat(i)));
  SeitenKind->setGeometry(80, 228, 145, 21);
  Rand = NewLabel(this, "Rand", "Rand:", 16, 260, 53, 13);
  // "Überlappung:" needs more room than the sheet's labels: both edits stand further right.
  RandVal = NewEdit(this, "RandVal", Text(DefaultPageMarginCm), 104, 256, 45, 21, "Rand");
  RandCm = NewLabel(this, "RandCm", "cm", 156, 260, 15, 13);
  Ueberlappung = NewLabel(this, "Ueberlappung", "Überlappung:", 16, 288, 80, 13);
  UeberlappungVal =
      NewEdit(this, "UeberlappungVal", Text(DefaultPageOverlapCm), 104, 284, 45, 21, "Überlappung");
  UeberlappungCm = NewLabel(this, "UeberlappungCm", "cm", 156, 288, 15, 13);

  Raster = new QCheckBox("Raster", this);
  Raster->setObjectName("Raster");
  Raster->setGeometry(16, 316, 60, 17);
  const tGridSettings grid;
  SpaltenVal = NewEdit(this, "SpaltenVal", QString::number(grid.Columns), 80, 314, 33, 21, "Raster Spalten");
  Mal = NewLabel(this, "Mal", "×", 117, 318, 8, 13);
  ZeilenVal = NewEdit(this, "ZeilenVal", QString::number(grid.Rows), 130, 314, 33, 21, "Raster Zeilen");
  NurRaster = new QCheckBox("nur Raster", this);
  NurRaster->setObjectName("NurRaster");
  NurRaster->setGeometry(176, 316, 90, 17);
  resize(width(), 344);

  setTabOrder(Markierungen, SeitenKind);
  setTabOrder(SeitenKind, RandVal);
  setTabOrder(RandVal, UeberlappungVal);
  setTabOrder(UeberlappungVal, Raster);
  setTabOrder(Raster, SpaltenVal);
  setTabOrder(SpaltenVal, ZeilenVal);
  setTabOrder(ZeilenVal, NurRaster);

  connect(SeitenKind, &QComboBox::currentIndexChanged, this, &TZeichnenOpt::SeitenKindChange);
  connect(Raster, &QCheckBox::toggled, this, &TZeichnenOpt::RasterClick);
  SeitenKindChange();
  RasterClick();
}

void TZeichnenOpt::SeitenKindChange() {
  const bool pages = SeitenKind->currentIndex() > 0;
  RandVal->setEnabled(pages);
  UeberlappungVal->setEnabled(pages);
}

void TZeichnenOpt::RasterClick() {
  const bool grid = Raster->isChecked();
  SpaltenVal->setEnabled(grid);
  ZeilenVal->setEnabled(grid);
  NurRaster->setEnabled(grid);
}

void TZeichnenOpt::ReadPagesAndGrid(tDrawingSettings& settings) const {
  const int index = SeitenKind->currentIndex();
  if (index > 0) {
    tPageSettings pages;
    // The entry after the fixed formats is the file's own size, kept as it came.
    pages.Format = index < FixedPageItems ? *FormatSize(SheetFormat(int(FirstPageFormat) + index - 1))
                                          : OwnPageFormat.value_or(tSheetSize{21, 29.7L});
    pages.MarginCm = FieldValue(*RandVal);
    pages.OverlapCm = FieldValue(*UeberlappungVal);
    CheckPageSettings(pages);
    settings.Pages = pages;
  }
  if (Raster->isChecked()) {
    settings.Grid = tGridSettings{GridCount(*SpaltenVal), GridCount(*ZeilenVal)};
    settings.GridOnly = NurRaster->isChecked();
  }
}

void TZeichnenOpt::ShowPagesAndGrid(const tDrawingSettings& settings) {
  // Only a file's own page size needs the entry after the fixed formats.
  while (SeitenKind->count() > FixedPageItems) SeitenKind->removeItem(FixedPageItems);
  OwnPageFormat.reset();
  int index = 0;
  if (settings.Pages) {
    const std::optional<SheetFormat> fixed = FixedFormatOfSize(settings.Pages->Format);
    if (fixed && *fixed >= FirstPageFormat && *fixed <= LastPageFormat) {
      index = int(*fixed) - int(FirstPageFormat) + 1;
    } else {
      OwnPageFormat = settings.Pages->Format;
      SeitenKind->addItem(QString::fromStdString("Eigenes Format " + FloatToStr(OwnPageFormat->WidthCm) +
                                                 " × " + FloatToStr(OwnPageFormat->HeightCm) + " cm"));
      index = FixedPageItems;
    }
    RandVal->setText(Text(settings.Pages->MarginCm));
    UeberlappungVal->setText(Text(settings.Pages->OverlapCm));
  }
  SeitenKind->setCurrentIndex(index);
  SeitenKindChange();
  Raster->setChecked(settings.Grid.has_value());
  if (settings.Grid) {
    SpaltenVal->setText(QString::number(settings.Grid->Columns));
    ZeilenVal->setText(QString::number(settings.Grid->Rows));
  }
  NurRaster->setChecked(settings.Grid && settings.GridOnly);
  RasterClick();
}
