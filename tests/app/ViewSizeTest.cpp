// The scene view grows with the window, keeping its zoom and centre, and comes back to the same
// pixels at the start size; "Alles zeigen" (Ctrl+0) frames every object and the light paths.
#include "core/ViewProjection.h"
#include "support/MainWindowFixture.h"

#include <QApplication>

#include <filesystem>

namespace {
using ViewSizeTest = FormFixture;

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

struct Box {
  int X0 = INT32_MAX, Y0 = INT32_MAX, X1 = -1, Y1 = -1;  // inclusive
};

// What obj draws through the view's zoom and centre, on an image three times the view's size
// each way, in the view's pixels: (0, 0) is the view's top left corner.
Box DrawnBox(tRayObject& obj) {
  const int w = SceneView->Opt.Width, h = SceneView->Opt.Height;
  Bitmap large(3 * w, 3 * h);
  tViewOpt opt = SceneView->Opt;
  opt.Canvas = &large.GetCanvas();
  opt.Width = 3 * w;
  opt.Height = 3 * h;
  large.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
  obj.ViewOpt = &opt;
  obj.Draw();
  obj.ViewOpt = &SceneView->Opt;
  Box box;
  for (int y = 0; y < large.Height(); ++y)
    for (int x = 0; x < large.Width(); ++x)
      if (large.Pixel(x, y) != clWhite) {
        box.X0 = std::min(box.X0, x - w);
        box.X1 = std::max(box.X1, x - w);
        box.Y0 = std::min(box.Y0, y - h);
        box.Y1 = std::max(box.Y1, y - h);
      }
  return box;
}
}  // namespace

TEST_F(ViewSizeTest, TheViewGrowsKeepingZoomAndCentre) {
  Trigger("Kugel1");
  const Bitmap start = VarIra->Image1->Picture;
  VarIra->resize(900, 700);
  QApplication::processEvents();
  const QSize size = VarIra->Image1->size();
  ASSERT_GT(size.width(), 453);
  ASSERT_GT(size.height(), 386);
  EXPECT_EQ(VarIra->Image1->Picture.Width(), size.width());
  EXPECT_EQ(VarIra->Image1->Picture.Height(), size.height());
  EXPECT_EQ(SceneView->Opt.Width, size.width());
  EXPECT_EQ(SceneView->Opt.Height, size.height());
  EXPECT_EQ((long double)SceneView->Opt.Scale, 20);
  // The sphere's circle of radius 20 around the image's centre, as at the start size.
  const int cx = size.width() / 2, cy = size.height() / 2;
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(cx - 20, cy), clBlack);
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(cx + 19, cy), clBlack);
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(cx - 10, cy), clWhite);
  // Back at the start size, the same pixels.
  VarIra->resize(453, 386 + VarIra->MainMenu1->height());
  QApplication::processEvents();
  EXPECT_TRUE(SameBitmap(VarIra->Image1->Picture, start));
  // A new size is no change of the scene: one undo takes the sphere away.
  Trigger("Rckgngig1");
  EXPECT_EQ(SceneView->First, nullptr);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ViewSizeTest, ShowAllFramesTheConeExample) {
  ASSERT_TRUE(VarIra->OpenSceneFile(VARIRA_EXAMPLES_DIR "/cone-mirror.json"));
  const int w = SceneView->Opt.Width, h = SceneView->Opt.Height;
  tRayObject* camera = SceneView->First;
  ASSERT_EQ(camera->Kind, KindCamera);
  // From the view it opens with, zoomed in so the eye at z = 10 is above it.
  Trigger("ZoomIn1");
  EXPECT_LT(DrawnBox(*camera).Y0, 0);
  VarIra->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(VarIra));
  QTest::keySequence(VarIra, QKeySequence("Ctrl+0"));
  Box all;
  int objects = 0;
  for (tRayObject* obj = SceneView->First; obj; obj = obj->Next) {
    if (obj->Kind == KindPlane) continue;  // its trace has no end
    SCOPED_TRACE(obj->Id);
    const Box box = DrawnBox(*obj);
    ASSERT_LE(box.X0, box.X1);
    // Within the view, clear of its edges.
    EXPECT_GT(box.X0, 0);
    EXPECT_GT(box.Y0, 0);
    EXPECT_LT(box.X1, w - 1);
    EXPECT_LT(box.Y1, h - 1);
    all = {std::min(all.X0, box.X0), std::min(all.Y0, box.Y0), std::max(all.X1, box.X1),
           std::max(all.Y1, box.Y1)};
    ++objects;
  }
  EXPECT_EQ(objects, 3);  // camera, cone, anamorphosis
  // The paper's trace (the plane z = 0) follows the centre: on the row of z = 0, across the image.
  ASSERT_NE((long double)SceneView->Opt.CenterZ, 0);
  const int row = ToPixelY(SceneView->Opt, 0);
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(0, row), clBlack);
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(w - 1, row), clBlack);
  // The fuller axis takes the view but for the margins (5 % each side), to a pixel or two.
  EXPECT_TRUE(std::abs(all.Y1 - all.Y0 + 1 - 0.9 * h) <= 3 || std::abs(all.X1 - all.X0 + 1 - 0.9 * w) <= 3)
      << all.X0 << "," << all.Y0 << " " << all.X1 << "," << all.Y1;
  EXPECT_TRUE(Messages.empty());
}

// Every example opens with its camera and mirror wholly in view (the traces of a paper and of a
// cylinder have no end up and down).
TEST_F(ViewSizeTest, EveryExampleOpensWithItsObjectsInView) {
  for (const auto& entry : std::filesystem::directory_iterator(VARIRA_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ASSERT_TRUE(VarIra->OpenSceneFile(entry.path().string()));
    const int w = SceneView->Opt.Width, h = SceneView->Opt.Height;
    for (tRayObject* obj = SceneView->First; obj; obj = obj->Next) {
      if (obj->Kind != KindCamera && obj != SceneView->First->Next) continue;
      SCOPED_TRACE(obj->Id);
      const Box box = DrawnBox(*obj);
      EXPECT_GE(box.X0, 0);
      EXPECT_LT(box.X1, w);
      if (obj->Kind == KindCylinder) continue;
      EXPECT_GE(box.Y0, 0);
      EXPECT_LT(box.Y1, h);
    }
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ViewSizeTest, ShowAllOnAnEmptySceneGoesBackToTheStart) {
  Trigger("ZoomIn1");
  Trigger("Alleszeigen1");
  EXPECT_EQ((long double)SceneView->Opt.Scale, 20);
  EXPECT_EQ((long double)SceneView->Opt.CenterY, 0);
  EXPECT_EQ((long double)SceneView->Opt.CenterZ, 0);
}
