#pragma once
// The program's forms with a scene ready for an anamorphosis, and the picture dialogs answered
// without a person: "Bild laden ..." gets ChosenFile (a BMP in a temporary folder unless a test
// says otherwise), the clipboard holds Clipboard.
//
// The scene, in the order of its Ids: 0 a camera in front of and above a unit sphere resting on
// the floor, aimed at its centre; 1 the floor z = 0; 2 a plane that nothing uses; 3 the sphere.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "forms/AnamorphosisDialog.h"
#include "forms/ProgressWindow.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Dialogs.h"
#include "support/MainWindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AnaFormFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    if (HasFatalFailure()) return;
    SavedOpenFile = Dialogs().OpenFile;
    SavedClipboard = Dialogs().ClipboardBitmap;
    Dialogs().OpenFile = [this](const std::string& filter) {
      OpenFilters.push_back(filter);
      return ChosenFile;
    };
    Dialogs().ClipboardBitmap = [this] { return Clipboard; };

    ASSERT_TRUE(Dir.isValid());
    PicturePath = WritePicture("bild.bmp", 4, 3);
    ChosenFile = PicturePath;

    Camera = new tcamera({0, -6, 4}, {0, 2, -1}, {1, 0, 0}, {0, 0, 0});
    Floor = new tPlane({0, 0, 0}, {0, 0, 1});
    Other = new tPlane({0, 0, -5}, {0, 0, 1});
    Ball = new tSphere({0, 0, 1}, 1);
    for (tRayObject* obj : {static_cast<tRayObject*>(Camera), static_cast<tRayObject*>(Floor),
                            static_cast<tRayObject*>(Other), static_cast<tRayObject*>(Ball)})
      SceneView->Add(obj);
  }

  void TearDown() override {
    FormFixture::TearDown();
    Dialogs().OpenFile = SavedOpenFile;
    Dialogs().ClipboardBitmap = SavedClipboard;
  }

  // Starts over with fresh forms and scene, for table-driven tests that need one per case.
  void Restart() {
    TearDown();
    Messages.clear();
    OpenFilters.clear();
    Clipboard.reset();
    SetUp();
  }

  // A w x h picture with a red pixel at its top-left corner, saved in the temporary folder.
  std::string WritePicture(const char* name, int w, int h) {
    Bitmap picture(w, h);
    picture.SetPixel(0, 0, 0x0000FF);
    const std::string path = Dir.filePath(name).toStdString();
    SaveBmpFile(picture, path);
    return path;
  }

  // "Erzeugen" -> "Anamorphose": the fresh setup dialog.
  TAnaOpt* OpenSetup() {
    Trigger("Anamorphose1");
    EXPECT_NE(AnaOpt, nullptr);
    return AnaOpt;
  }

  // Selects obj in the view (none: nothing selected) and presses the role's button.
  static void Pick(QPushButton* role, tRayObject* obj) {
    SceneView->Selected = obj;
    role->click();
  }

  // In a fresh setup dialog: camera, mirror (may be none) and floor as paper with the picture
  // file, the type chosen by index (-1: untouched), then tweak, then OK. The new anamorphosis, or
  // none.
  tAnamorph* MakeAnamorph(tRayObject* mirror, int type = ModeReflection,
                          const std::function<void(TAnaOpt&)>& tweak = {}) {
    TAnaOpt* form = OpenSetup();
    if (!form) return nullptr;
    Pick(form->Kamera, Camera);
    if (mirror) Pick(form->Spiegel, mirror);
    Pick(form->Papier, Floor);
    form->LoadPic->click();
    if (type >= 0) form->AnaTyp->setCurrentIndex(type);
    if (tweak) tweak(*form);
    const tRayObject* before = SceneView->CurrentAna;
    form->Button1->click();
    return SceneView->CurrentAna != before ? dynamic_cast<tAnamorph*>(SceneView->CurrentAna) : nullptr;
  }

  // The objects of the scene list, as kind and Id, in list order.
  static std::vector<std::string> SceneList() {
    std::vector<std::string> list;
    for (tRayObject* obj = SceneView->First; obj; obj = obj->Next)
      list.push_back(std::to_string(obj->Kind) + ":" + std::to_string(obj->Id));
    return list;
  }

  // The message an action raises, or "" when it raises none.
  static std::string RaisedBy(const std::function<void()>& action) {
    try {
      action();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  QTemporaryDir Dir;
  std::string PicturePath;
  std::optional<std::string> ChosenFile;
  std::optional<Bitmap> Clipboard;
  std::vector<std::string> OpenFilters;

  tcamera* Camera = nullptr;
  tPlane* Floor = nullptr;
  tPlane* Other = nullptr;
  tSphere* Ball = nullptr;

private:
  std::function<std::optional<std::string>(const std::string&)> SavedOpenFile;
  std::function<std::optional<Bitmap>()> SavedClipboard;
};
