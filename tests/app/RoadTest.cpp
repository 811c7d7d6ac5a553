// The road of one drawing, as a user takes it: the menus build camera, sphere and plane, their
// properties forms place them, the setup dialog ties them to a picture, "Zeichnen" computes, the
// drawing options paint "Rechteck" at 72 DPI into an output window, and "Speichern" writes the
// file. The batch renderer, given the same scene as a file, writes the same pixels.
#include "formats/BmpFile.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace {
class RoadTest : public FormFixture {
protected:
  // Fills the selected object's properties form and presses OK.
  static void SetProperties(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> edits) {
    Trigger("Eigenschaften1");
    ASSERT_TRUE(form->isVisible());
    for (const auto& [name, text] : edits) form->findChild<QLineEdit*>(name)->setText(text);
    form->findChild<QPushButton*>("OK")->click();
    ASSERT_FALSE(form->isVisible());
  }
};

// A press and release on the scene image, as a click of the mouse.
void ClickScene(int x, int y) { QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(x, y)); }

// A miniature scene (a sphere of 2 cm in diameter): its reflections that graze the rim still land
// within a few centimetres, so the drawing stays small at 72 DPI. The long viewing direction
// makes the camera's pick area a narrow sector.
const char* const SceneFile = R"({"objects": [
   {"name": "mirror", "kind": "sphere", "center": [0, 0, 0.01], "radius": 0.01},
   {"name": "eye",    "kind": "camera", "eye": [0, -0.08, 0.04], "dir": [0, 8, -3.5], "up": [1, 0, 0]},
   {"name": "paper",  "kind": "plane"}],
 "anamorphosis": {"camera": "eye", "mirror": "mirror", "paper": "paper", "picture": "bild.bmp", "mode": "reflection"},
 "drawing": {"painter": "Rechteck", "dpi": 72}})";
}  // namespace

TEST_F(RoadTest, FromTheMenusToTheFileAsTheRendererDrawsIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string picturePath = dir.filePath("bild.bmp").toStdString();
  {
    Bitmap picture(24, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 24; ++x) picture.SetPixel(x, y, TColor(10 * x) | TColor(14 * y) << 8 | 0x400000);
    SaveBmpFile(picture, picturePath);
  }

  // 1. Sphere, camera and plane from the menus, each placed in its properties form; zoomed in
  // to 2560 pixels per unit to see them.
  Trigger("Kugel1");
  SetProperties(KugelOpt, {{"ZVal", "0,01"}, {"RadVal", "0,01"}});
  Trigger("Kamera1");
  SetProperties(KameraOpt, {{"XVal", "0"},
                            {"YVal", "-0,08"},
                            {"ZVal", "0,04"},
                            {"XVal2", "0"},
                            {"YVal2", "8"},
                            {"ZVal2", "-3,5"}});
  Trigger("Ebene1");
  for (int i = 0; i < 7; ++i) Trigger("ZoomIn1");
  ASSERT_TRUE(Messages.empty()) << Messages.front();

  // 2. The setup dialog: pick each object in the view, then its role.
  Trigger("Anamorphose1");
  ASSERT_NE(AnaOpt, nullptr);
  Dialogs().OpenFile = [&](const std::string&) { return std::optional<std::string>(picturePath); };
  ClickScene(83, 117);  // in front of the eye, on its way to the sphere
  AnaOpt->Kamera->click();
  ClickScene(226, 167);  // the sphere's centre
  AnaOpt->Spiegel->click();
  ClickScene(5, 193);  // the plane's trace, behind the camera
  AnaOpt->Papier->click();
  EXPECT_EQ(AnaOpt->Label1->text(), "Kamera 1");
  EXPECT_EQ(AnaOpt->Label2->text(), "Kugel 0");
  EXPECT_EQ(AnaOpt->Label3->text(), "Ebene 2");
  AnaOpt->LoadPic->click();
  AnaOpt->AnaTyp->setCurrentIndex(1);  // "Reflexion"
  AnaOpt->Button1->click();
  ASSERT_TRUE(Messages.empty()) << Messages.front();
  ASSERT_NE(SceneView->CurrentAna, nullptr);

  // 3. "Zeichnen" computes and opens the drawing options.
  Trigger("Zeichnen1");
  ASSERT_NE(ZeichnenOpt, nullptr);
  EXPECT_TRUE(ZeichnenOpt->isVisible());

  // 4. "Rechteck" at 72 DPI: the output window and the size message.
  ZeichnenOpt->PainterKind->setCurrentIndex(1);
  ZeichnenOpt->ResVal->setText("72");
  ZeichnenOpt->OK->click();
  ASSERT_NE(ZeichnenOpt->Output, nullptr);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0].rfind("Breite ", 0), 0u) << Messages[0];
  EXPECT_NE(Messages[0].find(" cm\rHöhe "), std::string::npos) << Messages[0];

  // 5. "Speichern".
  const std::string saved = dir.filePath("anamorphose.bmp").toStdString();
  Dialogs().SaveFile = [&](const std::string&) { return std::optional<std::string>(saved); };
  ZeichnenOpt->Output->Speichern1->trigger();
  ASSERT_EQ(Messages.size(), 1u) << Messages.back();
  const Bitmap fromWindow = LoadBmpFile(saved);

  // The renderer on the same scene.
  const std::string scene = dir.filePath("scene.json").toStdString();
  std::ofstream(scene) << SceneFile;
  const std::string rendered = dir.filePath("rendered.bmp").toStdString();
  const std::string cmd = std::string(VARIRA_RENDER_EXE) + " " + scene + " -o " + rendered + " > /dev/null";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  const Bitmap fromRenderer = LoadBmpFile(rendered);

  ASSERT_GT(fromWindow.Width(), 50);
  ASSERT_GT(fromWindow.Height(), 30);
  ASSERT_EQ(fromWindow.Width(), fromRenderer.Width());
  ASSERT_EQ(fromWindow.Height(), fromRenderer.Height());
  int differing = 0, colored = 0;
  for (int y = 0; y < fromWindow.Height(); ++y)
    for (int x = 0; x < fromWindow.Width(); ++x) {
      differing += fromWindow.Pixel(x, y) != fromRenderer.Pixel(x, y);
      colored += fromWindow.Pixel(x, y) != clWhite;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(colored, 200);  // the picture is really there
  EXPECT_NEAR(fromWindow.DotsPerInch, 72, 0.02);
}
