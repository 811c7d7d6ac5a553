// The drawing options' sheet ("Blatt") in the real form: its controls and their defaults, a drawing
// on a sheet with its size message, and the refusals of bad entries.
#include "anamorphosis/Anamorphosis.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/ImageWidget.h"
#include "forms/OutputWindow.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "support/FormLayout.h"
#include "support/MainWindowFixture.h"
#include "support/SixCellsFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using formlayout::ExpectControls;

class DrawingOptionsSheetTest : public SixCellsFixture {
protected:
  // The combo box as a user picks an entry.
  void ChooseSheet(SheetFormat format) { Form->BlattKind->setCurrentIndex(int(format)); }
};

TEST_F(DrawingOptionsSheetTest, ControlsBelowThePresentOnesWithTheirDefaults) {
  ExpectControls(*Form, {
                            {"PainterKind", "Rechteck", {16, 16, 145, 21}},
                            {"Res", "Auflösung:", {16, 56, 58, 13}},
                            {"ResVal", "72", {80, 56, 57, 21}},
                            {"DPI", "DPI", {144, 56, 18, 13}},
                            {"OK", "OK", {184, 16, 75, 25}},
                            {"Abbrechen", "Abbrechen", {184, 56, 75, 25}},
                            {"Blatt", "Blatt:", {16, 96, 53, 13}},
                            {"BlattKind", "Ganze Zeichnung", {80, 92, 145, 21}},
                            {"Breite", "Breite:", {16, 124, 53, 13}},
                            {"BreiteVal", "21", {80, 120, 45, 21}},
                            {"Hoehe", "Höhe:", {136, 124, 33, 13}},
                            {"HoeheVal", "29,7", {176, 120, 45, 21}},
                            {"BlattCm", "cm", {228, 124, 17, 13}},
                            {"LageU", "Ecke u:", {16, 176, 53, 13}},
                            {"LageUVal", "0", {80, 172, 45, 21}},
                            {"LageV", "v:", {136, 176, 33, 13}},
                            {"LageVVal", "0", {176, 172, 45, 21}},
                            {"LageCm", "cm", {228, 176, 17, 13}},
                        });
  const QStringList items{"Ganze Zeichnung", "A4 hoch",     "A4 quer",     "A3 hoch",
                          "A3 quer",         "Letter hoch", "Letter quer", "Eigenes Format"};
  ASSERT_EQ(Form->BlattKind->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(Form->BlattKind->itemText(i), items[i]);
  EXPECT_EQ(Form->LageAuto->text(), "Lage automatisch");
  EXPECT_EQ(Form->LageAuto->geometry(), QRect(16, 148, 145, 17));
  EXPECT_EQ(Form->Markierungen->text(), "Markierungen");
  EXPECT_EQ(Form->Markierungen->geometry(), QRect(16, 200, 145, 17));
  EXPECT_TRUE(Form->LageAuto->isChecked());
  EXPECT_FALSE(Form->Markierungen->isChecked());
  // "Ganze Zeichnung" needs none of the sheet's entries.
  EXPECT_FALSE(Form->BreiteVal->isEnabled());
  EXPECT_FALSE(Form->HoeheVal->isEnabled());
  EXPECT_FALSE(Form->LageAuto->isEnabled());
  EXPECT_FALSE(Form->LageUVal->isEnabled());
  // Tab runs through the fields from top to bottom, row by row from left to right, then to OK and
  // "Abbrechen".
  const std::vector<QWidget*> chain = formlayout::TabChain(Form->PainterKind);
  const std::vector<QWidget*> expected{Form->PainterKind, Form->ResVal,     Form->BlattKind,
                                       Form->BreiteVal,   Form->HoeheVal,   Form->LageAuto,
                                       Form->LageUVal,    Form->LageVVal,   Form->Markierungen,
                                       Form->SeitenKind,  Form->RandVal,    Form->UeberlappungVal,
                                       Form->Raster,      Form->SpaltenVal, Form->ZeilenVal,
                                       Form->NurRaster,   Form->OK,         Form->Abbrechen};
  // The fields stand in that order on the form: each one below the one before, or on its row
  // further right.
  for (std::size_t i = 1; i + 2 < expected.size(); ++i) {
    const QRect before = expected[i - 1]->geometry(), here = expected[i]->geometry();
    EXPECT_TRUE(here.top() > before.bottom() || here.left() > before.right())
        << expected[i]->objectName().toStdString();
  }
  EXPECT_EQ(chain, expected);
}

TEST_F(DrawingOptionsSheetTest, FormatsSetTheEditsAndTheMarks) {
  ChooseSheet(SheetFormat::A3Landscape);
  EXPECT_EQ(Form->BreiteVal->text(), "42");
  EXPECT_EQ(Form->HoeheVal->text(), "29,7");
  EXPECT_FALSE(Form->BreiteVal->isEnabled());
  EXPECT_TRUE(Form->Markierungen->isChecked());
  EXPECT_TRUE(Form->LageAuto->isEnabled());
  EXPECT_FALSE(Form->LageUVal->isEnabled());
  Form->LageAuto->click();
  EXPECT_TRUE(Form->LageUVal->isEnabled());
  EXPECT_TRUE(Form->LageVVal->isEnabled());

  ChooseSheet(SheetFormat::Custom);
  EXPECT_TRUE(Form->BreiteVal->isEnabled());
  EXPECT_TRUE(Form->HoeheVal->isEnabled());
  EXPECT_EQ(Form->BreiteVal->text(), "42");  // kept to be changed

  ChooseSheet(SheetFormat::Whole);
  EXPECT_FALSE(Form->Markierungen->isChecked());
  EXPECT_FALSE(Form->LageUVal->isEnabled());
}

// A sheet of 10 × 5 cm from (0, −2) is the whole drawing's extent: the same 283 × 142 pixels, and
// two of the six cells lie wholly on it.
TEST_F(DrawingOptionsSheetTest, OwnFormatAtAGivenCorner) {
  ChooseSheet(SheetFormat::Custom);
  Form->BreiteVal->setText("10");
  Form->HoeheVal->setText("5");
  Form->LageAuto->click();
  Form->LageUVal->setText("0");
  Form->LageVVal->setText("-2");
  Form->Markierungen->click();  // off
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  const Bitmap& drawing = Form->Output->Image->Picture;
  EXPECT_EQ(drawing.Width(), 283);
  EXPECT_EQ(drawing.Height(), 142);
  EXPECT_EQ(drawing.Pixel(10, 70), TColor(0x0000FF));
  EXPECT_EQ(drawing.Pixel(270, 70), TColor(0x00FF00));
  EXPECT_EQ(Messages,
            (std::vector<std::string>{"Breite 10 cm\rHöhe 5 cm\r33,3 % des Bildes liegen auf dem Blatt"}));
  ASSERT_TRUE(Form->Placement);
  EXPECT_EQ(Form->Placement->Sheet.Origin.U, 0);
  EXPECT_EQ(Form->Placement->Sheet.Origin.V, -2);
  EXPECT_EQ(Form->Frame.Left, 0);
  EXPECT_EQ(Form->Frame.Top, 85);
}

// A4 at 72 DPI: 595 × 842 pixels, centred on the cells' median (no mirror: u 7.5, v 3), all of
// the picture on it, and the scale bar 1 cm above the bottom edge.
TEST_F(DrawingOptionsSheetTest, A4PlacedAutomaticallyWithMarks) {
  ChooseSheet(SheetFormat::A4Portrait);
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  const Bitmap& drawing = Form->Output->Image->Picture;
  EXPECT_EQ(drawing.Width(), 595);
  EXPECT_EQ(drawing.Height(), 842);
  EXPECT_EQ(Messages,
            (std::vector<std::string>{"Breite 21 cm\rHöhe 29,7 cm\r100 % des Bildes liegen auf dem Blatt"}));
  ASSERT_TRUE(Form->Placement);
  EXPECT_NEAR(double(Form->Placement->Sheet.Origin.U), -3, 1e-12);
  EXPECT_NEAR(double(Form->Placement->Sheet.Origin.V), -11.85, 1e-12);
  EXPECT_EQ(drawing.Pixel(100, 813), clBlack);
}

TEST_F(DrawingOptionsSheetTest, BadEntriesAreRefusedAndMakeNothing) {
  const std::string size = "Breite und Höhe des Blatts müssen größer als 0 und höchstens 500 cm sein.";
  struct Case {
    const char* width;
    const char* height;
    const char* u;  // null: placed automatically
    std::string message;
  };
  const Case cases[] = {
      {"zwei", "5", nullptr, "Breite: 'zwei' ist kein gültiger Gleitkommawert"},
      {"10", "", nullptr, "Höhe: '' ist kein gültiger Gleitkommawert"},
      {"1e300", "5", nullptr, "Breite: '1e300' ist zu groß für einen Gleitkommawert"},
      {"0", "5", nullptr, size},
      {"10", "-5", nullptr, size},
      {"500,5", "5", nullptr, size},
      {"10", "5", "links", "Ecke u: 'links' ist kein gültiger Gleitkommawert"},
      {"10", "5", "1e300", "Ecke u: '1e300' ist zu groß für einen Gleitkommawert"},
      {"10", "5", "1e30", "Das Blatt liegt zu weit vom Nullpunkt des Papiers entfernt."},
  };
  ChooseSheet(SheetFormat::Custom);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.width) + " " + c.height);
    Messages.clear();
    Form->BreiteVal->setText(c.width);
    Form->HoeheVal->setText(c.height);
    if (Form->LageAuto->isChecked() == (c.u != nullptr)) Form->LageAuto->click();
    if (c.u) Form->LageUVal->setText(c.u);
    Form->OK->click();
    EXPECT_EQ(Form->Output, nullptr);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Messages, (std::vector<std::string>{c.message}));
  }
  // Good entries now make the drawing.
  Form->LageUVal->setText("0");
  Form->OK->click();
  EXPECT_NE(Form->Output, nullptr);
}

// ShowSettings sets every control, and Settings reads the same value back; the form always states
// the marks, so a value that leaves them out comes back with their default. One after the other in
// the same form, as the main window shows a scene's settings after another's.
TEST_F(DrawingOptionsSheetTest, SettingsComeBackAsShown) {
  struct Case {
    tDrawingSettings shown;
    SheetFormat kind;
    const char* dpi;
    const char* width;  // the sheet's edits
    const char* height;
    bool automatic;
  };
  const Case cases[] = {
      {{PainterChoice::Plasma, 72, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        false},
       SheetFormat::Whole,
       "72",
       "21",
       "29,7",
       true},
      {{PainterChoice::Punkt, 150.5L, FormatSize(SheetFormat::A4Landscape), std::nullopt, std::nullopt,
        std::nullopt, std::nullopt, false},
       SheetFormat::A4Landscape,
       "150,5",
       "29,7",
       "21",
       true},
      {{PainterChoice::Rechteck, 300, tSheetSize{20, 30}, tPaperPoint{-3, 2.5L}, false, std::nullopt,
        std::nullopt, false},
       SheetFormat::Custom,
       "300",
       "20",
       "30",
       false},
      {{PainterChoice::Rechteck, 3.5L, FormatSize(SheetFormat::LetterPortrait), tPaperPoint{0, -11.85L}, true,
        std::nullopt, std::nullopt, false},
       SheetFormat::LetterPortrait,
       "3,5",
       "21,59",
       "27,94",
       false},
      // "Ganze Zeichnung" leaves the sheet's edits as they were.
      {{PainterChoice::Plasma, 0.2L, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, false},
       SheetFormat::Whole,
       "0,2",
       "21,59",
       "27,94",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    Form->ShowSettings(c.shown);
    EXPECT_EQ(Form->PainterKind->currentIndex(), int(c.shown.Painter));
    EXPECT_EQ(Form->ResVal->text().toStdString(), c.dpi);
    EXPECT_EQ(Form->BlattKind->currentIndex(), int(c.kind));
    EXPECT_EQ(Form->BreiteVal->text().toStdString(), c.width);
    EXPECT_EQ(Form->HoeheVal->text().toStdString(), c.height);
    EXPECT_EQ(Form->LageAuto->isChecked(), c.automatic);
    EXPECT_EQ(Form->Markierungen->isChecked(), c.shown.WithMarks());
    tDrawingSettings expected = c.shown;
    expected.Marks = c.shown.WithMarks();
    EXPECT_TRUE(Form->Settings() == expected);
  }
}

// OK tells the settings it read, once, before it draws; entries it refuses tell nothing.
TEST_F(DrawingOptionsSheetTest, OkTellsTheSettingsItDrawsWith) {
  std::vector<tDrawingSettings> told;
  QObject::connect(Form.get(), &TZeichnenOpt::SettingsChosen,
                   [&](const tDrawingSettings& settings) { told.push_back(settings); });
  Form->ResVal->setText("zwei");
  Form->OK->click();
  EXPECT_TRUE(told.empty());
  Form->ResVal->setText("0");  // read well, refused by the drawing
  Form->OK->click();
  ChooseSheet(SheetFormat::A4Portrait);
  Form->ResVal->setText("72");
  Form->OK->click();
  ASSERT_NE(Form->Output, nullptr);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].Dpi, 0);
  EXPECT_FALSE(told[0].Sheet);
  const tDrawingSettings a4{PainterChoice::Rechteck,
                            72,
                            FormatSize(SheetFormat::A4Portrait),
                            std::nullopt,
                            true,
                            std::nullopt,
                            std::nullopt,
                            false};
  EXPECT_TRUE(told[1] == a4);
}

}  // namespace
