#include "support/FormLayout.h"
#include "core/SceneView.h"
#include "forms/ConeDialog.h"
#include "support/PropertiesFormFixtures.h"
#include "objects/Cone.h"
#include "platform/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {
using namespace formfix;
using formlayout::ExpectControls;
using formlayout::TabChain;

// The form beside a scene view on the main window's 453 x 386 image at scale 20, holding the
// menu's default cone (centre at the origin, radius 1, height 1), selected and drawn.
class KegelOptTest : public SceneFormTest<TKegelOpt> {
protected:
  void SetUp() override { Cone = Start(new tCone({0, 0, 0}, 1, 1)); }

  std::vector<std::string> Texts() const {
    return TextsOf({Form->XVal, Form->YVal, Form->ZVal, Form->RadVal, Form->HVal});
  }

  tCone* Cone = nullptr;
};
}  // namespace

TEST_F(KegelOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "KegelOpt");
  EXPECT_EQ(Form->windowTitle(), "KegelOpt");
  EXPECT_EQ(Form->size(), QSize(297, 148));
  EXPECT_EQ(Form->pos(), QPoint(677, 279));
  EXPECT_TRUE(Form->windowFlags() & Qt::Tool);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(PropertiesFormOf(KindCone), static_cast<tPropertiesForm*>(Form.get()));

  ExpectControls(*Form, {
      {"Mitte", "Mitte", {16, 8, 23, 13}},       {"X", "X", {56, 8, 7, 13}},
      {"Y", "Y", {56, 32, 7, 13}},               {"Z", "Z", {56, 56, 7, 13}},
      {"Radius", "Radius", {16, 88, 33, 13}},    {"HeightL", "Höhe", {16, 120, 26, 13}},
      {"XVal", "0", {72, 8, 121, 21}},           {"YVal", "0", {72, 32, 121, 21}},
      {"ZVal", "0", {72, 56, 121, 21}},          {"RadVal", "1", {72, 88, 121, 21}},
      {"HVal", "1", {72, 120, 121, 21}},         {"OK", "OK", {208, 40, 75, 25}},
      {"Abbrechen", "Abbrechen", {208, 80, 75, 25}},
                       });
  EXPECT_TRUE(Form->OK->isDefault());

  EXPECT_EQ(TabChain(Form->XVal), (std::vector<QWidget*>{Form->XVal, Form->YVal, Form->ZVal, Form->RadVal, Form->HVal, Form->OK,
                                          Form->Abbrechen}));
}

TEST_F(KegelOptTest, DestroyingTheFormUninstallsIt) {
  Form.reset();
  EXPECT_EQ(PropertiesFormOf(KindCone), nullptr);
}

TEST_F(KegelOptTest, EditPropertiesFillsAndShows) {
  Form->HVal->setText("7");
  Cone->Center = {0.5L, -2, 3};
  Cone->Height = -1.25L;
  Cone->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0,5", "-2", "3", "1", "-1,25"}));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Cone->Id);
}

TEST_F(KegelOptTest, OKAppliesRedrawsAndHides) {
  Cone->EditProperties();
  Form->RadVal->setText("0,5");
  Form->HVal->setText("2");
  QTest::mouseClick(Form->OK, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ((long double)Cone->Rad, 0.5L);
  EXPECT_EQ((long double)Cone->Height, 2);
  ExpectVec(Cone->Center, {0, 0, 0});
  EXPECT_TRUE(Cone->Modified);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Image.Pixel(206, 193), clWhite);  // old outline painted over
  EXPECT_EQ(Image.Pixel(216, 193), clBlack);  // new outline: (216, 193) up to the apex (226, 153)
  EXPECT_EQ(Image.Pixel(226, 153), clBlack);

  Cone->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "0,5", "2"}));
}

TEST_F(KegelOptTest, BadTextChangesNothing) {
  Cone->EditProperties();
  Form->XVal->setText("3");
  Form->HVal->setText("hoch");
  const Bitmap before = Image;
  Form->OK->click();
  EXPECT_EQ(Messages, (std::vector<std::string>{"'hoch' ist kein gültiger Gleitkommawert"}));
  EXPECT_EQ(Form->focusWidget(), Form->HVal);
  EXPECT_EQ(Form->HVal->selectedText(), "hoch");
  EXPECT_EQ((long double)Cone->Center.x, 0);
  EXPECT_EQ((long double)Cone->Height, 1);
  EXPECT_FALSE(Cone->Modified);
  EXPECT_TRUE(SamePixels(Image, before));  // the old outline is not painted over
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(KegelOptTest, AbbrechenHidesAndKeepsTheBinding) {
  Cone->EditProperties();
  Form->RadVal->setText("3");
  const Bitmap before = Image;
  QTest::mouseClick(Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ((long double)Cone->Rad, 1);
  EXPECT_FALSE(Cone->Modified);
  EXPECT_TRUE(SamePixels(Image, before));
  EXPECT_EQ(Form->BoundId(), Cone->Id);
}

TEST_F(KegelOptTest, OKAppliesToTheConeEditedLast) {
  auto* second = new tCone({0, 5, 0}, 2, 3);
  View->Add(second);
  Cone->EditProperties();
  second->EditProperties();
  Form->HVal->setText("4");
  Form->OK->click();
  EXPECT_EQ((long double)second->Height, 4);
  EXPECT_EQ((long double)Cone->Height, 1);
  EXPECT_FALSE(Cone->Modified);
}

TEST_F(KegelOptTest, RemovingTheConeHidesAndReleasesTheForm) {
  Cone->EditProperties();
  View->Remove(Cone);
  Cone = nullptr;
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);

  Form->show();
  Form->OK->click();  // reaches no cone
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
}
