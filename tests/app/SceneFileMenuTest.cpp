// The "Datei" menu's scenes: saved and opened again they are the same to the bit, the caption
// names the file and marks unsaved changes, the question about them takes each of its answers, a
// file that cannot be opened changes nothing, and every example draws in the window as the batch
// renderer draws it.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "objects/Plane.h"
#include "scene/SceneWriter.h"
#include "support/MainWindowFixture.h"
#include "support/ReadAll.h"
#include "support/SamePixels.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {
class SceneFileMenuTest : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(Dir.isValid());
    Dialogs().SaveFile = [this](const std::string&) { return SaveAnswer; };
    Dialogs().OpenFile = [this](const std::string&) { return OpenAnswer; };
    Dialogs().Confirm = [](const std::string&) { return true; };
  }

  std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }
  static std::string Title() { return VarIra->windowTitle().toStdString(); }
  // The scene as a file would hold it, pictures embedded.
  static std::string Text() {
    return SceneText(*SceneView, VarIra->Document.Names, VarIra->Document.Drawing, "/");
  }
  void SaveAs(const std::string& path) {
    SaveAnswer = path;
    Trigger("Speichernunter1");
  }
  void Open(const std::string& path) {
    OpenAnswer = path;
    Trigger("ffnen1");
  }
  // Sets the selected object's properties form's edits and presses OK.
  static void SetProperties(QWidget* form, std::initializer_list<std::pair<const char*, const char*>> edits) {
    Trigger("Eigenschaften1");
    ASSERT_TRUE(form->isVisible());
    for (const auto& [name, text] : edits) form->findChild<QLineEdit*>(name)->setText(text);
    form->findChild<QPushButton*>("OK")->click();
  }
  // "Zeichnen" with the options the scene gives (or the painter and resolution given), OK, and the
  // drawing's pixels.
  Bitmap DrawInWindow(int painter = -1, const char* dpi = nullptr) {
    Trigger("Zeichnen1");
    EXPECT_NE(ZeichnenOpt, nullptr);
    if (painter >= 0) ZeichnenOpt->PainterKind->setCurrentIndex(painter);
    if (dpi) ZeichnenOpt->ResVal->setText(dpi);
    ZeichnenOpt->OK->click();
    EXPECT_NE(ZeichnenOpt->Output, nullptr);
    return ZeichnenOpt->Output ? ZeichnenOpt->Output->Image->Picture : Bitmap();
  }

  QTemporaryDir Dir;
  std::optional<std::string> SaveAnswer, OpenAnswer;
};

}  // namespace

// A scene of every kind, typed into the forms, with a gap in the Ids, zoomed, and an anamorphosis
// whose picture came from the clipboard: "Neu", then "Öffnen ..." gives it back to the bit, and
// the drawing too.
TEST_F(SceneFileMenuTest, SaveThenOpenGivesTheSameSceneAndDrawing) {
  Trigger("Zylinder1");
  SetProperties(ZylOpt, {{"XVal", "0,3"}, {"RadVal", "1,7"}});
  Trigger("Objekt");  // Id 0 is gone
  Trigger("Kegel1");
  SetProperties(KegelOpt, {{"YVal", "-4,1"}, {"HVal", "0,33"}});
  Trigger("Ellipsoid1");
  SetProperties(EllipsOpt, {{"ZVal", "7,25"}, {"XRadVal", "0,1"}});
  Trigger("Kugel1");
  SetProperties(KugelOpt, {{"ZVal", "1"}, {"RadVal", "1"}});
  tRayObject* ball = SceneView->Selected;
  Trigger("Kamera1");
  SetProperties(
      KameraOpt,
      {{"XVal", "0,01"}, {"YVal", "-8"}, {"ZVal", "4"}, {"XVal2", "0"}, {"YVal2", "1"}, {"ZVal2", "-0,4"}});
  auto* camera = dynamic_cast<tcamera*>(SceneView->Selected);
  ASSERT_NE(camera, nullptr);
  camera->ProjType = ProjParallel;
  Trigger("Ebene1");
  tRayObject* floor = SceneView->Selected;
  Trigger("ZoomIn1");
  ASSERT_TRUE(Messages.empty()) << Messages.front();

  Bitmap clip(6, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) clip.SetPixel(x, y, TColor(0x0A1420 * (x + 6 * y) & 0xFFFFFF));
  auto* ana = new tAnamorph(camera, ball, floor, Bitmap(2, 2), ModeReflection, 1.0L);
  SceneView->CurrentAna = ana;
  SceneView->Add(ana);
  Dialogs().ClipboardBitmap = [&] { return std::optional<Bitmap>(clip); };
  Trigger("NeuesBildeinfgen1");
  const Bitmap drawing = DrawInWindow(int(PainterChoice::Punkt), "3,5");  // the scene's options now
  ASSERT_TRUE(Messages.size() == 1) << "the size message";
  const std::string before = Text();

  SaveAs(Path("alles.json"));
  EXPECT_EQ(Title(), "VarIra – alles.json");
  EXPECT_EQ(ReadAll(Path("alles.json")), before);
  Trigger("Neu1");
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_EQ(Title(), "VarIra");
  Open(Path("alles.json"));
  ASSERT_EQ(Messages.size(), 1u) << Messages.back();
  EXPECT_EQ(Title(), "VarIra – alles.json");
  EXPECT_EQ(Text(), before);  // kinds, names, Ids, every field, the pictures, the view
  EXPECT_EQ(SceneView->First->Id, 1);
  EXPECT_EQ(SceneView->Selected->Kind, KindPlane);  // the last object made, as the menu leaves it
  auto* opened = dynamic_cast<tAnamorph*>(SceneView->CurrentAna);
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(SamePixels(opened->Picture, clip));
  EXPECT_TRUE(opened->PictureFile.empty());
  EXPECT_TRUE(SamePixels(DrawInWindow(), drawing));
  EXPECT_EQ(ZeichnenOpt->PainterKind->currentIndex(), int(PainterChoice::Punkt));
  EXPECT_EQ(ZeichnenOpt->ResVal->text().toStdString(), "3,5");
  EXPECT_NE(before.find(R"("drawing": {"painter":"Punkt","dpi":3.5})"), std::string::npos) << before;
}

// "VarIra SZENE.json" opens the scene as "Öffnen ..." does: objects in file order, the last one
// selected. A file that cannot be opened leaves the empty scene and says why.
TEST_F(SceneFileMenuTest, TheCommandLineOpensTheScene) {
  std::ofstream(Path("start.json"))
      << R"({"objects": [{"name": "a", "kind": "plane"}, {"name": "b", "kind": "cone"},
      {"name": "c", "kind": "camera"}]})";
  VarIra->OpenFromCommandLine({"VarIra", QString::fromStdString(Path("start.json"))});
  EXPECT_EQ(Title(), "VarIra – start.json");
  ASSERT_NE(SceneView->First, nullptr);
  EXPECT_EQ(SceneView->First->Kind, KindPlane);
  EXPECT_EQ(SceneView->First->Next->Id, 1);
  EXPECT_EQ(SceneView->Selected->Kind, KindCamera);
  EXPECT_TRUE(Messages.empty());

  Trigger("Neu1");
  VarIra->OpenFromCommandLine({"VarIra", QString::fromStdString(Path("fehlt.json"))});
  EXPECT_EQ(Messages, std::vector<std::string>{"Die Szenendatei „" + Path("fehlt.json") +
                                               "“ kann nicht geöffnet werden."});
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_EQ(Title(), "VarIra");
}

// The recent scenes, newest first, open from the menu.
TEST_F(SceneFileMenuTest, TheRecentScenesOpenFromTheMenu) {
  std::ofstream(Path("a.json")) << R"({"objects": [{"name": "k", "kind": "sphere"}]})";
  std::ofstream(Path("b.json")) << R"({"objects": [{"name": "z", "kind": "cylinder"}]})";
  Open(Path("a.json"));
  Open(Path("b.json"));
  EXPECT_EQ(VarIra->findChild<QAction*>("Zuletzt1")->text().toStdString(), "&1 " + Path("b.json"));
  EXPECT_EQ(VarIra->findChild<QAction*>("Zuletzt2")->text().toStdString(), "&2 " + Path("a.json"));
  EXPECT_FALSE(VarIra->findChild<QAction*>("Zuletzt3")->isVisible());
  Trigger("Zuletzt2");
  EXPECT_EQ(Title(), "VarIra – a.json");
  EXPECT_EQ(SceneView->First->Kind, KindSphere);
  EXPECT_EQ(VarIra->findChild<QAction*>("Zuletzt1")->text().toStdString(), "&1 " + Path("a.json"));
}

TEST_F(SceneFileMenuTest, TheCaptionNamesTheFileAndMarksChanges) {
  EXPECT_EQ(Title(), "VarIra");
  Trigger("Kugel1");
  EXPECT_EQ(Title(), "VarIra *");
  SaveAs(Path("kugel"));  // ".json" is added
  EXPECT_EQ(Title(), "VarIra – kugel.json");
  EXPECT_TRUE(fs::exists(Path("kugel.json")));
  Trigger("ZoomIn1");
  EXPECT_EQ(Title(), "VarIra – kugel.json *");
  Trigger("Zoom1");  // back as saved
  EXPECT_EQ(Title(), "VarIra – kugel.json");
  // A drag of the sphere's centre handle, from (226, 193) to the right.
  QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, QPoint(226, 193));
  QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, QPoint(246, 193));
  EXPECT_EQ(Title(), "VarIra – kugel.json *");
  SaveAnswer.reset();
  Trigger("Speichern1");  // to the file it has, without asking
  EXPECT_EQ(Title(), "VarIra – kugel.json");
  EXPECT_EQ(ReadAll(Path("kugel.json")), Text());
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(Questions.empty());
  // The recent scenes list it; the file is saved in place, no temporary file is left.
  auto* recent = VarIra->findChild<QAction*>("Zuletzt1");
  EXPECT_TRUE(recent->isVisible());
  EXPECT_EQ(recent->text().toStdString(), "&1 " + Path("kugel.json"));
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir.path().toStdString()), fs::directory_iterator()), 1);
}

// A click where the sphere's centre covers the selected plane's normal handle: the plane stays as
// it is, and the scene as saved.
TEST_F(SceneFileMenuTest, AClickOnAHandleChangesNothing) {
  Trigger("Kugel1");
  SetProperties(KugelOpt, {{"ZVal", "1"}});
  Trigger("Ebene1");
  auto* plane = dynamic_cast<tPlane*>(SceneView->Selected);
  ASSERT_NE(plane, nullptr);
  SaveAs(Path("szene.json"));
  ASSERT_EQ(Title(), "VarIra – szene.json");
  const std::string saved = Text();
  QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(225, 172));
  EXPECT_EQ(SceneView->Selected, plane);
  EXPECT_EQ((long double)plane->HitNormal.y, 0);
  EXPECT_EQ((long double)plane->HitNormal.z, 1);
  EXPECT_EQ(plane->DragState, 0);
  EXPECT_FALSE(plane->Modified);
  EXPECT_EQ(Text(), saved);
  EXPECT_EQ(Title(), "VarIra – szene.json");
  // Dragged by one pixel, the normal follows the pointer.
  QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, QPoint(225, 172));
  QTest::mouseMove(VarIra->Image1, QPoint(224, 172));
  QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, QPoint(224, 172));
  EXPECT_LT((long double)plane->HitNormal.y, 0);
  EXPECT_TRUE(plane->Modified);
  EXPECT_EQ(Title(), "VarIra – szene.json *");
  EXPECT_TRUE(Messages.empty());
}

// "Neu", "Öffnen ..." and closing (the close button or "Ende") ask about unsaved changes: "Ja" saves first,
// "Nein" lets them go, "Abbrechen" keeps the scene as it is.
TEST_F(SceneFileMenuTest, TheQuestionAboutUnsavedChanges) {
  struct Case {
    const char* what;
    const char* command;  // null: the window's close button
    DialogAnswer answer;
    bool sceneStays;
    bool saved;
  };
  const Case cases[] = {
      {"Neu, Ja", "Neu1", DialogAnswer::Yes, false, true},
      {"Neu, Nein", "Neu1", DialogAnswer::No, false, false},
      {"Neu, Abbrechen", "Neu1", DialogAnswer::Cancel, true, false},
      {"Öffnen, Ja", "ffnen1", DialogAnswer::Yes, false, true},
      {"Öffnen, Abbrechen", "ffnen1", DialogAnswer::Cancel, true, false},
      {"close, Abbrechen", nullptr, DialogAnswer::Cancel, true, false},
      {"Ende, Abbrechen", "Ende1", DialogAnswer::Cancel, true, false},
      {"close, Nein", nullptr, DialogAnswer::No, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Questions.clear();
    SetUp();
    Trigger("Kegel1");
    SaveAs(Path("szene.json"));
    const std::string saved = ReadAll(Path("szene.json"));
    Trigger("Kugel1");
    const std::string changed = Text();
    std::ofstream(Path("andere.json")) << R"({"objects": [{"name": "z", "kind": "cylinder"}]})";
    OpenAnswer = Path("andere.json");
    Dialogs().YesNoCancel = [&](const std::string& text) {
      Questions.push_back(text);
      return c.answer;
    };
    if (c.command) Trigger(c.command);
    else VarIra->close();
    ASSERT_EQ(Questions, std::vector<std::string>{"Änderungen an „szene.json“ speichern?"});
    EXPECT_EQ(ReadAll(Path("szene.json")), c.saved ? changed : saved);
    if (c.sceneStays) {
      EXPECT_EQ(Text(), changed);
      EXPECT_EQ(Title(), "VarIra – szene.json *");
      EXPECT_TRUE(VarIra->isVisible());
    } else if (c.command) {
      const bool opened = c.command == std::string("ffnen1");
      EXPECT_EQ(SceneView->First ? SceneView->First->Kind : -1, opened ? KindCylinder : -1);
      EXPECT_EQ(Title(), opened ? "VarIra – andere.json" : "VarIra");
    } else {
      EXPECT_EQ(SceneView, nullptr);
      EXPECT_FALSE(VarIra->isVisible());
    }
    EXPECT_TRUE(Messages.empty());
  }
}

// "Ja" on a scene never saved asks for a name; cancelling that keeps the scene.
TEST_F(SceneFileMenuTest, SavingANewSceneAsksForItsName) {
  Trigger("Kugel1");
  Dialogs().YesNoCancel = [this](const std::string& text) {
    Questions.push_back(text);
    return DialogAnswer::Yes;
  };
  SaveAnswer.reset();
  Trigger("Neu1");
  EXPECT_EQ(Questions, std::vector<std::string>{"Änderungen an „Unbenannt“ speichern?"});
  EXPECT_NE(SceneView->First, nullptr);
  SaveAnswer = Path("neu.json");
  Trigger("Neu1");
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_EQ(LoadScene(Path("neu.json"))->View->First->Kind, KindSphere);
}

// A file that cannot be read or is no valid scene: the reader's message naming the file, and the
// scene, its file and its caption stay as they were.
TEST_F(SceneFileMenuTest, AFileThatCannotBeOpenedChangesNothing) {
  Trigger("Kugel1");
  SaveAs(Path("gut.json"));
  Trigger("Kegel1");
  const std::string scene = Text();
  const tView* view = SceneView;
  struct Case {
    const char* what;
    const char* file;
    const char* text;  // null: no such file
    std::string message;
  };
  const Case cases[] = {
      {"missing", "fehlt.json", nullptr,
       "Die Szenendatei „" + Path("fehlt.json") + "“ kann nicht geöffnet werden."},
      {"no JSON", "kaputt.json", "{\n  \"objects\": [],\n  x\n}",
       "Die Szenendatei „" + Path("kaputt.json") +
           "“ ist kein gültiges JSON: unerwartetes Zeichen „x“ in Zeile 3, Spalte 3"},
      {"unknown key", "schluessel.json", R"({"objects": [], "farbe": 1})",
       "Die Szenendatei „" + Path("schluessel.json") +
           "“ ist keine gültige Szene: Szene: unbekannter Schlüssel „farbe“"},
      {"radius 0", "radius.json", R"({"objects": [{"name": "k", "kind": "sphere", "radius": 0}]})",
       "Die Szenendatei „" + Path("radius.json") +
           "“ ist keine gültige Szene: objects[0].radius: der Radius darf nicht 0 sein"},
      {"missing picture", "bild.json",
       R"({"objects": [{"name": "e", "kind": "camera"}, {"name": "p", "kind": "plane"}],
           "anamorphosis": {"camera": "e", "paper": "p", "picture": "fehlt.bmp"}})",
       "Die Szenendatei „" + Path("bild.json") + "“ ist keine gültige Szene: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    if (c.text) std::ofstream(Path(c.file)) << c.text;
    Open(Path(c.file));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].substr(0, c.message.size()), c.message);
    EXPECT_EQ(SceneView, view);
    EXPECT_EQ(Text(), scene);
    EXPECT_EQ(Title(), "VarIra – gut.json *");
  }
}

// Every example opens in the window and draws, with the painter and resolution it names, the
// bitmap varira-render writes.
class ExampleInWindowTest : public SceneFileMenuTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExampleInWindowTest, DrawsAsTheRendererDraws) {
  const std::string scene = std::string(VARIRA_EXAMPLES_DIR) + "/" + GetParam();
  ASSERT_TRUE(VarIra->OpenSceneFile(scene));
  EXPECT_FALSE(VarIra->SceneModified());
  const Bitmap fromWindow = DrawInWindow();
  ASSERT_EQ(Messages.size(), 1u) << Messages.back();  // the size message

  const std::string rendered = Path("rendered.bmp");
  const std::string cmd = std::string(VARIRA_RENDER_EXE) + " " + scene + " -o " + rendered + " > /dev/null";
  ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
  const Bitmap fromRenderer = LoadBmpFile(rendered);
  EXPECT_GT(fromWindow.Width() * fromWindow.Height(), 0);
  EXPECT_TRUE(SamePixels(fromWindow, fromRenderer));
}

namespace {
std::vector<std::string> Examples() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(VARIRA_EXAMPLES_DIR))
    if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Examples, ExampleInWindowTest, ::testing::ValuesIn(Examples()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = fs::path(info.param).stem().string();
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });
