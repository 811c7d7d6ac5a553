// The preview window "Vorschau", opened from the main window's menu over a real drawing.
#include "forms/PreviewWindow.h"

#include "anamorphosis/Anamorphosis.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/ImageWidget.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "platform/TextConv.h"
#include "support/MainWindowFixture.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// The cylinder mirror of examples/cylinder-mirror.json with a 16 × 12 picture, current in the
// main window's scene.
class PreviewWindowTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    auto* camera = new tcamera({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, NullVec);
    auto* mirror = new tCyl(NullVec, 1);
    auto* paper = new tPlane(NullVec, ZAxis);
    SceneView->Add(camera);
    SceneView->Add(mirror);
    SceneView->Add(paper);
    Bitmap picture(16, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) picture.SetPixel(x, y, TColor(x * 15) | TColor(y * 20) << 8 | 0x600000);
    Ana = new tAnamorph(camera, mirror, paper, picture, ModeReflection, 1.0L);
    SceneView->CurrentAna = Ana;
    SceneView->Add(Ana);
  }

  // "Zeichnen" with this painter and resolution, as a user does it.
  void Draw(int painter, const char* dpi) {
    Trigger("Zeichnen1");
    ZeichnenOpt->PainterKind->setCurrentIndex(painter);
    ZeichnenOpt->ResVal->setText(dpi);
    ZeichnenOpt->OK->click();
    ASSERT_NE(ZeichnenOpt->Output, nullptr);
  }

  // "Im Spiegel" as the window shows it, back at the picture's size.
  static Bitmap ShownMirror() {
    Bitmap mirror(16, 12);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) mirror.SetPixel(x, y, Vorschau->Spiegel->Picture.Pixel(25 * x, 25 * y));
    return mirror;
  }

  // Each panel shows its image whole, as large as it holds it with the aspect kept, and nothing
  // scrolls.
  static void ExpectEveryViewWhole() {
    EXPECT_TRUE(Vorschau->findChildren<QAbstractScrollArea*>().isEmpty());
    for (const ImageWidget* view : {Vorschau->Bild, Vorschau->Spiegel, Vorschau->Szene}) {
      SCOPED_TRACE(view->objectName().toStdString());
      const QRect shown = view->ShownRect();
      const int w = view->Picture.Width(), h = view->Picture.Height();
      EXPECT_TRUE(view->rect().contains(shown));
      // It reaches two opposite sides of its panel ...
      EXPECT_TRUE(shown.width() == view->width() || shown.height() == view->height())
          << shown.width() << "x" << shown.height() << " in " << view->width() << "x" << view->height();
      // ... at the image's own aspect, to a pixel.
      EXPECT_NEAR(double(shown.width()) / shown.height(), double(w) / h,
                  double(w) / h * (1.0 / shown.width() + 1.0 / shown.height()) + 1e-9);
    }
  }

  tAnamorph* Ana = nullptr;
};

TEST_F(PreviewWindowTest, WithoutADrawingSaysOneIsNeededFirst) {
  Trigger("Vorschau1");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Keine Zeichnung vorhanden! Bitte erst zeichnen.");
  EXPECT_TRUE(Vorschau == nullptr || !Vorschau->isVisible());
}

// The picture, "Im Spiegel" and "Szene" side by side, each under its caption, the score below.
TEST_F(PreviewWindowTest, ShowsPictureMirrorAndSceneSideBySideWithTheScore) {
  Draw(1, "300");
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  ASSERT_TRUE(Vorschau->isVisible());
  EXPECT_EQ(Vorschau->windowTitle().toStdString(), "Vorschau");
  EXPECT_EQ(Vorschau->BildLabel->text().toStdString(), "Bild");
  EXPECT_EQ(Vorschau->SpiegelLabel->text().toStdString(), "Im Spiegel");
  EXPECT_EQ(Vorschau->SzeneLabel->text().toStdString(), "Szene");

  // Picture and mirror view enlarged 25 times, to 400 pixels along the longer side.
  EXPECT_EQ(Vorschau->Bild->Picture.Width(), 400);
  EXPECT_EQ(Vorschau->Bild->Picture.Height(), 300);
  EXPECT_EQ(Vorschau->Spiegel->Picture.Width(), 400);
  EXPECT_EQ(Vorschau->Spiegel->Picture.Height(), 300);
  EXPECT_EQ(Vorschau->Szene->Picture.Width(), 800);
  EXPECT_EQ(Vorschau->Szene->Picture.Height(), 600);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x)
      for (const auto& [dx, dy] : {std::pair{0, 0}, {24, 24}})
        ASSERT_EQ(Vorschau->Bild->Picture.Pixel(25 * x + dx, 25 * y + dy), Ana->Picture.Pixel(x, y));

  const QRect bild = Vorschau->Bild->geometry();
  const QRect spiegel = Vorschau->Spiegel->geometry();
  const QRect szene = Vorschau->Szene->geometry();
  EXPECT_LE(bild.right(), spiegel.left());
  EXPECT_LE(spiegel.right(), szene.left());
  EXPECT_EQ(bild.top(), spiegel.top());
  EXPECT_EQ(spiegel.top(), szene.top());
  EXPECT_LT(Vorschau->BildLabel->geometry().bottom(), bild.top());
  EXPECT_LT(Vorschau->SzeneLabel->geometry().bottom(), szene.top());
  EXPECT_GT(Vorschau->Score->geometry().top(), szene.bottom());
  ExpectEveryViewWhole();

  const tPreviewScore score = ScorePreview(Ana->Picture, ShownMirror());
  EXPECT_GT(score.Match, 0.8);
  EXPECT_EQ(Vorschau->Score->text().toStdString(), MatchText(score.Match));
}

// A new drawing while the window is shown is previewed at once.
TEST_F(PreviewWindowTest, FollowsTheLatestDrawing) {
  Draw(1, "300");
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  const double first = ScorePreview(Ana->Picture, ShownMirror()).Match;
  Draw(2, "20");  // "Punkt" at a low resolution: little comes back
  const double second = ScorePreview(Ana->Picture, ShownMirror()).Match;
  EXPECT_LT(second, first);
  EXPECT_EQ(Vorschau->Score->text().toStdString(), MatchText(second));
}

// A picture of 1000 × 1000 pixels opens within the screen's free area, each view whole in its panel.
TEST_F(PreviewWindowTest, FitsTheScreenAndShowsEveryViewWhole) {
  Bitmap picture(1000, 1000);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x) picture.SetPixel(x, y, TColor(x % 256) | TColor(y % 256) << 8);
  Ana->SetPicture(picture);
  Draw(1, "10");
  Messages.clear();  // the size of the drawing
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  ASSERT_TRUE(Vorschau->isVisible());
  ASSERT_TRUE(Messages.empty()) << Messages.front();
  const QRect free = Vorschau->screen()->availableGeometry();
  EXPECT_TRUE(free.contains(Vorschau->frameGeometry()))
      << Vorschau->frameGeometry().width() << "x" << Vorschau->frameGeometry().height() << " on "
      << free.width() << "x" << free.height();
  EXPECT_EQ(Vorschau->Bild->Picture.Width(), 1000);
  ExpectEveryViewWhole();
  EXPECT_LT(Vorschau->Bild->ShownRect().width(), 1000);  // reduced for display only
}

// The window keeps the size and place the user gives it through every update: a new drawing, a
// live view and the full one again; each view stays whole in its panel.
TEST_F(PreviewWindowTest, KeepsTheSizeAndPlaceTheUserGaveIt) {
  Draw(1, "300");
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  ASSERT_TRUE(Vorschau->isVisible());
  const QRect opened = Vorschau->geometry();
  const QRect given(opened.x() + 30, opened.y() + 20, opened.width() - 100, opened.height() + 60);
  Vorschau->setGeometry(given);
  ASSERT_EQ(Vorschau->geometry(), given);

  tLiveView live;
  live.Picture = Bitmap(8, 6);
  live.Mirror = Bitmap(8, 6);
  live.Scene = Bitmap(240, 180);
  struct Step {
    const char* what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"a new drawing", [&] { Draw(2, "20"); }},
      {"a live view", [&] { Vorschau->ShowLive(live); }},
      {"the latest drawing again", [&] { Vorschau->ShowLatest(*SceneView); }},
      {"Vorschau chosen again", [&] { Trigger("Vorschau1"); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    ASSERT_TRUE(Vorschau->isVisible());
    EXPECT_EQ(Vorschau->geometry(), given);
    ExpectEveryViewWhole();
  }
  // Hidden and opened again: where the user left it.
  Vorschau->hide();
  Trigger("Vorschau1");
  EXPECT_EQ(Vorschau->geometry(), given);
}

TEST(PreviewMatchTextTest, PercentWithOneDecimalAndTheUsersSeparator) {
  struct Case {
    double match;
    char separator;
    const char* text;
  } cases[] = {
      {0.973, ',', "Übereinstimmung: 97,3 %"}, {1.0, ',', "Übereinstimmung: 100,0 %"},
      {0.0, ',', "Übereinstimmung: 0,0 %"},    {0.12345, ',', "Übereinstimmung: 12,3 %"},
      {0.973, '.', "Übereinstimmung: 97.3 %"},
  };
  for (const Case& c : cases) {
    SetDecimalSeparator(c.separator);
    EXPECT_EQ(MatchText(c.match), c.text);
  }
  SetDecimalSeparator(',');
}

}  // namespace
