#include "forms/FormKit.h"
#include "forms/QtDialogs.h"
#include "support/FakeObject.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace {
using Entries = std::vector<std::string>;

Entries Captions(const QList<QAction*>& actions) {
  Entries list;
  for (QAction* a : actions) list.push_back(a->isSeparator() ? "-" : a->text().toStdString());
  return list;
}

Entries SubmenuCaptions(const char* menuTitle) {
  for (QAction* a : VarIra->MainMenu1->actions())
    if (a->text() == QString::fromUtf8(menuTitle) && a->menu()) return Captions(a->menu()->actions());
  return {"<no menu " + std::string(menuTitle) + ">"};
}

bool ImageIsWhite() {
  const Bitmap& image = VarIra->Image1->Picture;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != clWhite) return false;
  return true;
}

// An object drawn through the projection: a rectangle around the scene point (0, Y, Z).
class ProjectedBox : public FakeObject {
public:
  ProjectedBox() : FakeObject(nullptr, 0, 0, 0, 0) {}
  void Draw() override {
    const tViewOpt& o = *ViewOpt;
    ViewOpt->Canvas->Rectangle(ToPixelX(o, 0 - 1), ToPixelY(o, 0 + 1), ToPixelX(o, 0 + 1),
                               ToPixelY(o, 0 - 1));
  }
  void DrawSelected() override {}
};

using MainWindowTest = FormFixture;
}  // namespace

TEST_F(MainWindowTest, StartShowsAnEmptyWhiteScene) {
  EXPECT_EQ(VarIra->windowTitle(), "VarIra");
  EXPECT_EQ(VarIra->Image1->Picture.Width(), 453);
  EXPECT_EQ(VarIra->Image1->Picture.Height(), 386);
  EXPECT_TRUE(ImageIsWhite());
  ASSERT_NE(SceneView, nullptr);
  EXPECT_EQ((long double)SceneView->Opt.Scale, 20);
  EXPECT_EQ(SceneView->Opt.Width, 453);
  EXPECT_EQ(SceneView->Opt.Height, 386);
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_EQ(VarIra->Image1->GetCanvas().Brush.Style(), BrushStyle::Clear);
}

TEST_F(MainWindowTest, MenusInDisplayOrder) {
  // The captions with their mnemonics ("&Datei": Alt+D).
  EXPECT_EQ(Captions(VarIra->MainMenu1->actions()), (Entries{"&Datei", "&Bearbeiten", "&Erzeugen", "&Löschen",
                                                             "E&igenschaften", "&Anamorphose", "&Hilfe"}));
  // Five places for the recent scenes, hidden while there are none.
  EXPECT_EQ(SubmenuCaptions("&Datei"), (Entries{"&Neu", "Ö&ffnen ...", "&Speichern", "Speichern &unter ...",
                                                "-", "", "", "", "", "", "-", "&Ende"}));
  EXPECT_EQ(SubmenuCaptions("&Bearbeiten"), (Entries{"&Rückgängig", "&Wiederherstellen"}));
  EXPECT_EQ(SubmenuCaptions("&Erzeugen"), (Entries{"&Zylinder", "&Kegel", "K&ugel", "&Ellipsoid", "&Netz ...",
                                                   "E&bene", "-", "Ka&mera", "-", "&Anamorphose"}));
  EXPECT_EQ(SubmenuCaptions("&Löschen"), (Entries{"&Objekt", "&Anamorphose"}));
  EXPECT_EQ(SubmenuCaptions("&Anamorphose"), (Entries{"&Zeichnen", "&Vorschau", "Spiel&raum ...", "-",
                                                      "Neues Bild &laden ...", "Neues Bild &einfügen"}));
  EXPECT_EQ(SubmenuCaptions("&Hilfe"), (Entries{"&Anleitung", "Ü&ber VarIra"}));
  EXPECT_EQ(Captions(VarIra->MainPop->actions()), (Entries{"Zoom&+", "Zoom&-", "&Alles zeigen"}));
  // "Eigenschaften" is a command on the bar itself.
  auto* properties = VarIra->findChild<QAction*>("Eigenschaften1");
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->menu(), nullptr);
}

TEST_F(MainWindowTest, StartupFormsExistHidden) {
  const char* names[] = {"KugelOpt",    "EbenenOpt", "Done",      "Ausgabe",  "KegelOpt",
                         "ZeichnenOpt", "ZylOpt",    "KameraOpt", "EllipsOpt"};
  QWidget* forms[] = {KugelOpt,    EbenenOpt, Done,      Ausgabe,  KegelOpt,
                      ZeichnenOpt, ZylOpt,    KameraOpt, EllipsOpt};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    ASSERT_NE(forms[i], nullptr) << names[i];
    EXPECT_EQ(forms[i]->objectName(), names[i]);
    EXPECT_FALSE(forms[i]->isVisible()) << names[i];
  }
}

TEST_F(MainWindowTest, ZoomDoublesAndHalves) {
  Trigger("ZoomIn1");
  Trigger("ZoomIn1");
  Trigger("ZoomIn1");
  EXPECT_EQ((long double)SceneView->Opt.Scale, 160);
  Trigger("Zoom1");
  EXPECT_EQ((long double)SceneView->Opt.Scale, 80);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(MainWindowTest, ImageMouseEventsReachTheScene) {
  auto* first = new FakeObject(nullptr, 100, 100, 140, 140);
  auto* second = new FakeObject(nullptr, 300, 100, 340, 140);
  SceneView->Add(first);
  SceneView->Add(second);
  ASSERT_EQ(SceneView->Selected, second);
  QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, QPoint(120, 120));
  EXPECT_EQ(SceneView->Selected, first);
  QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, QPoint(120, 120));
  // Drag the selected object by its handle with the right button: every button acts alike.
  QTest::mousePress(VarIra->Image1, Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_EQ(first->DragState, 1);
  QTest::mouseMove(VarIra->Image1, QPoint(60, 70));
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(60, 70), TColor(0x0000FF));
  QTest::mouseRelease(VarIra->Image1, Qt::RightButton, {}, QPoint(60, 70));
  EXPECT_EQ(first->L, 60);
  EXPECT_EQ(first->T, 70);
  VarIra->MainPop->hide();  // the right button opened the popup menu
  EXPECT_TRUE(Messages.empty());
}

TEST_F(MainWindowTest, DeleteObjectRemovesOnlyTheSelection) {
  Trigger("Objekt");        // nothing selected: nothing happens
  Trigger("Anamorphose2");  // no anamorphosis: nothing happens
  auto* a = new FakeObject(nullptr, 10, 10, 20, 20);
  auto* b = new FakeObject(nullptr, 30, 10, 40, 20);
  SceneView->Add(a);
  SceneView->Add(b);
  Trigger("Objekt");
  EXPECT_EQ(SceneView->First, a);
  EXPECT_EQ(a->Next, nullptr);
  EXPECT_EQ(SceneView->Selected, nullptr);
  Trigger("Objekt");
  EXPECT_EQ(SceneView->First, a);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(MainWindowTest, ExtremeZoomReportsOnceAndStaysUsable) {
  SceneView->Add(new ProjectedBox);
  int zooms = 0;
  while (Messages.empty() && zooms < 60) {
    Trigger("ZoomIn1");
    ++zooms;
  }
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], "Ungültige Gleitkommaoperation");
  // The selected object makes every move redraw: no message box on any of them.
  for (int i = 0; i < 20; ++i) QTest::mouseMove(VarIra->Image1, QPoint(10 + i, 20 + i));
  QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(Messages.size(), 1u);
  // Zooming out as often brings the scene back.
  for (int i = 0; i < zooms; ++i) Trigger("Zoom1");
  EXPECT_EQ((long double)SceneView->Opt.Scale, 20);
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(206, 193), clBlack);
}

TEST_F(MainWindowTest, EndeAndCloseDestroyTheSceneOnce) {
  std::vector<std::string> log;
  SceneView->Add(new FakeObject(&log, 10, 10, 20, 20));
  Trigger("Ende1");
  EXPECT_EQ(SceneView, nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "free 0"), 1);
  VarIra->close();  // the close handler finds nothing left to destroy
  EXPECT_EQ(std::count(log.begin(), log.end(), "free 0"), 1);
}

TEST_F(MainWindowTest, ClosingTheWindowDestroysTheScene) {
  std::vector<std::string> log;
  SceneView->Add(new FakeObject(&log, 10, 10, 20, 20));
  VarIra->close();
  EXPECT_EQ(SceneView, nullptr);
  EXPECT_EQ(log.back(), "free 0");
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgramWithAnOpenForm) {
  Trigger("Kamera1");
  Trigger("Eigenschaften1");
  ASSERT_TRUE(KameraOpt->isVisible());  // an ordinary window, which alone would keep it running
  // The window is closed from the running event loop, as by its close button. Should that leave
  // the loop running, the next call ends it with another code.
  QObject calls;
  QTimer::singleShot(0, &calls, [&calls] {
    VarIra->close();
    QTimer::singleShot(0, &calls, [] { QCoreApplication::exit(1); });
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(VarIra->isVisible());
  EXPECT_FALSE(KameraOpt->isVisible());
  EXPECT_TRUE(Messages.empty());
}

// A close request while a message, a question or a file dialog waits for its answer is not
// dropped: the box gives way as if cancelled, and the program closes as usual. Meanwhile the
// main window takes no other input.
TEST_F(MainWindowTest, ACloseRequestPassesAnOpenMessage) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"message", [] { Dialogs().ShowMessage("Breite 1 cm"); }},
      {"question",
       [] { EXPECT_FALSE(Dialogs().Confirm("Die Datei gibt es schon. Soll sie ersetzt werden?")); }},
      {"file dialog", [] { EXPECT_EQ(Dialogs().OpenFile(PictureFileFilter), std::nullopt); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    InstallQtDialogs(VarIra);  // the real boxes; the question about unsaved changes stays answered
    Dialogs().YesNoCancel = [this](const std::string& text) {
      Questions.push_back(text);
      return DialogAnswer::No;
    };
    auto* first = new FakeObject(nullptr, 100, 100, 140, 140);
    SceneView->Add(first);
    SceneView->Add(new FakeObject(nullptr, 300, 100, 340, 140));
    const tRayObject* selected = SceneView->Selected;
    QObject calls;
    const QWidget* box = nullptr;
    bool answered = false;
    QTimer::singleShot(0, &calls, [&] {
      QTimer::singleShot(0, &calls, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (qobject_cast<QDialog*>(w) && w->isVisible()) box = w;
        // Not modal for the toolkit, which drops a close request to a window a modal one blocks.
        EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
        QTest::mouseClick(VarIra->Image1, Qt::LeftButton, {}, QPoint(120, 120));
        EXPECT_EQ(SceneView->Selected, selected);
        VarIra->close();  // as the window's close button
      });
      c.open();
      answered = true;
      QTimer::singleShot(0, &calls, [] {
        if (VarIra->isVisible()) QCoreApplication::exit(1);
      });
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_NE(box, nullptr);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(VarIra->isVisible());
    EXPECT_EQ(Questions.size(), 1u);  // the unsaved objects
    Questions.clear();
  }
}
