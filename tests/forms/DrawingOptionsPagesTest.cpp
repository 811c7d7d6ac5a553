// The drawing options' pages and grid ("Seiten", "Raster") in the real form, and printing from the
// output window ("Drucken ...") through the printer class into a PDF file.
#include "anamorphosis/Anamorphosis.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/ImageWidget.h"
#include "forms/OutputWindow.h"
#include "forms/PrintDrawing.h"
#include "forms/QtDialogs.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "support/FormLayout.h"
#include "support/MainWindowFixture.h"
#include "support/PdfInspect.h"
#include "support/ReadAll.h"
#include "support/SixCellsFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
using formlayout::ExpectControls;

class DrawingOptionsPagesTest : public SixCellsFixture {
protected:
  void SetUp() override {
    SixCellsFixture::SetUp();
    Dir = fs::temp_directory_path() / ("varira-pages-form-" + std::to_string(::getpid()));
    fs::create_directories(Dir);
  }
  void TearDown() override {
    TAusgabe::ChoosePrinter = SavedChooser;
    fs::remove_all(Dir);
    SixCellsFixture::TearDown();
  }

  // Prints the output window's drawing into a PDF file of A4 with 5 mm margins; its text.
  std::string PrintToPdf() {
    const fs::path file = Dir / "printed.pdf";
    TAusgabe::ChoosePrinter = [&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(file.string()));
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
      return true;
    };
    Form->Output->Drucken->trigger();
    return fs::exists(file) ? ReadAll(file) : std::string();
  }

  fs::path Dir;
  std::function<bool(QPrinter&)> SavedChooser = TAusgabe::ChoosePrinter;
};

TEST_F(DrawingOptionsPagesTest, ControlsBelowTheSheetsWithTheirDefaults) {
  ExpectControls(*Form, {
                            {"Seiten", "Seiten:", {16, 232, 53, 13}},
                            {"SeitenKind", "Keine", {80, 228, 145, 21}},
                            {"Rand", "Rand:", {16, 260, 53, 13}},
                            {"RandVal", "0,5", {104, 256, 45, 21}},
                            {"Ueberlappung", "Überlappung:", {16, 288, 80, 13}},
                            {"UeberlappungVal", "1", {104, 284, 45, 21}},
                            {"SpaltenVal", "8", {80, 314, 33, 21}},
                            {"ZeilenVal", "6", {130, 314, 33, 21}},
                        });
  const QStringList items{"Keine", "A4 hoch", "A4 quer", "A3 hoch", "A3 quer", "Letter hoch", "Letter quer"};
  ASSERT_EQ(Form->SeitenKind->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(Form->SeitenKind->itemText(i), items[i]);
  EXPECT_EQ(Form->Raster->text(), "Raster");
  EXPECT_EQ(Form->NurRaster->text(), "nur Raster");
  EXPECT_FALSE(Form->Raster->isChecked());
  // Without pages and grid their entries wait.
  EXPECT_FALSE(Form->RandVal->isEnabled());
  EXPECT_FALSE(Form->SpaltenVal->isEnabled());
  EXPECT_FALSE(Form->NurRaster->isEnabled());
  Form->SeitenKind->setCurrentIndex(1);
  Form->Raster->click();
  EXPECT_TRUE(Form->RandVal->isEnabled());
  EXPECT_TRUE(Form->UeberlappungVal->isEnabled());
  EXPECT_TRUE(Form->ZeilenVal->isEnabled());
  EXPECT_TRUE(Form->NurRaster->isEnabled());
}

// ShowSettings sets the pages' and grid's controls, and Settings reads the same value back; one
// after the other in the same form.
TEST_F(DrawingOptionsPagesTest, SettingsComeBackAsShown) {
  tDrawingSettings a3OnA4;
  a3OnA4.Sheet = tSheetSize{29.7L, 42};
  a3OnA4.Pages = tPageSettings{tSheetSize{21, 29.7L}, 0.25L, 1.5L};
  tDrawingSettings ownPages;
  ownPages.Pages = tPageSettings{tSheetSize{20, 25}, 0.5L, 1};
  ownPages.Grid = tGridSettings{3, 2};
  ownPages.Tolerance = 0.05;  // no control, kept as the scene brought it
  tDrawingSettings gridOnly;
  gridOnly.Grid = tGridSettings{12, 9};
  gridOnly.GridOnly = true;
  tDrawingSettings plain;
  struct Case {
    tDrawingSettings shown;
    QString pagesItem;
  };
  const Case cases[] = {
      {a3OnA4, "A4 hoch"}, {ownPages, "Eigenes Format 20 × 25 cm"}, {gridOnly, "Keine"}, {plain, "Keine"}};
  for (Case c : cases) {
    SCOPED_TRACE(c.pagesItem.toStdString());
    c.shown.Painter = PainterChoice::Rechteck;
    c.shown.Marks = c.shown.WithMarks();
    Form->ShowSettings(c.shown);
    EXPECT_EQ(Form->SeitenKind->currentText(), c.pagesItem);
    EXPECT_EQ(Form->Raster->isChecked(), c.shown.Grid.has_value());
    tDrawingSettings read;
    ASSERT_NO_THROW(read = Form->Settings());
    EXPECT_TRUE(read == c.shown);
  }
  // The own format's entry goes with the file that brought it.
  EXPECT_EQ(Form->SeitenKind->count(), 7);
}

TEST_F(DrawingOptionsPagesTest, BadEntriesAreRefusedWithTheirMessage) {
  struct Case {
    QLineEdit* TZeichnenOpt::*edit;
    const char* text;
    bool pages, grid;
    std::string message;
  };
  const Case cases[] = {
      {&TZeichnenOpt::RandVal, "abc", true, false, "Rand: 'abc' ist kein gültiger Gleitkommawert"},
      {&TZeichnenOpt::RandVal, "11", true, false, "Der Rand der Seiten muss"},
      {&TZeichnenOpt::UeberlappungVal, "30", true, false, "Die Überlappung der Seiten muss"},
      {&TZeichnenOpt::SpaltenVal, "0", false, true, "Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {&TZeichnenOpt::ZeilenVal, "2,5", false, true, "Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {&TZeichnenOpt::SpaltenVal, "201", false, true, "Das Raster braucht 1 bis 200 Spalten und Zeilen."},
      {&TZeichnenOpt::ZeilenVal, "x", false, true, "Raster Zeilen: 'x' ist kein gültiger Gleitkommawert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Form->ShowSettings(tDrawingSettings{});
    Form->PainterKind->setCurrentIndex(1);
    Form->RandVal->setText("0,5");
    Form->UeberlappungVal->setText("1");
    Form->SpaltenVal->setText("8");
    Form->ZeilenVal->setText("6");
    if (c.pages) Form->SeitenKind->setCurrentIndex(1);
    if (c.grid) Form->Raster->setChecked(true);
    (Form.get()->*c.edit)->setText(c.text);
    Messages.clear();
    Form->OK->click();
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].rfind(c.message, 0), 0u) << Messages[0];
    EXPECT_EQ(Form->Output, nullptr);
  }
}

// 30 × 20 cm at 30 DPI on A4 with 5 mm margins and 1 cm overlap: columns ceil(29 / 19) = 2,
// rows ceil(19 / 27.7) = 1; each page px(21) × px(29.7) = 248 × 351 pixels at 100 %.
TEST(PrintPlanTest, CutsLikeThePagesAndKeepsTheScale) {
  Bitmap drawing(354, 236);  // px(30) × px(20)
  const tPageLayout plan = PlanPrint(drawing, 30, tSheetSize{21, 29.7L}, 0.5L, 1);
  EXPECT_EQ(plan.Columns, 2);
  EXPECT_EQ(plan.Rows, 1);
  const Bitmap page = PagePixels(drawing, plan, 0, 1);
  EXPECT_EQ(page.Width(), 248);
  EXPECT_EQ(page.Height(), 351);
  // At 1200 dots per inch a pixel of 30 DPI is 40 dots.
  EXPECT_EQ(PrintTarget(page, 30, 1200), QRectF(0, 0, 248 * 40, 351 * 40));
}

TEST_F(DrawingOptionsPagesTest, DruckenPrintsAtFullSizeOverAsManySheetsAsItNeeds) {
  // The whole drawing: 10 × 5 cm, one A4 sheet.
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  EXPECT_EQ(Form->Output->Drucken->text(), "Drucken ...");
  EXPECT_EQ(Form->Output->Drucken->shortcut(), QKeySequence("Ctrl+P"));
  std::string pdf = PrintToPdf();
  EXPECT_EQ(pdf_inspect::PageCount(pdf), 1);
  auto box = pdf_inspect::MediaBox(pdf);
  ASSERT_TRUE(box);
  EXPECT_EQ(*box, std::make_pair(595.0, 842.0));  // A4 in whole points, as the printer class writes it
  // The page's pixels at 72 DPI: px(21) × px(29.7), drawn over the whole A4 paper.
  EXPECT_NE(pdf.find("/Width 595"), std::string::npos);
  EXPECT_NE(pdf.find("/Height 842"), std::string::npos);

  // An A3 sheet landscape (42 × 29.7 cm) needs 3 × 2 A4 sheets: columns ceil(41 / 19), rows
  // ceil(28.7 / 27.7).
  Form->BlattKind->setCurrentIndex(int(SheetFormat::A3Landscape));
  Form->ResVal->setText("30");
  Form->show();
  Form->OK->click();
  pdf = PrintToPdf();
  EXPECT_EQ(pdf_inspect::PageCount(pdf), 6);

  // Cancelling the print dialog prints nothing.
  fs::remove(Dir / "printed.pdf");
  TAusgabe::ChoosePrinter = [](QPrinter&) { return false; };
  Form->Output->Drucken->trigger();
  EXPECT_FALSE(fs::exists(Dir / "printed.pdf"));
}

// The save dialog's first filter is its default, which a name typed without an extension takes:
// PDF when the drawing has pages (the only file that holds them), otherwise BMP.
TEST_F(DrawingOptionsPagesTest, TheSaveDialogOffersPdfFirstWithPages) {
  struct Case {
    int pages;  // SeitenKind's entry: 0 "Keine", 1 "A4 hoch"
    const char* first;
    const char* typed;  // a name typed without an extension, as it is saved
  };
  const Case cases[] = {{0, "Bitmaps (*.bmp)", "/d/zeichnung.bmp"},
                        {1, "PDF-Dokumente (*.pdf)", "/d/zeichnung.pdf"},
                        {0, "Bitmaps (*.bmp)", "/d/zeichnung.bmp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pages);
    Form->BlattKind->setCurrentIndex(int(SheetFormat::A3Portrait));
    Form->ResVal->setText("30");
    Form->SeitenKind->setCurrentIndex(c.pages);
    Form->show();
    Form->OK->click();
    ASSERT_NE(Form->Output, nullptr);
    std::vector<std::string> offered;
    Dialogs().SaveFile = [&](const std::string& filter) {
      offered.push_back(filter);
      return std::optional<std::string>();
    };
    Form->Output->Speichern1->trigger();
    ASSERT_EQ(offered.size(), 1u);
    const QString all = ToQtFilter(QString::fromStdString(offered[0]));
    const QStringList entries = all.split(";;");
    EXPECT_EQ(entries.first().toStdString(), c.first);
    // Every format is still offered, so the dialog looks alike with pages and without.
    EXPECT_EQ(entries.size(), 4);
    EXPECT_EQ(WithFilterExtension("/d/zeichnung", entries.first(), all).toStdString(), c.typed);
  }
}

TEST_F(DrawingOptionsPagesTest, SavingWithPagesWritesTheirPdfAndRefusesPictures) {
  Form->BlattKind->setCurrentIndex(int(SheetFormat::A3Portrait));
  Form->ResVal->setText("30");
  Form->SeitenKind->setCurrentIndex(1);  // A4 hoch
  Form->Raster->setChecked(true);
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  Messages.clear();
  fs::path target = Dir / "pages.pdf";
  Dialogs().SaveFile = [&](const std::string&) { return std::optional<std::string>(target.string()); };
  Form->Output->Speichern1->trigger();
  // 2 × 2 pages, the overview and the grid's page.
  EXPECT_EQ(pdf_inspect::PageCount(ReadAll(target)), 6);
  for (const char* name : {"pages.png", "pages.bmp", "pages.svg"}) {
    target = Dir / name;
    Messages.clear();
    Form->Output->Speichern1->trigger();
    EXPECT_EQ(Messages, (std::vector<std::string>{"Seiten gibt es nur als PDF-Datei."})) << name;
    EXPECT_FALSE(fs::exists(target)) << name;
  }
}

}  // namespace
