/*
 * Drives the cylinder's properties form through whole edits. EditProperties fills the text fields
 * and binds the form to the cylinder's Id; OK then reads the fields back, stores them, redraws the
 * scene and hides the form, while Abbrechen only hides it. The tests check the outcome in the
 * cylinder, the message list, the form and the pixels of the scene image, where one unit is 20
 * pixels and the origin falls on column 226.
 */
#include "support/FormLayout.h"
#include "core/SceneView.h"
#include "forms/CylinderDialog.h"
#include "support/PropertiesFormFixtures.h"
#include "objects/Cylinder.h"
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
// default cylinder (axis through the origin, radius 1; selected, drawn).
class ZylOptTest : public SceneFormTest<TZylOpt> {
protected:
  void SetUp() override { Cyl = Start(new tCyl({0, 0, 0}, 1)); }

  std::vector<std::string> Texts() const {
    return TextsOf({Form->XVal, Form->YVal, Form->ZVal, Form->RadVal});
  }

  // The columns of the cylinder's lines: black from the top row to the bottom one.
  bool Line(int x) const { return Image.Pixel(x, 0) == clBlack && Image.Pixel(x, 385) == clBlack; }
  // Not the negation of Line: both end pixels must be white, so a column black at one end only
  // fails both checks.
  bool NoLine(int x) const { return Image.Pixel(x, 0) == clWhite && Image.Pixel(x, 385) == clWhite; }

  tCyl* Cyl = nullptr;
};
}  // namespace

TEST_F(ZylOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "ZylOpt");
  EXPECT_EQ(Form->windowTitle(), "ZylOpt");
  EXPECT_EQ(Form->size(), QSize(292, 122));
  EXPECT_EQ(Form->pos(), QPoint(684, 207));
  EXPECT_TRUE(Form->windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(Form->isVisible());
  // Cast to the base type because the form's address as a tPropertiesForm may differ from its
  // address as a TZylOpt.
  EXPECT_EQ(PropertiesFormOf(KindCylinder), static_cast<tPropertiesForm*>(Form.get()));

  ExpectControls(*Form, {
      {"Mitte", "Mitte", {16, 8, 23, 13}},    {"X", "X", {56, 8, 7, 13}},
      {"Y", "Y", {56, 32, 7, 13}},            {"Z", "Z", {56, 56, 7, 13}},
      {"Radius", "Radius", {16, 88, 33, 13}}, {"XVal", "0", {72, 8, 121, 21}},
      {"YVal", "0", {72, 32, 121, 21}},       {"ZVal", "0", {72, 56, 121, 21}},
      {"RadVal", "1", {72, 88, 121, 21}},     {"OK", "OK", {208, 24, 75, 25}},
      {"Abbrechen", "Abbrechen", {208, 64, 75, 25}},
                       });
  EXPECT_TRUE(Form->OK->isDefault());

  EXPECT_EQ(TabChain(Form->XVal), (std::vector<QWidget*>{Form->XVal, Form->YVal, Form->ZVal, Form->RadVal, Form->OK, Form->Abbrechen}));
}

TEST_F(ZylOptTest, DestroyingTheFormUninstallsIt) {
  Form.reset();
  EXPECT_EQ(PropertiesFormOf(KindCylinder), nullptr);
}

TEST_F(ZylOptTest, EditPropertiesFillsAndShows) {
  // Leftover texts that EditProperties has to overwrite; the untouched form already reads 0, 0, 0,
  // 1 and would pass without being filled.
  Form->RadVal->setText("7");
  Form->XVal->setText("9");
  Cyl->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "1"}));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Cyl->Id);
}

TEST_F(ZylOptTest, OKAppliesRedrawsAndHides) {
  // Radius 1 around y = 0 gives columns 226 - 20 and 226 + 20. Asserted first, since the NoLine
  // checks below would prove nothing if the lines had never been drawn.
  ASSERT_TRUE(Line(206));
  ASSERT_TRUE(Line(246));
  Cyl->EditProperties();
  Form->YVal->setText("1");
  Form->RadVal->setText("0,5");
  QTest::mouseClick(Form->OK, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  ExpectVec(Cyl->Center, {0, 1, 0});
  EXPECT_EQ((long double)Cyl->Rad, 0.5L);
  EXPECT_TRUE(Cyl->Modified);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_TRUE(NoLine(206));  // old lines painted over
  EXPECT_TRUE(NoLine(246));
  EXPECT_TRUE(Line(236));  // new lines at y = 0.5 and 1.5
  EXPECT_TRUE(Line(256));

  Cyl->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "1", "0", "0,5"}));
}

TEST_F(ZylOptTest, BadTextChangesNothing) {
  Cyl->EditProperties();
  Form->XVal->setText("3");
  // The one bad text stands between two good edits, so the checks catch values stored before it as
  // well as after it.
  Form->ZVal->setText("x1");
  Form->RadVal->setText("2");
  // Copied after EditProperties and before the click, so any difference comes from OK alone.
  const Bitmap before = Image;
  Form->OK->click();
  EXPECT_EQ(Messages, (std::vector<std::string>{"'x1' ist kein gültiger Gleitkommawert"}));
  EXPECT_EQ(Form->focusWidget(), Form->ZVal);
  EXPECT_EQ(Form->ZVal->selectedText(), "x1");
  ExpectVec(Cyl->Center, {0, 0, 0});  // XVal, before the bad edit, is not stored either
  EXPECT_EQ((long double)Cyl->Rad, 1);
  EXPECT_FALSE(Cyl->Modified);
  EXPECT_TRUE(SamePixels(Image, before));  // the old lines are not painted over
  EXPECT_TRUE(Line(206));
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(ZylOptTest, AbbrechenHidesAndKeepsTheBinding) {
  Cyl->EditProperties();
  Form->RadVal->setText("3");
  const Bitmap before = Image;
  QTest::mouseClick(Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ((long double)Cyl->Rad, 1);
  EXPECT_FALSE(Cyl->Modified);
  EXPECT_TRUE(SamePixels(Image, before));
  EXPECT_EQ(Form->BoundId(), Cyl->Id);
}

TEST_F(ZylOptTest, OKAppliesToTheCylinderEditedLast) {
  auto* second = new tCyl({0, 5, 0}, 2);
  View->Add(second);
  Cyl->EditProperties();
  // Both cylinders share the one form; the second call rebinds it and replaces the first one's
  // texts.
  second->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "5", "0", "2"}));
  Form->RadVal->setText("4");
  Form->OK->click();
  EXPECT_EQ((long double)second->Rad, 4);
  EXPECT_EQ((long double)Cyl->Rad, 1);
  EXPECT_FALSE(Cyl->Modified);
}

TEST_F(ZylOptTest, RemovingTheCylinderReleasesTheForm) {
  Cyl->EditProperties();
  View->Remove(Cyl);
  // Cleared so that nothing below reaches the removed cylinder through the fixture.
  Cyl = nullptr;
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);

  // Shown directly, not through EditProperties, so the form stays unbound with BoundId -1 when OK
  // is clicked.
  Form->show();
  Form->RadVal->setText("5");
  Form->OK->click();  // reaches no cylinder
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
}
