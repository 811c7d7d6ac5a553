// With "Vorschau" open, a drag of the mirror shows at each move what the eye would see with the
// mirror at the pointer, at the live sizes ("Szene" 240 pixels along its longer side), and on
// release in full quality (800); the drawing in the output window stays as it was.
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "scene/LivePreview.h"
#include "support/MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {
using LivePreviewTest = FormFixture;

int LongSide(const ImageWidget* image) { return std::max(image->Picture.Width(), image->Picture.Height()); }

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}
}  // namespace

TEST_F(LivePreviewTest, ADragOfTheMirrorFollowsInThePreview) {
  ASSERT_TRUE(VarIra->OpenSceneFile(VARIRA_EXAMPLES_DIR "/cone-mirror.json"));
  Trigger("Zeichnen1");
  ZeichnenOpt->OK->click();
  ASSERT_NE(ZeichnenOpt->Output, nullptr);
  const Bitmap drawing = ZeichnenOpt->Output->Image->Picture;
  Trigger("Vorschau1");
  ASSERT_NE(Vorschau, nullptr);
  ASSERT_TRUE(Vorschau->isVisible());
  EXPECT_EQ(LongSide(Vorschau->Szene), SceneLongSide);
  Messages.clear();  // the drawing's size

  // The cone (Id 1) by its base's centre, at the image's centre.
  SceneView->Selected = SceneView->First->Next;
  ASSERT_EQ(SceneView->Selected->Kind, KindCone);
  QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, QPoint(226, 193));
  ASSERT_GT(SceneView->Selected->DragState, 0);
  const std::string score = Vorschau->Score->text().toStdString();
  QTest::mouseMove(VarIra->Image1, QPoint(246, 193));
  EXPECT_EQ(LongSide(Vorschau->Szene), LiveSizes.SceneSide);
  EXPECT_NE(Vorschau->Score->text().toStdString(), score);  // the mirror one unit aside
  QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, QPoint(246, 193));
  EXPECT_EQ(LongSide(Vorschau->Szene), SceneLongSide);
  EXPECT_TRUE(SameBitmap(ZeichnenOpt->Output->Image->Picture, drawing));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// A picture larger than the live side is reduced, the nearest pixel taken, its aspect kept.
TEST(ReducedPictureTest, TheLongerSideComesDownToTheLiveSide) {
  Bitmap picture(300, 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 300; ++x) picture.SetPixel(x, y, TColor(x) | TColor(y) << 16);
  const Bitmap reduced = ReducedPicture(picture, 100);
  ASSERT_EQ(reduced.Width(), 100);
  ASSERT_EQ(reduced.Height(), 50);
  EXPECT_EQ(reduced.Pixel(0, 0), TColor(1) | TColor(1) << 16);        // the centre of 3 × 3
  EXPECT_EQ(reduced.Pixel(99, 49), TColor(298) | TColor(148) << 16);  // x 297..299, y 147..149
  EXPECT_EQ(ReducedPicture(reduced, 100).Width(), 100);               // within the side: as it is
}
