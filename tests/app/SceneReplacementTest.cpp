// "Neu" and "Öffnen" replace the scene while every window that knows it is open: the drawing
// options, the output window, the preview, the setup dialog and a properties form. The old scene's
// drawing windows close with it, nothing reaches into the replaced scene, and the next drawing
// and its preview belong to the new scene.
#include "anamorphosis/Anamorphosis.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>

namespace {

class SceneReplacementTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Dialogs().OpenFile = [this](const std::string&) { return OpenAnswer; };
  }

  void Open(const char* example) {
    OpenAnswer = std::string(VARIRA_EXAMPLES_DIR) + "/" + example;
    Trigger("ffnen1");
  }

  // "Zeichnen", "Rechteck" at 20 DPI, OK.
  static void Draw() {
    Trigger("Zeichnen1");
    ASSERT_NE(ZeichnenOpt, nullptr);
    ZeichnenOpt->PainterKind->setCurrentIndex(1);
    ZeichnenOpt->ResVal->setText("20");
    ZeichnenOpt->OK->click();
    ASSERT_NE(ZeichnenOpt->Output, nullptr);
  }

  // Every window that knows the scene, open: a drawing in its output window, the preview, the
  // setup dialog and the selected object's properties form.
  void OpenEveryWindow() {
    Draw();
    Trigger("Vorschau1");
    ASSERT_NE(Vorschau, nullptr);
    ASSERT_TRUE(Vorschau->isVisible());
    Trigger("Anamorphose1");
    ASSERT_NE(AnaOpt, nullptr);
    ASSERT_TRUE(AnaOpt->isVisible());
    ASSERT_NE(SceneView->Selected, nullptr);
    Trigger("Eigenschaften1");
    Trigger("Zeichnen1");
    ASSERT_TRUE(ZeichnenOpt->isVisible());
  }

  // What the old scene's windows show after the replacement.
  static void ExpectOldWindowsClosed() {
    EXPECT_TRUE(Vorschau == nullptr || !Vorschau->isVisible());
    EXPECT_TRUE(ZeichnenOpt == nullptr || !ZeichnenOpt->isVisible());
    EXPECT_TRUE(ZeichnenOpt == nullptr || ZeichnenOpt->Output == nullptr);
    EXPECT_EQ(AnaOpt, nullptr);
  }

  std::optional<std::string> OpenAnswer;
};

TEST_F(SceneReplacementTest, OpenThenDrawPreviewsTheNewScene) {
  Open("cylinder-mirror.json");
  OpenEveryWindow();
  Open("sphere-on-plane.json");
  ExpectOldWindowsClosed();

  Draw();
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  EXPECT_TRUE(Vorschau->isVisible());
  const auto* ana = dynamic_cast<tAnamorph*>(SceneView->CurrentAna);
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(Vorschau->Bild->Picture.Width() % ana->Picture.Width(), 0);
}

TEST_F(SceneReplacementTest, NewThenDrawAndPreviewFindNothingOfTheOldScene) {
  Open("cylinder-mirror.json");
  OpenEveryWindow();
  Trigger("Neu1");
  ExpectOldWindowsClosed();

  Trigger("Zeichnen1");  // no anamorphosis in the new scene
  Messages.clear();
  Trigger("Vorschau1");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], NoDrawingMessage);
  EXPECT_TRUE(Vorschau == nullptr || !Vorschau->isVisible());
}

// An anamorphosis of the new scene with the Id the old drawing's had is not taken for it.
TEST_F(SceneReplacementTest, TheSameIdInTheNewSceneIsNotTheOldDrawing) {
  Open("cylinder-mirror.json");
  Draw();
  Open("cylinder-mirror.json");
  Messages.clear();
  Trigger("Vorschau1");
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], NoDrawingMessage);
}

}  // namespace
