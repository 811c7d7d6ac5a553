// The tolerance window "Spielraum", opened from the main window's menu: the map and the summary
// of the current anamorphosis, the limit's field, the drawing it measures, and the scene leaving.
#include "forms/ToleranceWindow.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/ImageWidget.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "print/Drawing.h"
#include "print/ToleranceMap.h"
#include "print/ToleranceText.h"
#include "support/MainWindowFixture.h"
#include "support/SamePixels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace {

// The cylinder mirror of examples/cylinder-mirror.json with a 16 × 12 picture, current in the
// main window's scene and not yet computed.
class ToleranceWindowTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    auto* camera = new tcamera({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, NullVec);
    auto* mirror = new tCyl(NullVec, 1);
    auto* paper = new tPlane(NullVec, ZAxis);
    SceneView->Add(camera);
    SceneView->Add(mirror);
    SceneView->Add(paper);
    Ana = new tAnamorph(camera, mirror, paper, Bitmap(16, 12), ModeReflection, 1.0L);
    SceneView->CurrentAna = Ana;
    SceneView->Add(Ana);
  }

  // "Anamorphose → Spielraum ..." as the menu gives it; the window it opened.
  static TSpielraum& Open() {
    Trigger("Spielraum1");
    EXPECT_NE(Spielraum, nullptr);
    return *Spielraum;
  }

  // The map and the summary the model gives for this limit on this drawing.
  void ExpectShows(const TSpielraum& window, double limit, const tPixelFrame& printed) const {
    const tToleranceProbe probe(*Ana, printed);
    const tTolerance tolerance = probe.Find(limit);
    EXPECT_TRUE(SamePixels(window.Karte->Picture, PaintToleranceMap(probe.Map(limit), tolerance)));
    EXPECT_EQ(window.Text->text().toStdString(), ToleranceSummary(tolerance));
    EXPECT_EQ(window.ShownLimit, limit);
  }

  static void ExpectSameFrame(const tPixelFrame& a, const tPixelFrame& b) {
    EXPECT_EQ((long double)a.Scale, (long double)b.Scale);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Height, b.Height);
  }

  tAnamorph* Ana = nullptr;
};

TEST_F(ToleranceWindowTest, WithoutAnAnamorphosisItIsRefusedAsDrawingIs) {
  Trigger("Anamorphose2");  // "Löschen → Anamorphose"
  Trigger("Spielraum1");
  Trigger("Zeichnen1");
  EXPECT_EQ(Messages, (std::vector<std::string>{NoAnamorphosisMessage, NoAnamorphosisMessage}));
  EXPECT_TRUE(Spielraum == nullptr || !Spielraum->isVisible());
}

TEST_F(ToleranceWindowTest, OpensOverTheComputedAnamorphosisWithTheMapAndSummaryOfTwoPercent) {
  ASSERT_TRUE(Ana->OutOfDate());
  TSpielraum& window = Open();
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Ana->OutOfDate());  // computed first
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.isModal());
  EXPECT_EQ(window.windowTitle(), "Spielraum");
  EXPECT_EQ(window.Grenze->text(), "Grenze (%)");
  EXPECT_EQ(window.GrenzeVal->text(), "2");
  EXPECT_EQ(window.Berechnen->text(), "Berechnen");
  EXPECT_EQ(window.Source, Ana);
  ASSERT_FALSE(window.Karte->Picture.Empty());
  ExpectShows(window, DefaultToleranceLimit, window.Printed);
  // The summary lies beneath the map.
  EXPECT_GE(window.Text->geometry().top(), window.Karte->geometry().bottom());
}

// Without a drawing the whole drawing of the scene's settings is measured; with one, the drawing
// its output window holds, whatever the settings say since.
TEST_F(ToleranceWindowTest, MeasuresTheDrawingOfTheOutputWindowElseTheWholeDrawingOfTheSettings) {
  VarIra->Document.Drawing.Dpi = 60;
  Ana->ComputeIfOutOfDate();
  const tPixelFrame whole = tDrawing(*Ana, VarIra->Document.Drawing).Frame();
  ExpectSameFrame(Open().Printed, whole);

  Trigger("Zeichnen1");
  ZeichnenOpt->PainterKind->setCurrentIndex(1);
  ZeichnenOpt->ResVal->setText("50");
  ZeichnenOpt->BlattKind->setCurrentIndex(1);  // a paper format, not the whole drawing
  ZeichnenOpt->OK->click();
  ASSERT_NE(ZeichnenOpt->Output, nullptr);
  ASSERT_TRUE(Messages.size() == 1) << "the drawing's size";
  const tPixelFrame drawn = ZeichnenOpt->Frame;
  VarIra->Document.Drawing.Dpi = 40;
  TSpielraum& window = Open();
  ExpectSameFrame(window.Printed, drawn);
  EXPECT_NE((long double)drawn.Scale, (long double)whole.Scale);
  ExpectShows(window, DefaultToleranceLimit, drawn);
}

TEST_F(ToleranceWindowTest, TheLimitTakesACommaOrAPointBetweenHalfAPercentAndTwenty) {
  struct Case {
    const char* text;
    std::optional<double> limit;  // none: refused with the message
    const char* message;
  };
  // Each refused limit keeps the map of the limit before it.
  const Case cases[] = {
      {"5", 0.05, ""},
      {"0,4", std::nullopt, "Grenze (%): '0,4' liegt nicht zwischen 0,5 und 20"},
      {"0,5", MinToleranceLimit, ""},
      {"20,5", std::nullopt, "Grenze (%): '20,5' liegt nicht zwischen 0,5 und 20"},
      {"20", MaxToleranceLimit, ""},
      {"-3", std::nullopt, "Grenze (%): '-3' liegt nicht zwischen 0,5 und 20"},
      {"1.5", 0.015, ""},
      {"abc", std::nullopt, "Grenze (%): 'abc' ist kein gültiger Gleitkommawert"},
      {"2,5", 0.025, ""},
      {"", std::nullopt, "Grenze (%): '' ist kein gültiger Gleitkommawert"},
  };
  TSpielraum& window = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Messages.clear();
    const double limitBefore = window.ShownLimit;
    const Bitmap before = window.Karte->Picture;
    const QString summary = window.Text->text();
    window.GrenzeVal->setText(c.text);
    window.Berechnen->click();
    if (c.limit) {
      EXPECT_TRUE(Messages.empty());
      ExpectShows(window, *c.limit, window.Printed);
    } else {
      EXPECT_EQ(Messages, std::vector<std::string>{c.message});
      EXPECT_EQ(window.ShownLimit, limitBefore);
      EXPECT_TRUE(SamePixels(window.Karte->Picture, before));
      EXPECT_EQ(window.Text->text(), summary);
      EXPECT_TRUE(window.isVisible());
    }
  }
}

TEST_F(ToleranceWindowTest, EnterInTheLimitComputesAnew) {
  TSpielraum& window = Open();
  window.activateWindow();
  window.GrenzeVal->setFocus();
  window.GrenzeVal->selectAll();
  QTest::keyClicks(window.GrenzeVal, "7,5");
  QTest::keyClick(window.GrenzeVal, Qt::Key_Return);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(window.ShownLimit, 0.075);
}

// The scene changing under the window empties and hides it; the menu opens it again over the new
// scene's anamorphosis.
TEST_F(ToleranceWindowTest, ANewSceneOrTheAnamorphosisGoneEmptiesAndHidesIt) {
  struct Case {
    const char* command;
    bool anamorphosisAfter;  // the scene after it has one
  };
  const Case cases[] = {
      {"Neu1", false},
      {"ffnen1", true},
      {"Anamorphose2", false},  // "Löschen → Anamorphose"
      {"Rckgngig1", false},     // the anamorphosis' creation undone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    TearDown();
    Messages.clear();
    SetUp();
    VarIra->UpdateCaption();  // the anamorphosis made is a step of the history
    Dialogs().OpenFile = [](const std::string&) {
      return std::optional<std::string>(VARIRA_EXAMPLES_DIR "/cylinder-mirror.json");
    };
    TSpielraum& window = Open();
    ASSERT_TRUE(window.isVisible());
    Trigger(c.command);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Source, nullptr);
    EXPECT_TRUE(window.Karte->Picture.Empty());
    EXPECT_TRUE(window.Text->text().isEmpty());
    // "Berechnen" on the hidden window has nothing left to measure.
    window.Berechnen->click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_FALSE(window.isVisible());

    Trigger("Spielraum1");
    if (c.anamorphosisAfter) {
      EXPECT_TRUE(Messages.empty());
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(window.Source, SceneView->CurrentAna);
      EXPECT_FALSE(window.Karte->Picture.Empty());
    } else {
      EXPECT_EQ(Messages, std::vector<std::string>{NoAnamorphosisMessage});
      EXPECT_FALSE(window.isVisible());
    }
  }
}

}  // namespace
