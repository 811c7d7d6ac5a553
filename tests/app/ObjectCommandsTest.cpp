// The object commands of the main window with the real properties forms.
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "support/MainWindowFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
using ObjectCommandsTest = FormFixture;

// The search covers nested children and yields null when no line edit has that object name.
// Callers use the result at once, so the names must match the form exactly.
QLineEdit* Edit(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(name); }

// Keeps the order of the names, so expected texts are compared position by position.
std::vector<std::string> Texts(QWidget* form, std::initializer_list<const char*> names) {
  std::vector<std::string> texts;
  for (const char* n : names) texts.push_back(Edit(form, n)->text().toStdString());
  return texts;
}
}  // namespace

TEST_F(ObjectCommandsTest, EachCommandAddsItsObjectSelected) {
  struct Case {
    const char* command;
    std::int32_t kind;
  };
  const Case cases[] = {{"Zylinder1", KindCylinder}, {"Kegel1", KindCone},  {"Ellipsoid1", KindEllipsoid},
                        {"Kugel1", KindSphere},      {"Ebene1", KindPlane}, {"Kamera1", KindCamera}};
  // Ids are expected to count up from 0 in creation order: the cylinder gets 0, the sphere 3, the
  // camera 5. Reordering the cases shifts them.
  std::int32_t id = 0;
  for (const auto& c : cases) {
    Trigger(c.command);
    ASSERT_NE(SceneView->Selected, nullptr) << c.command;
    EXPECT_EQ(SceneView->Selected->Kind, c.kind);
    EXPECT_EQ(SceneView->Selected->Id, id++);
  }
  // The cast holds only while the camera is the last case, since each command selects its new
  // object.
  auto* camera = static_cast<tcamera*>(SceneView->Selected);
  // With the default direction (0, 1, 0), the z component of the product equals up.x.
  EXPECT_EQ((long double)camera->Side.z, 1);  // up × direction
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ObjectCommandsTest, SphereShowsAsCircleWithHandles) {
  Trigger("Kugel1");
  const Bitmap& image = VarIra->Image1->Picture;
  // The centre lies at about (226, 193) and a unit is 20 pixels, so radius 1 puts the left edge at
  // 226 - 20 = 206.
  EXPECT_EQ(image.Pixel(206, 193), clBlack);  // left of the circle of radius 20
  EXPECT_EQ(image.Pixel(245, 193), clBlack);
  // Halfway between edge and centre: the circle is an outline, not filled.
  EXPECT_EQ(image.Pixel(216, 193), clWhite);
  EXPECT_EQ(image.Pixel(224, 191), clBlack);  // centre handle
}

TEST_F(ObjectCommandsTest, SpherePropertiesThroughTheMenu) {
  Trigger("Kugel1");
  auto* sphere = static_cast<tSphere*>(SceneView->Selected);
  Trigger("Eigenschaften1");
  ASSERT_TRUE(KugelOpt->isVisible());
  EXPECT_EQ(Texts(KugelOpt, {"XVal", "YVal", "ZVal", "RadVal"}),
            (std::vector<std::string>{"0", "0", "0", "1"}));

  // A bad text changes nothing and leaves the form open.
  Edit(KugelOpt, "XVal")->setText("2");
  // The valid 2 for x goes in together with the bad radius, so an unchanged centre shows that no
  // field is applied when one fails.
  Edit(KugelOpt, "RadVal")->setText("x");
  KugelOpt->OK->click();
  EXPECT_EQ(Messages, (std::vector<std::string>{"Radius: 'x' ist kein gültiger Gleitkommawert"}));
  EXPECT_TRUE(KugelOpt->isVisible());
  EXPECT_EQ((long double)sphere->Center.x, 0);
  EXPECT_EQ((long double)sphere->Rad, 1);

  // The form stayed open with the rejected entries, so x is put back before the radius is tried
  // alone.
  Edit(KugelOpt, "XVal")->setText("0");
  Edit(KugelOpt, "RadVal")->setText("0,5");
  KugelOpt->OK->click();
  EXPECT_FALSE(KugelOpt->isVisible());
  EXPECT_EQ((long double)sphere->Rad, 0.5L);
  EXPECT_TRUE(sphere->Modified);
  // 0.5 × 20 = 10 pixels, and 226 - 10 = 216, the pixel that is white inside the unit sphere.
  EXPECT_EQ(VarIra->Image1->Picture.Pixel(216, 193), clBlack);  // the new outline, radius 10 pixels
}

TEST_F(ObjectCommandsTest, DeletingAnObjectHidesItsOpenForm) {
  Trigger("Ebene1");
  Trigger("Kugel1");
  Trigger("Eigenschaften1");
  ASSERT_TRUE(KugelOpt->isVisible());
  // Deletes the selected object, here the sphere as the last one made.
  Trigger("Objekt");
  EXPECT_FALSE(KugelOpt->isVisible());
  ASSERT_NE(SceneView->First, nullptr);
  EXPECT_EQ(SceneView->First->Kind, KindPlane);
  EXPECT_EQ(SceneView->First->Next, nullptr);
  // The selection is cleared and does not pass to the remaining plane.
  EXPECT_EQ(SceneView->Selected, nullptr);
  KugelOpt->OK->click();  // bound to nothing: reaches no object
  EXPECT_TRUE(Messages.empty());
}

TEST_F(ObjectCommandsTest, EveryPropertiesFormOpensFromTheMenuWithItsDefaults) {
  struct Case {
    const char* command;
    QWidget* form;
    std::vector<const char*> edits;
    std::vector<std::string> texts;
  };
  // The form pointers are copied as the table is built, so it belongs in the test body, after
  // SetUp has run.
  const Case cases[] = {
      {"Zylinder1", ZylOpt, {"XVal", "YVal", "ZVal", "RadVal"}, {"0", "0", "0", "1"}},
      {"Kegel1", KegelOpt, {"RadVal", "HVal"}, {"1", "1"}},
      {"Ellipsoid1", EllipsOpt, {"XRadVal", "YRadVal", "ZRadVal"}, {"1", "2", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    Trigger(c.command);
    // Opens the form matching the kind of the object just created and selected.
    Trigger("Eigenschaften1");
    EXPECT_TRUE(c.form->isVisible());
    std::vector<std::string> shown;
    for (const char* name : c.edits) shown.push_back(Edit(c.form, name)->text().toStdString());
    EXPECT_EQ(shown, c.texts);
  }
}

TEST_F(ObjectCommandsTest, PlaneAndCameraFormsOpenFromTheMenu) {
  Trigger("Ebene1");
  Trigger("Eigenschaften1");
  EXPECT_TRUE(EbenenOpt->isVisible());
  // Both forms use these edit names, here for the plane's normal and below for the camera's
  // direction, so the lookup depends on the form passed.
  EXPECT_EQ(Texts(EbenenOpt, {"XVal2", "YVal2", "ZVal2"}), (std::vector<std::string>{"0", "0", "1"}));
  Trigger("Kamera1");
  Trigger("Eigenschaften1");
  EXPECT_TRUE(KameraOpt->isVisible());
  EXPECT_EQ(Texts(KameraOpt, {"XVal2", "YVal2", "ZVal2"}), (std::vector<std::string>{"0", "1", "0"}));
}
