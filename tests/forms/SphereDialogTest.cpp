/*
 * Checks a sphere's properties form from its layout to its binding. EditProperties fills the four
 * fields, shows the form and binds it by the sphere's Id; OK then writes the texts back and
 * redraws, while Abbrechen only hides. A refused text must leave the sphere, the image and the
 * visible form as they were, and removing the sphere must unbind the form. Expected pixels follow
 * from the origin at (226, 193) and 20 pixels per unit.
 */
#include "support/FormLayout.h"
#include "core/SceneView.h"
#include "support/PropertiesFormFixtures.h"
#include "forms/SphereDialog.h"
#include "objects/Sphere.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace formfix;
using formlayout::ExpectControls;
using formlayout::TabChain;

// The form beside a scene view on the main window's 453 x 386 image at scale 20, holding the
// unit sphere at the origin (selected, drawn).
class KugelOptTest : public SceneFormTest<TKugelOpt> {
protected:
  void SetUp() override { Sphere = Start(new tSphere({0, 0, 0}, 1)); }

  // Order is centre x, y, z, then radius, so the untouched unit sphere reads 0, 0, 0, 1.
  std::vector<std::string> Texts() const {
    return TextsOf({Form->XVal, Form->YVal, Form->ZVal, Form->RadVal});
  }

  tSphere* Sphere = nullptr;
};
}  // namespace

TEST_F(KugelOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "KugelOpt");
  EXPECT_EQ(Form->windowTitle(), "KugelOpt");
  EXPECT_EQ(Form->size(), QSize(297, 117));
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(PropertiesFormOf(KindSphere), static_cast<tPropertiesForm*>(Form.get()));

  ExpectControls(*Form, {
      {"Mitte", "Mitte", {16, 8, 23, 13}},     {"Z", "Z", {56, 56, 7, 13}},
      {"Radius", "Radius", {16, 88, 33, 13}},  {"XVal", "0", {72, 8, 121, 21}},
      {"ZVal", "0", {72, 56, 121, 21}},        {"RadVal", "1", {72, 88, 121, 21}},
      {"OK", "OK", {208, 24, 75, 25}},         {"Abbrechen", "Abbrechen", {208, 64, 75, 25}},
                       });
  EXPECT_TRUE(Form->OK->isDefault());

  EXPECT_EQ(TabChain(Form->XVal), (std::vector<QWidget*>{Form->XVal, Form->YVal, Form->ZVal, Form->RadVal, Form->OK, Form->Abbrechen}));
}

TEST_F(KugelOptTest, DestroyingTheFormUninstallsIt) {
  Form.reset();
  // The lookup has to be emptied along with the form, or it would hand out a destroyed object.
  EXPECT_EQ(PropertiesFormOf(KindSphere), nullptr);
}

TEST_F(KugelOptTest, EditPropertiesFillsAndShows) {
  Form->RadVal->setText("7");
  Sphere->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "1"}));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Sphere->Id);
}

TEST_F(KugelOptTest, OKAppliesRedrawsAndHides) {
  Sphere->EditProperties();
  // Typed with a decimal comma; 0.5 is exact in binary, so the radius is compared without a
  // tolerance.
  Form->RadVal->setText("0,5");
  QTest::mouseClick(Form->OK, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ((long double)Sphere->Rad, 0.5L);
  EXPECT_EQ((long double)Sphere->Center.y, 0);
  EXPECT_TRUE(Sphere->Modified);
  EXPECT_FALSE(Form->isVisible());
  // Radius 1 put the left edge at 226 - 20 = 206; radius 0.5 puts it at 226 - 10 = 216.
  EXPECT_EQ(Image.Pixel(206, 193), clWhite);  // old outline painted over
  EXPECT_EQ(Image.Pixel(216, 193), clBlack);  // new outline: box 216, 183, 236, 203

  Sphere->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "0,5"}));
}

TEST_F(KugelOptTest, BadTextChangesNothing) {
  Sphere->EditProperties();
  Form->YVal->setText("abc");
  // A good radius beside the bad y: it must not reach the sphere, so no text may be applied before
  // all are read.
  Form->RadVal->setText("2");
  const Bitmap before = Image;
  Form->OK->click();
  EXPECT_EQ(Messages, (std::vector<std::string>{"'abc' ist kein gültiger Gleitkommawert"}));
  EXPECT_EQ(Form->focusWidget(), Form->YVal);
  EXPECT_EQ(Form->YVal->selectedText(), "abc");
  EXPECT_EQ((long double)Sphere->Center.x, 0);
  EXPECT_EQ((long double)Sphere->Rad, 1);
  EXPECT_FALSE(Sphere->Modified);
  EXPECT_TRUE(SamePixels(Image, before));  // the old outline is not painted over
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(KugelOptTest, AbbrechenHidesAndKeepsTheBinding) {
  Sphere->EditProperties();
  Form->RadVal->setText("3");
  const Bitmap before = Image;
  QTest::mouseClick(Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ((long double)Sphere->Rad, 1);
  EXPECT_FALSE(Sphere->Modified);
  EXPECT_TRUE(SamePixels(Image, before));
  EXPECT_EQ(Form->BoundId(), Sphere->Id);
}

TEST_F(KugelOptTest, OKAppliesToTheSphereEditedLast) {
  auto* second = new tSphere({0, 5, 0}, 2);
  View->Add(second);
  Sphere->EditProperties();
  // One form serves both spheres; this second call binds it anew, so OK no longer reaches the
  // first.
  second->EditProperties();
  Form->RadVal->setText("4");
  Form->OK->click();
  EXPECT_EQ((long double)second->Rad, 4);
  EXPECT_EQ((long double)Sphere->Rad, 1);
  EXPECT_FALSE(Sphere->Modified);
}

TEST_F(KugelOptTest, RemovingTheSphereReleasesTheForm) {
  Sphere->EditProperties();
  View->Remove(Sphere);
  Sphere = nullptr;
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);

  // Shown by hand with no sphere bound, the form must still close on OK without a message.
  Form->show();
  Form->OK->click();  // reaches no sphere
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
}
