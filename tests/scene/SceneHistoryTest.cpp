// The history of undo and redo: a step shares the pictures it leaves as they were, a state reads
// back as the scene it was made of (pictures to the pixel, a file's name kept), and the states
// ahead go with a new step.
#include "anamorphosis/Anamorphosis.h"
#include "formats/BmpFile.h"
#include "objects/Sphere.h"
#include "scene/EmbeddedPicture.h"
#include "scene/SceneHistory.h"
#include "scene/SceneWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
Bitmap Pattern(int width, int height, TColor seed) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.SetPixel(x, y, TColor(seed * (x + 3 * y + 1)) & 0xFFFFFF);
  return picture;
}

bool SamePicture(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// Camera, sphere and plane, an anamorphosis with a picture from the clipboard (embedded) and the
// current one with a file.
class SceneHistoryTest : public ::testing::Test {
protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() / ("varira-history-" + std::to_string(getpid()));
    fs::create_directories(Dir);
    SaveBmpFile(Pattern(4, 3, 0x030201), (Dir / "bild.bmp").string());
    const std::string text = R"({"objects": [
        {"name": "eye", "kind": "camera", "eye": [0, -8, 4], "dir": [0, 1, -0.4]},
        {"name": "mirror", "kind": "sphere", "center": [0, 0, 1]},
        {"name": "paper", "kind": "plane"},
        {"name": "clip", "kind": "anamorphosis", "camera": "eye", "mirror": "mirror", "paper": "paper",
         "picture": ")" + EmbedPicture(Pattern(7, 5, 0x010305)) +
                             R"("},
        {"name": "file", "kind": "anamorphosis", "camera": "eye", "mirror": "mirror", "paper": "paper",
         "picture": "bild.bmp"}],
      "anamorphosis": "file"})";
    Scene = LoadSceneText(text, Dir.string());
    Sphere = dynamic_cast<tSphere*>(Scene->View->First->Next);
    Clip = dynamic_cast<tAnamorph*>(Sphere->Next->Next);
    ASSERT_NE(Sphere, nullptr);
    ASSERT_NE(Clip, nullptr);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string Text() const { return SceneText(*Scene->View, {}, {}, "/", PictureForm::Digest); }

  fs::path Dir;
  std::unique_ptr<LoadedScene> Scene;
  tSphere* Sphere = nullptr;
  tAnamorph* Clip = nullptr;
};
}  // namespace

TEST_F(SceneHistoryTest, StepsShareThePicturesTheyLeaveAlone) {
  tSceneHistory history;
  history.Start(*Scene->View, Text());
  const auto first = history.Current().Pictures;
  ASSERT_EQ(first.size(), 2u);
  Sphere->Rad = 2.0L;
  ASSERT_TRUE(history.Note(*Scene->View, Text()));
  EXPECT_EQ(history.Current().Pictures, first);      // the same pictures, not copies
  EXPECT_FALSE(history.Note(*Scene->View, Text()));  // nothing changed: no step

  Clip->SetPicture(Pattern(7, 5, 0x050301));
  ASSERT_TRUE(history.Note(*Scene->View, Text()));
  ASSERT_EQ(history.Current().Pictures.size(), 2u);
  EXPECT_NE(history.Current().Pictures[0], first[0]);
  EXPECT_TRUE(SamePicture(*history.Current().Pictures[0], Clip->Picture));
  EXPECT_EQ(history.Current().Pictures[1], first[1]);
}

TEST_F(SceneHistoryTest, AStateReadsBackAsTheScene) {
  tSceneHistory history;
  history.Start(*Scene->View, Text());
  const std::string embedded = SceneText(*Scene->View, {}, {}, "/");
  // The file changes on disk: the state keeps the picture as it was read.
  SaveBmpFile(Pattern(2, 2, 0x0F0F0F), (Dir / "bild.bmp").string());
  const std::unique_ptr<LoadedScene> back = LoadState(history.Current());
  EXPECT_EQ(SceneText(*back->View, back->Names, back->Drawing, "/", PictureForm::Digest), Text());
  EXPECT_EQ(SceneText(*back->View, back->Names, back->Drawing, "/"), embedded);
  auto* file = dynamic_cast<tAnamorph*>(back->View->CurrentAna);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->PictureFile, (Dir / "bild.bmp").lexically_normal().string());
  EXPECT_TRUE(SamePicture(file->Picture, Pattern(4, 3, 0x030201)));
}

TEST_F(SceneHistoryTest, UndoRedoAndANewStepLetsGoOfWhatWasAhead) {
  tSceneHistory history;
  EXPECT_FALSE(history.CanUndo());
  history.Start(*Scene->View, "a");
  history.Note(*Scene->View, "b");
  history.Note(*Scene->View, "c");
  ASSERT_EQ(history.Undo()->Text, "b");
  ASSERT_EQ(history.Undo()->Text, "a");
  EXPECT_EQ(history.Undo(), nullptr);
  ASSERT_EQ(history.Redo()->Text, "b");
  history.Note(*Scene->View, "d");
  EXPECT_EQ(history.Redo(), nullptr);
  ASSERT_EQ(history.Undo()->Text, "b");
  ASSERT_EQ(history.Redo()->Text, "d");
}
