// With "Vorschau" open, a drag of the mirror shows at each move what the eye would see with the
// mirror at the pointer, at the live sizes ("Szene" 240 pixels along its longer side), and on
// release in full quality (800); the drawing in the output window stays as it was. Typing in a
// properties form shows its values the same way before OK, the scene untouched.
#include "core/PropertiesForm.h"
#include "forms/DrawingOptionsDialog.h"
#include "forms/OutputWindow.h"
#include "forms/PreviewWindow.h"
#include "forms/PropertiesDialog.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Sphere.h"
#include "scene/LivePreview.h"
#include "support/MainWindowFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <ostream>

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

tRayObject& ObjectWithId(tView& view, std::int32_t id) {
  tRayObject* obj = view.First;
  while (obj && obj->Id != id) obj = obj->Next;
  if (!obj) throw std::runtime_error("no object " + std::to_string(id));
  return *obj;
}

tAnamorph& AnamorphOf(tView& view) { return dynamic_cast<tAnamorph&>(*view.CurrentAna); }

// "Szene" as the live view shows the window's scene with change made to the object with this Id, in
// a copy.
Bitmap LiveScene(std::int32_t id, const std::function<void(tRayObject&)>& change) {
  const std::unique_ptr<LoadedScene> copy = CopyOfScene(*SceneView, VarIra->Document.Fingerprint(SceneView));
  if (change) change(ObjectWithId(*copy->View, id));
  return LiveView(AnamorphOf(*copy->View), (long double)VarIra->Document.Drawing.Dpi, LiveSizes).Scene;
}

// "Szene" of the window's scene in full quality.
Bitmap FullScene() {
  return LiveView(AnamorphOf(*SceneView), (long double)VarIra->Document.Drawing.Dpi, FullSizes).Scene;
}

// Types text over the edit's whole text, key by key, and lets the window handle what that asked for.
void TypeOver(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QCoreApplication::processEvents();
}

// A value typed into a properties form, and the same value set in the object directly.
struct tTypedValue {
  const char* Name;
  const char* Scene;
  std::int32_t Id;  // the object's; its kind gives the form
  int Field;        // the edit's index in the form's tab order
  const char* Text;
  std::function<void(tRayObject&)> Change;
};

void PrintTo(const tTypedValue& value, std::ostream* out) { *out << value.Name; }

const tTypedValue TypedValues[] = {
    {"SphereRadius", "sphere-on-plane.json", 1, 3, "1,2",
     [](tRayObject& o) { dynamic_cast<tSphere&>(o).Rad = 1.2L; }},
    {"CameraEyeZ", "sphere-on-plane.json", 0, 2, "5",
     [](tRayObject& o) { dynamic_cast<tcamera&>(o).Eye.z = 5; }},
    {"CylinderCentreX", "cylinder-mirror.json", 1, 0, "0,25",
     [](tRayObject& o) { dynamic_cast<tCyl&>(o).Center.x = 0.25L; }},
};

class FormInPreviewTest : public FormFixture, public ::testing::WithParamInterface<tTypedValue> {
protected:
  // Opens the example scene, draws it and opens "Vorschau".
  static void OpenWithPreview(const char* scene) {
    ASSERT_TRUE(VarIra->OpenSceneFile(std::string(VARIRA_EXAMPLES_DIR "/") + scene));
    Trigger("Zeichnen1");
    ZeichnenOpt->OK->click();
    ASSERT_NE(ZeichnenOpt->Output, nullptr);
    Trigger("Vorschau1");
    ASSERT_NE(Vorschau, nullptr);
    ASSERT_TRUE(Vorschau->isVisible());
  }
};
}  // namespace

// Typing follows in the preview at the live sizes while the scene, its caption and its history
// stay as they were; a text that is no number leaves the preview as it was, without a message.
// "Abbrechen" shows the scene as it is in full quality; OK takes the value and shows it so.
TEST_P(FormInPreviewTest, TypingFollowsInThePreviewUntilOkOrAbbrechen) {
  const tTypedValue& c = GetParam();
  OpenWithPreview(c.Scene);
  if (HasFatalFailure()) return;
  Messages.clear();  // the drawing's size
  const std::string text = VarIra->Document.Fingerprint(SceneView);
  const std::string caption = VarIra->windowTitle().toStdString();
  const Bitmap shown = Vorschau->Szene->Picture;
  const Bitmap live = LiveScene(c.Id, c.Change);
  ASSERT_FALSE(SameBitmap(live, LiveScene(c.Id, nullptr)));  // the value shows

  SceneView->Selected = &ObjectWithId(*SceneView, c.Id);
  Trigger("Eigenschaften1");
  auto* form = dynamic_cast<TPropertiesDialog*>(PropertiesFormOf(SceneView->Selected->Kind));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isVisible());
  QLineEdit* edit = form->Edits.at(std::size_t(c.Field));

  TypeOver(edit, "abc");
  EXPECT_TRUE(SameBitmap(Vorschau->Szene->Picture, shown));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  TypeOver(edit, c.Text);
  EXPECT_TRUE(SameBitmap(Vorschau->Szene->Picture, live));
  EXPECT_EQ(VarIra->Document.Fingerprint(SceneView), text);
  EXPECT_EQ(VarIra->windowTitle().toStdString(), caption);
  EXPECT_FALSE(VarIra->History.CanUndo());

  form->Abbrechen->click();
  EXPECT_TRUE(SameBitmap(Vorschau->Szene->Picture, FullScene()));
  EXPECT_EQ(VarIra->Document.Fingerprint(SceneView), text);

  Trigger("Eigenschaften1");
  ASSERT_TRUE(form->isVisible());
  TypeOver(form->Edits.at(std::size_t(c.Field)), c.Text);
  EXPECT_TRUE(SameBitmap(Vorschau->Szene->Picture, live));
  form->OK->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_NE(VarIra->Document.Fingerprint(SceneView), text);
  EXPECT_TRUE(VarIra->History.CanUndo());
  EXPECT_EQ(LongSide(Vorschau->Szene), SceneLongSide);
  EXPECT_TRUE(SameBitmap(Vorschau->Szene->Picture, FullScene()));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormInPreviewTest, ::testing::ValuesIn(TypedValues),
                         [](const ::testing::TestParamInfo<tTypedValue>& info) { return info.param.Name; });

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

  // The cone (Id 1) by its base's centre, 100 pixels below the image's centre (the example's view
  // is centred 5 units up).
  SceneView->Selected = SceneView->First->Next;
  ASSERT_EQ(SceneView->Selected->Kind, KindCone);
  QTest::mousePress(VarIra->Image1, Qt::LeftButton, {}, QPoint(226, 293));
  ASSERT_GT(SceneView->Selected->DragState, 0);
  const std::string score = Vorschau->Score->text().toStdString();
  QTest::mouseMove(VarIra->Image1, QPoint(246, 293));
  QCoreApplication::processEvents();  // the update follows the moves that waited
  EXPECT_EQ(LongSide(Vorschau->Szene), LiveSizes.SceneSide);
  EXPECT_NE(Vorschau->Score->text().toStdString(), score);  // the mirror one unit aside
  QTest::mouseRelease(VarIra->Image1, Qt::LeftButton, {}, QPoint(246, 293));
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
