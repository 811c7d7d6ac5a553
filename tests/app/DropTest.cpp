// Files dropped on the windows: a picture on the setup dialog is taken as "Bild laden ..." takes
// it, a scene on the main window opens as "Öffnen ..." opens it, after the question about unsaved
// changes. A drop of no file or of several is refused.
#include "formats/BmpFile.h"
#include "forms/AnamorphosisDialog.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <fstream>

namespace {
using DropTest = FormFixture;

// Drags the files onto target and drops them there; whether the drag was accepted.
bool Drop(QWidget* target, const QStringList& files) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  data.setUrls(urls);
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}
}  // namespace

TEST_F(DropTest, APictureOnTheSetupDialogIsLoaded) {
  QTemporaryDir dir;
  const QString picture = dir.filePath("bild.bmp");
  SaveBmpFile(Bitmap(5, 3), picture.toStdString());
  const QString text = dir.filePath("notiz.bmp");
  std::ofstream(text.toStdString()) << "kein Bild";
  Trigger("Anamorphose1");
  ASSERT_NE(AnaOpt, nullptr);

  EXPECT_FALSE(Drop(AnaOpt, {picture, text}));  // two files
  EXPECT_TRUE(AnaOpt->PicName.empty());
  EXPECT_TRUE(Drop(AnaOpt, {picture}));
  EXPECT_EQ(AnaOpt->PicName, picture.toStdString());
  EXPECT_EQ(AnaOpt->PicLabel->text().toStdString(), "bild.bmp, 5 × 3 Pixel");
  EXPECT_TRUE(Messages.empty());
  // No picture: refused with the reader's message, the choice kept.
  EXPECT_TRUE(Drop(AnaOpt, {text}));
  EXPECT_EQ(Messages.size(), 1u);
  EXPECT_EQ(AnaOpt->PicName, picture.toStdString());
}

TEST_F(DropTest, ASceneOnTheMainWindowOpensAfterTheQuestion) {
  const QString cone = VARIRA_EXAMPLES_DIR "/cone-mirror.json";
  Trigger("Kugel1");
  // Cancelled: the scene stays.
  Dialogs().YesNoCancel = [this](const std::string& text) {
    Questions.push_back(text);
    return DialogAnswer::Cancel;
  };
  EXPECT_TRUE(Drop(VarIra, {cone}));
  ASSERT_EQ(Questions.size(), 1u);
  EXPECT_EQ(Questions[0], "Änderungen an „Unbenannt“ speichern?");
  ASSERT_NE(SceneView->First, nullptr);
  EXPECT_EQ(SceneView->First->Kind, KindSphere);
  // Let go: the scene opens.
  Dialogs().YesNoCancel = [this](const std::string& text) {
    Questions.push_back(text);
    return DialogAnswer::No;
  };
  EXPECT_TRUE(Drop(VarIra, {cone}));
  EXPECT_EQ(Questions.size(), 2u);
  EXPECT_EQ(VarIra->windowTitle().toStdString(), "VarIra – cone-mirror.json");
  ASSERT_NE(SceneView->First, nullptr);
  EXPECT_EQ(SceneView->First->Kind, KindCamera);
  EXPECT_FALSE(Drop(VarIra, {}));
  EXPECT_TRUE(Messages.empty());
}
