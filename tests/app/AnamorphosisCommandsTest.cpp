// The main window's commands around the anamorphosis, with the real forms.
#include "formats/PngFile.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/FormKit.h"
#include "forms/OutputWindow.h"
#include "painting/PainterChoice.h"
#include "print/Drawing.h"
#include "support/AnamorphosisDialogFixture.h"
#include "support/PictureFixtures.h"
#include "support/SamePixels.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {
using Strings = std::vector<std::string>;

class AnamorphosisCommandsTest : public AnaFormFixture {
protected:
  // Records, in order, the kind and Id of every object the scene frees.
  void WatchRemovals() {
    Watch = SceneView->Watch([this](tRayObject& obj) {
      Removed.push_back(std::to_string(obj.Kind) + ":" + std::to_string(obj.Id));
    });
  }
  // "Zeichnen" and the drawing options' entries; OK is pressed when ok is true.
  static void OpenDrawingOptions(int painter, const char* resolution, bool ok) {
    Trigger("Zeichnen1");
    ASSERT_NE(ZeichnenOpt, nullptr);
    ZeichnenOpt->PainterKind->setCurrentIndex(painter);
    ZeichnenOpt->ResVal->setText(resolution);
    if (ok) ZeichnenOpt->OK->click();
  }
  tRemovalWatch Watch;
  Strings Removed;
};

}  // namespace

TEST_F(AnamorphosisCommandsTest, DeletingAnObjectOfTheAnamorphosisDeletesItFirst) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  WatchRemovals();

  // An object the anamorphosis does not use goes alone.
  SceneView->Selected = Other;
  Trigger("Objekt");
  EXPECT_EQ(Removed, Strings{"3:2"});
  EXPECT_EQ(SceneView->CurrentAna, ana);

  // Its mirror takes the anamorphosis with it, the anamorphosis first.
  SceneView->Selected = Ball;
  Trigger("Objekt");
  EXPECT_EQ(Removed, (Strings{"3:2", "5:4", "1:3"}));
  EXPECT_EQ(SceneView->CurrentAna, nullptr);
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1"}));
  EXPECT_TRUE(Messages.empty());
}

// Earlier anamorphoses follow the same rule, whichever of their objects goes.
TEST_F(AnamorphosisCommandsTest, DeletingAnObjectDeletesEveryAnamorphosisUsingIt) {
  struct Case {
    const char* what;
    int victim;  // 0 camera, 1 floor, 3 sphere
    Strings left;
  };
  const Case cases[] = {
      // The earlier one (4) has the sphere as mirror, the current one (5) no mirror.
      {"the earlier one's mirror", 3, {"4:0", "3:1", "3:2", "5:5"}},
      {"the paper of both", 1, {"4:0", "3:2", "1:3"}},
      {"the camera of both", 0, {"3:1", "3:2", "1:3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ASSERT_NE(MakeAnamorph(Ball), nullptr);
    tAnamorph* current = MakeAnamorph(nullptr);
    ASSERT_NE(current, nullptr);
    tRayObject* victims[] = {Camera, Floor, Other, Ball};
    SceneView->Selected = victims[c.victim];
    Trigger("Objekt");
    EXPECT_EQ(SceneList(), c.left);
    EXPECT_EQ(SceneView->CurrentAna, c.victim == 3 ? current : nullptr);
    // What is left still draws.
    SceneView->Redraw();
    EXPECT_TRUE(Messages.empty());
  }
}

TEST_F(AnamorphosisCommandsTest, DeleteAnamorphoseRemovesTheCurrentOne) {
  tAnamorph* first = MakeAnamorph(Ball);
  ASSERT_NE(MakeAnamorph(nullptr), nullptr);
  Trigger("Anamorphose2");
  EXPECT_EQ(SceneView->CurrentAna, nullptr);
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3", "5:4"}));
  // Only the current one is the command's: the earlier one stays.
  Trigger("Anamorphose2");
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3", "5:4"}));
  EXPECT_EQ(SceneView->First->Next->Next->Next->Next, first);
  EXPECT_TRUE(Messages.empty());
}

// An anamorphosis the scene cannot draw (an index of 0, made here without the setup dialog) stops
// every redraw, also the one after a newer anamorphosis is added or removed. The command takes it
// away with the current one, and the scene draws again.
TEST_F(AnamorphosisCommandsTest, DeleteAnamorphoseAlsoRemovesOneThatCannotBeDrawn) {
  auto* broken = new tAnamorph(Camera, Ball, Floor, Bitmap(4, 3), ModeRefraction, 0.0L);
  SceneView->CurrentAna = broken;
  EXPECT_EQ(RaisedBy([&] { SceneView->Add(broken); }), "Gleitkommadivision durch Null");
  ASSERT_NE(MakeAnamorph(Ball), nullptr);  // its OK shows the same failing redraw
  EXPECT_EQ(Messages, Strings{"Gleitkommadivision durch Null"});
  Messages.clear();

  Trigger("Anamorphose2");
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(SceneView->CurrentAna, nullptr);
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3"}));
  EXPECT_EQ(RaisedBy([] { SceneView->Redraw(); }), "");
}

TEST_F(AnamorphosisCommandsTest, ZeichnenComputesOnlyWhenNeeded) {
  Trigger("Zeichnen1");  // no anamorphosis: it says so
  EXPECT_EQ(Messages,
            Strings{"Keine Anamorphose vorhanden! Bitte erst eine erzeugen („Erzeugen“ → „Anamorphose“)."});
  Messages.clear();
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  ASSERT_FALSE(ana->Computed);
  Camera->Modified = true;
  SceneView->Redraw();
  Trigger("Zeichnen1");
  EXPECT_TRUE(ana->Computed);
  EXPECT_FALSE(Camera->Modified);
  EXPECT_FALSE(Done->isVisible());
  EXPECT_EQ(Done->ProgressBar1->maximum(), 4);  // the picture's width
  EXPECT_EQ(Done->ProgressBar1->value(), 4);
  // Some light reaches the floor.
  int hitI = -1, hitJ = -1;
  for (int i = 0; i <= 4; ++i)
    for (int j = 0; j <= 3; ++j)
      if (ana->PaperHit[i][j]) hitI = i, hitJ = j;
  ASSERT_GE(hitI, 0);

  // Computed already: the lattices stay as they are.
  ana->PaperU[hitI][hitJ] = 1234.0L;
  Done->ProgressBar1->setValue(1);
  Trigger("Zeichnen1");
  EXPECT_EQ((long double)ana->PaperU[hitI][hitJ], 1234.0L);
  EXPECT_EQ(Done->ProgressBar1->value(), 1);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnamorphosisCommandsTest, ProgressWindowLayout) {
  ASSERT_NE(Done, nullptr);
  EXPECT_EQ(Progress(), static_cast<tProgress*>(Done));
  EXPECT_EQ(Done->windowTitle(), "Geschafft");
  EXPECT_EQ(Done->size(), QSize(290, 59));  // the bar and, below it, "Abbrechen"
  EXPECT_EQ(Done->pos(), QPoint(269, 278));
  EXPECT_TRUE(Done->windowFlags() & Qt::Tool);
  EXPECT_FALSE(Done->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(Done->ProgressBar1->objectName(), "ProgressBar1");
  EXPECT_EQ(Done->ProgressBar1->geometry(), QRect(0, 0, 290, 18));
  EXPECT_EQ(Done->ProgressBar1->minimum(), 0);
  EXPECT_EQ(Done->ProgressBar1->maximum(), 100);

  Done->Start();
  EXPECT_TRUE(Done->isVisible());
  Done->SetMax(7);
  Done->SetPosition(3);
  EXPECT_EQ(Done->ProgressBar1->maximum(), 7);
  EXPECT_EQ(Done->ProgressBar1->value(), 3);
  Done->Finish();
  EXPECT_FALSE(Done->isVisible());

  TDone* done = Done;
  Done = nullptr;
  delete done;
  EXPECT_EQ(Progress(), nullptr);
}

TEST_F(AnamorphosisCommandsTest, NewPictureCommands) {
  const std::string other = WritePicture("neu.bmp", 5, 2);
  const std::string tooWide = WritePicture("breit.bmp", 1001, 2);
  // PNG and JPEG load alike; a photo taken upright (Exif orientation 6) stands upright.
  const std::string png = Dir.filePath("neu.png").toStdString();
  SavePngFile(Bitmap(6, 3), png);
  const std::string jpeg = Dir.filePath("foto.jpg").toStdString();
  picfix::JpegParts photo = picfix::BlockJpeg({0xFF0000, 0x0000FF}, 2);
  photo.Orientation = 6;
  const std::vector<std::uint8_t> photoBytes = picfix::BuildJpeg(photo);
  std::ofstream(jpeg, std::ios::binary)
      .write(reinterpret_cast<const char*>(photoBytes.data()), std::streamsize(photoBytes.size()));
  const std::string cutPng = Dir.filePath("kurz.png").toStdString();
  std::filesystem::copy_file(png, cutPng);
  std::filesystem::resize_file(cutPng, 40);
  struct Case {
    const char* what;
    const char* command;
    std::optional<std::string> file;
    std::optional<Bitmap> clipboard;
    int width, height;    // the picture afterwards
    std::string message;  // "" for none; a refusal leaves the camera unmarked and no redraw
  };
  const Case cases[] = {
      {"load cancelled", "NeuesBildladen1", std::nullopt, std::nullopt, 4, 3, ""},
      {"load", "NeuesBildladen1", other, std::nullopt, 5, 2, ""},
      {"load png", "NeuesBildladen1", png, std::nullopt, 6, 3, ""},
      {"load jpeg", "NeuesBildladen1", jpeg, std::nullopt, 8, 16, ""},
      {"load cut-short png", "NeuesBildladen1", cutPng, std::nullopt, 4, 3,
       "Die Datei „" + cutPng + "“ kann nicht gelesen werden: Die PNG-Datei ist unvollständig."},
      {"load too wide", "NeuesBildladen1", tooWide, std::nullopt, 4, 3,
       RaisedBy([] { CheckPicture(Bitmap(1001, 2)); })},
      {"load no file", "NeuesBildladen1", Dir.filePath("fehlt.bmp").toStdString(), std::nullopt, 4, 3,
       RaisedBy([&] { LoadBmpFile(Dir.filePath("fehlt.bmp").toStdString()); })},
      {"paste nothing", "NeuesBildeinfgen1", std::nullopt, std::nullopt, 4, 3,
       "Die Zwischenablage enthält kein Bild."},
      {"paste", "NeuesBildeinfgen1", std::nullopt, Bitmap(6, 7), 6, 7, ""},
      {"paste too high", "NeuesBildeinfgen1", std::nullopt, Bitmap(3, 1001), 4, 3,
       RaisedBy([] { CheckPicture(Bitmap(3, 1001)); })},
      {"paste empty", "NeuesBildeinfgen1", std::nullopt, Bitmap(), 4, 3,
       RaisedBy([] { CheckPicture(Bitmap()); })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Without an anamorphosis the command says so, and no dialog opens.
    ChosenFile = c.file;
    Clipboard = c.clipboard;
    Trigger(c.command);
    EXPECT_TRUE(OpenFilters.empty());
    EXPECT_FALSE(Camera->Modified);
    EXPECT_EQ(Messages, Strings{NoAnamorphosisMessage});
    Messages.clear();

    ChosenFile = PicturePath;
    tAnamorph* ana = MakeAnamorph(Ball);
    ASSERT_NE(ana, nullptr);
    Trigger("Zeichnen1");
    ASSERT_TRUE(ana->Computed);
    OpenFilters.clear();
    ChosenFile = c.file;
    Clipboard = c.clipboard;
    Trigger(c.command);
    EXPECT_EQ(OpenFilters,
              c.command == std::string("NeuesBildladen1") ? Strings{PictureFileFilter} : Strings{});
    EXPECT_EQ(ana->Picture.Width(), c.width);
    EXPECT_EQ(ana->Picture.Height(), c.height);
    if (c.message.empty()) {
      EXPECT_TRUE(Messages.empty());
      EXPECT_TRUE(Camera->Modified);
      EXPECT_FALSE(ana->Computed);  // the redraw saw the marked camera
    } else {
      ASSERT_FALSE(c.message.empty());
      EXPECT_EQ(Messages, Strings{c.message});
      EXPECT_FALSE(Camera->Modified);
      EXPECT_TRUE(ana->Computed);
    }
  }
}

// A properties form's OK reaches the next drawing at once: "Zeichnen" right after it computes the
// lattices of the new geometry (the same as a fresh anamorphosis on the changed objects), and the
// scene image is redrawn whole, so the light paths show the change. The type without light paths
// (index 2) notices the change as well.
TEST_F(AnamorphosisCommandsTest, PropertiesFormOkReachesTheNextDrawing) {
  struct Case {
    const char* name;
    char object;  // 'b' the ball, 'c' the camera, 'f' the floor

    const char* form;
    const char* edit;
    const char* text;
    int type;
  };
  const Case cases[] = {
      {"sphere radius", 'b', "KugelOpt", "RadVal", "0,5", ModeReflection},
      {"camera eye", 'c', "KameraOpt", "ZVal", "5", ModeReflection},
      {"paper normal", 'f', "EbenenOpt", "YVal2", "0,2", ModeReflection},
      {"sphere radius, no light paths", 'b', "KugelOpt", "RadVal", "0,5", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    tAnamorph* ana = MakeAnamorph(Ball, c.type);
    ASSERT_NE(ana, nullptr);
    Trigger("Zeichnen1");
    ASSERT_TRUE(ana->Computed);

    SceneView->Selected = c.object == 'b'   ? static_cast<tRayObject*>(Ball)
                          : c.object == 'c' ? static_cast<tRayObject*>(Camera)
                                            : static_cast<tRayObject*>(Floor);
    Trigger("Eigenschaften1");
    QWidget* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == c.form) form = w;
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    form->findChild<QLineEdit*>(c.edit)->setText(c.text);
    form->findChild<QPushButton*>("OK")->click();
    ASSERT_FALSE(form->isVisible()) << (Messages.empty() ? "" : Messages.back());

    // The whole scene was drawn again: the anamorphosis' light paths noticed the change.
    EXPECT_FALSE(ana->Computed);

    Trigger("Zeichnen1");
    tAnamorph fresh(Camera, Ball, Floor, ana->Picture, ana->Mode, ana->IoR);
    fresh.Compute();
    int differing = 0;
    for (int i = 0; i <= ana->Picture.Width(); ++i)
      for (int j = 0; j <= ana->Picture.Height(); ++j) {
        differing += ana->PaperHit[i][j] != fresh.PaperHit[i][j];
        if (ana->PaperHit[i][j] && fresh.PaperHit[i][j])
          differing += (long double)ana->PaperU[i][j] != (long double)fresh.PaperU[i][j] ||
                       (long double)ana->PaperV[i][j] != (long double)fresh.PaperV[i][j];
      }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(Messages.empty()) << Messages.front();
  }
}

TEST_F(AnamorphosisCommandsTest, ThePreviousDrawingStaysUntilANewOneIsMade) {
  tAnamorph* ana = MakeAnamorph(Ball);
  ASSERT_NE(ana, nullptr);
  OpenDrawingOptions(1, "72", true);
  const QPointer<TAusgabe> drawn = ZeichnenOpt->Output.get();
  ASSERT_NE(drawn, nullptr);
  ASSERT_TRUE(drawn->isVisible());
  const Bitmap drawing = drawn->Image->Picture;
  ASSERT_FALSE(drawing.Empty());
  const QRect place = drawn->geometry();

  const std::string tooLarge = RaisedBy([ana] { MakePainter(PainterChoice(1), *ana, ScaleForDpi(1000000)); });
  ASSERT_NE(tooLarge, "");
  // When the mirror moves 1.5 to the side, off the camera's central ray.
  enum class Sideways { Never, BeforeZeichnen, BeforeOk };
  struct Case {
    const char* what;
    int painter;
    const char* resolution;
    bool ok;
    Strings messages;
    Sideways moved = Sideways::Never;
  };
  const Case cases[] = {
      {"Abbrechen", 1, "72", false, {}},
      {"no painter chosen", -1, "72", true, {NoPainterMessage}},
      {"a resolution that is not a number",
       2,
       "viel",
       true,
       {"Auflösung: 'viel' ist kein gültiger Gleitkommawert"}},
      {"a drawing too large", 1, "1000000", true, {tooLarge}},
      {"a resolution too low to show the picture", 1, "0,0001", true, {PictureBelowPixelMessage}},
      // "Zeichnen" computes first and refuses: no new drawing options.
      {"a mirror moved off the central ray", 1, "72", false, {NotFittedMessage}, Sideways::BeforeZeichnen},
      {"a mirror moved off the central ray while the options are open",
       1,
       "72",
       true,
       {NotFittedMessage},
       Sideways::BeforeOk},
  };
  const auto moveBall = [this](long double x) {
    Ball->Center.x = x;
    Ball->Modified = true;  // as a drag leaves it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    if (c.moved == Sideways::BeforeZeichnen) moveBall(1.5L);
    OpenDrawingOptions(c.painter, c.resolution, false);
    if (c.moved == Sideways::BeforeOk) moveBall(1.5L);
    if (c.ok) ZeichnenOpt->OK->click();
    else ZeichnenOpt->Abbrechen->click();
    if (c.moved != Sideways::Never) moveBall(0);
    EXPECT_EQ(Messages, c.messages);
    // The same output window, where it was, with the same drawing.
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(ZeichnenOpt->Output.get(), drawn.data());
    EXPECT_TRUE(drawn->isVisible());
    EXPECT_EQ(drawn->geometry(), place);
    EXPECT_TRUE(SamePixels(drawn->Image->Picture, drawing));
  }

  // A new drawing replaces it.
  OpenDrawingOptions(2, "72", true);
  ASSERT_NE(ZeichnenOpt->Output, nullptr);
  EXPECT_TRUE(ZeichnenOpt->Output->isVisible());
  EXPECT_EQ(drawn, nullptr);
}

// Ending the program, by the window's close button or by "Ende", closes every form, and none of
// them reaches the freed scene afterwards.
TEST_F(AnamorphosisCommandsTest, EndingTheProgramClosesEveryFormAndNoneReachesTheScene) {
  struct Case {
    const char* what;
    void (*end)();
  };
  const Case cases[] = {
      {"close button", [] { VarIra->close(); }},
      {"Ende", [] { Trigger("Ende1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Every properties form open, bound to an object of its kind.
    for (const char* command : {"Zylinder1", "Kegel1", "Ellipsoid1"}) {
      Trigger(command);
      Trigger("Eigenschaften1");
    }
    for (tRayObject* obj : std::initializer_list<tRayObject*>{Ball, Floor, Camera}) {
      SceneView->Selected = obj;
      Trigger("Eigenschaften1");
    }
    TPropertiesDialog* const forms[] = {KugelOpt, ZylOpt, KegelOpt, EllipsOpt, EbenenOpt, KameraOpt};
    for (TPropertiesDialog* form : forms) ASSERT_TRUE(form->isVisible()) << form->objectName().toStdString();
    // A drawing in its output window, the next drawing options waiting, and the setup dialog open.
    ASSERT_NE(MakeAnamorph(Ball), nullptr);
    OpenDrawingOptions(1, "72", true);
    ASSERT_NE(ZeichnenOpt->Output, nullptr);
    ASSERT_TRUE(ZeichnenOpt->Output->isVisible());
    OpenDrawingOptions(1, "72", false);
    ASSERT_TRUE(ZeichnenOpt->isVisible());
    const QPointer<TAnaOpt> setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Pick(setup->Kamera, Camera);
    Messages.clear();

    c.end();
    EXPECT_EQ(SceneView, nullptr);
    EXPECT_EQ(setup, nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
      EXPECT_TRUE(window == VarIra || !window->isVisible()) << window->objectName().toStdString();
    for (TPropertiesDialog* form : forms) {
      SCOPED_TRACE(form->objectName().toStdString());
      EXPECT_FALSE(form->isVisible());
      EXPECT_EQ(form->BoundId(), -1);
      form->OK->click();
      form->Abbrechen->click();
      EXPECT_FALSE(form->isVisible());
    }
    EXPECT_FALSE(ZeichnenOpt->isVisible());
    EXPECT_EQ(ZeichnenOpt->Source, nullptr);
    TAusgabe* const output = ZeichnenOpt->Output.get();
    ZeichnenOpt->OK->click();
    ZeichnenOpt->Abbrechen->click();
    EXPECT_EQ(ZeichnenOpt->Output.get(), output);
    EXPECT_FALSE(ZeichnenOpt->isVisible());
    EXPECT_TRUE(Messages.empty());
  }
}
