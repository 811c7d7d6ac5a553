// "Bearbeiten → Rückgängig" and "Wiederherstellen": every change of the scene, undone, leaves the
// scene as it was before to the byte (pictures embedded), and redone as it was after; a drag is one
// step; the caption's "*" follows; "Neu" and "Öffnen" start a new history.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/CameraDialog.h"
#include "forms/ConeDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/PreviewWindow.h"
#include "scene/SceneWriter.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {
const std::string ConeExample = VARIRA_EXAMPLES_DIR "/cone-mirror.json";

class UndoRedoTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Dialogs().Confirm = [](const std::string&) { return true; };
  }
  // The scene as a file would hold it, pictures embedded.
  static std::string Text() {
    return SceneText(*SceneView, VarIra->Document.Names, VarIra->Document.Drawing, "/");
  }
  static bool CanUndo() { return VarIra->findChild<QAction*>("Rckgngig1")->isEnabled(); }
  static bool CanRedo() { return VarIra->findChild<QAction*>("Wiederherstellen1")->isEnabled(); }
  static tRayObject* Object(std::int32_t id) {
    for (tRayObject* obj = SceneView->First; obj; obj = obj->Next)
      if (obj->Id == id) return obj;
    return nullptr;
  }
  static void Select(std::int32_t id) {
    SceneView->Selected = Object(id);
    SceneView->Redraw();
  }
  // A drag on the scene image from one point to another over a few moves.
  static void Drag(QPoint from, QPoint to) {
    QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(VarIra->Image1, from + (to - from) * i / 4);
    QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, to);
  }
  std::string WritePicture(const char* name, int width, int height) const {
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, TColor(20 * x) | TColor(30 * y) << 8);
    const std::string path = Dir.filePath(name).toStdString();
    SaveBmpFile(picture, path);
    return path;
  }
  QTemporaryDir Dir;
};
}  // namespace

// The cone example (camera 0, cone 1, plane 2, anamorphosis 3 with a picture file) changed by each
// command, then undone and redone.
TEST_F(UndoRedoTest, EachCommandUndoneAndRedone) {
  struct Case {
    const char* name;
    std::function<void()> prepare;  // brings the scene to its "before"; its own steps
    std::function<void()> change;   // the command, one step
  };
  const std::string newPicture = WritePicture("neu.bmp", 6, 4);
  const Case cases[] = {
      {"Erzeugen → Kugel", [] {}, [] { Trigger("Kugel1"); }},
      {"Erzeugen → Kamera", [] { Select(1); }, [] { Trigger("Kamera1"); }},
      {"Löschen → Objekt, with the anamorphosis that uses it", [] { Select(1); }, [] { Trigger("Objekt"); }},
      {"Löschen → Anamorphose", [] {}, [] { Trigger("Anamorphose2"); }},
      {"a drag of a new sphere's centre (at the origin, 5 units below the example's view centre)",
       [] { Trigger("Kugel1"); }, [] { Drag(QPoint(226, 293), QPoint(260, 250)); }},
      {"the cone's properties", [] { Select(1); },
       [] {
         Trigger("Eigenschaften1");
         KegelOpt->findChild<QLineEdit*>("RadVal")->setText("1,5");
         KegelOpt->findChild<QPushButton*>("OK")->click();
       }},
      {"the setup dialog's OK", [] {},
       [this] {
         const std::string picture = WritePicture("setup.bmp", 5, 3);
         Dialogs().OpenFile = [picture](const std::string&) { return std::optional<std::string>(picture); };
         Trigger("Anamorphose1");
         Select(0);
         AnaOpt->Kamera->click();
         Select(1);
         AnaOpt->Spiegel->click();
         Select(2);
         AnaOpt->Papier->click();
         AnaOpt->LoadPic->click();
         AnaOpt->AnaTyp->setCurrentIndex(1);  // "Reflexion"
         AnaOpt->Button1->click();
       }},
      {"the drawing options' OK", [] { Trigger("Zeichnen1"); },
       [] {
         ZeichnenOpt->ResVal->setText("36");
         ZeichnenOpt->OK->click();
       }},
      {"Neues Bild einfügen", [] {},
       [] {
         Dialogs().ClipboardBitmap = [] {
           Bitmap clip(3, 2);
           clip.SetPixel(1, 1, 0x123456);
           return std::optional<Bitmap>(clip);
         };
         Trigger("NeuesBildeinfgen1");
       }},
      {"Neues Bild laden ...",
       [&newPicture] {
         Dialogs().OpenFile = [&newPicture](const std::string&) {
           return std::optional<std::string>(newPicture);
         };
       },
       [] { Trigger("NeuesBildladen1"); }},
      {"Zoom+", [] {}, [] { Trigger("ZoomIn1"); }},
      {"Alles zeigen", [] {}, [] { Trigger("Alleszeigen1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_TRUE(VarIra->OpenSceneFile(ConeExample));
    c.prepare();
    const std::string before = Text();
    const std::string title = VarIra->windowTitle().toStdString();
    c.change();
    const std::string after = Text();
    ASSERT_NE(after, before);
    Messages.clear();  // the drawing's size message
    Trigger("Rckgngig1");
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(VarIra->windowTitle().toStdString(), title);
    EXPECT_TRUE(CanRedo());
    Trigger("Wiederherstellen1");
    EXPECT_EQ(Text(), after);
    EXPECT_FALSE(CanRedo());
    Trigger("Rckgngig1");
    EXPECT_EQ(Text(), before);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
  }
}

TEST_F(UndoRedoTest, TheStarFollowsAndOpeningStartsAnew) {
  ASSERT_TRUE(VarIra->OpenSceneFile(ConeExample));
  EXPECT_FALSE(CanUndo());
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json");
  Trigger("Kugel1");
  Trigger("ZoomIn1");
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json *");
  Trigger("Rckgngig1");
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json *");
  Trigger("Rckgngig1");  // back to the scene as opened
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json");
  EXPECT_FALSE(CanUndo());
  Trigger("Wiederherstellen1");
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json *");
  // A new change lets go of what was ahead.
  Trigger("Zoom1");
  EXPECT_FALSE(CanRedo());
  EXPECT_TRUE(CanUndo());

  Trigger("Neu1");
  EXPECT_FALSE(CanUndo());
  EXPECT_FALSE(CanRedo());
  EXPECT_EQ(SceneView->First, nullptr);
  Trigger("Kugel1");
  ASSERT_TRUE(VarIra->OpenSceneFile(ConeExample));
  EXPECT_FALSE(CanUndo());
  EXPECT_TRUE(Messages.empty());
}

// A drag of many moves is one step; the object stays selected when it is undone.
TEST_F(UndoRedoTest, ADragIsOneStep) {
  Trigger("Kugel1");
  const std::string created = Text();
  Drag(QPoint(226, 193), QPoint(300, 100));
  ASSERT_NE(Text(), created);
  Trigger("Rckgngig1");
  EXPECT_EQ(Text(), created);
  ASSERT_NE(SceneView->Selected, nullptr);
  EXPECT_EQ(SceneView->Selected->Id, 0);
  Trigger("Rckgngig1");
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_FALSE(CanUndo());
}

// The history holds tSceneHistory::Depth steps: the oldest go.
TEST_F(UndoRedoTest, TheOldestStepsGo) {
  ASSERT_EQ(tSceneHistory::Depth, 200u);
  for (int i = 0; i < 201; ++i) Trigger(i % 2 ? "Zoom1" : "ZoomIn1");  // 40, 20, 40, ..., 40
  int undone = 0;
  while (CanUndo()) {
    Trigger("Rckgngig1");
    ++undone;
  }
  EXPECT_EQ(undone, 200);
  EXPECT_EQ((long double)SceneView->Opt.Scale, 40);  // the first step's zoom; the start is gone
}

// A step undone or made again changes only what it changed: an object's open form, the drawing
// and the preview stay with the objects the step did not touch (the camera's form stays open over
// a cone created and undone; the drawing options undone keep the drawing the output window and
// the preview show); an object the step changed lets its form go.
TEST_F(UndoRedoTest, WhatTheStepDidNotChangeStays) {
  ASSERT_TRUE(VarIra->OpenSceneFile(ConeExample));
  Trigger("Zeichnen1");
  ZeichnenOpt->OK->click();
  ASSERT_NE(ZeichnenOpt->Output, nullptr);
  Trigger("Vorschau1");
  ASSERT_TRUE(Vorschau->isVisible());
  tRayObject* const camera = Object(0);
  tRayObject* const ana = SceneView->CurrentAna;
  Select(0);
  Trigger("Eigenschaften1");
  ASSERT_TRUE(KameraOpt->isVisible());
  Messages.clear();

  Trigger("Kugel1");
  Trigger("Rckgngig1");
  EXPECT_EQ(Object(0), camera);
  EXPECT_EQ(SceneView->CurrentAna, ana);
  EXPECT_TRUE(KameraOpt->isVisible());
  EXPECT_TRUE(Vorschau->isVisible());
  Trigger("Wiederherstellen1");
  EXPECT_TRUE(KameraOpt->isVisible());

  // The drawing options' OK, undone: the objects stay, and so does the drawing.
  Trigger("Zeichnen1");
  ZeichnenOpt->ResVal->setText("36");
  ZeichnenOpt->OK->click();
  Trigger("Rckgngig1");
  EXPECT_EQ(SceneView->CurrentAna, ana);
  Trigger("Vorschau1");
  EXPECT_TRUE(Vorschau->isVisible());
  EXPECT_EQ(std::count(Messages.begin(), Messages.end(), std::string(NoDrawingMessage)), 0);

  // The camera itself changed and undone: its form lets it go.
  KameraOpt->XVal->setText("0,5");
  KameraOpt->OK->click();
  Select(0);
  Trigger("Eigenschaften1");
  ASSERT_TRUE(KameraOpt->isVisible());
  Trigger("Rckgngig1");
  EXPECT_FALSE(KameraOpt->isVisible());
  EXPECT_NE(Object(0), camera);
}
