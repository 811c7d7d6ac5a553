/*
 * Drives the ellipsoid's properties form against a live scene and its image. EditProperties fills
 * the six fields and binds the form to the ellipsoid's Id; OK carries the texts back to whichever
 * ellipsoid was bound last, and removing that ellipsoid releases the binding. The fixture builds a
 * fresh form and scene for each test, so a test can follow an edit from the typed text to the
 * stored radii and on to the pixels. Refusal and cancelling are checked by what stays as it was.
 */
#include "support/FormLayout.h"
#include "core/SceneView.h"
#include "forms/EllipsoidDialog.h"
#include "objects/Ellipsoid.h"
#include "support/PropertiesFormFixtures.h"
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
// menu's ellipsoid (centre at the origin, semi-axes 1, 2, 1), drawn.
class EllipsOptTest : public SceneFormTest<TEllipsOpt> {
protected:
  // The Y semi-axis differs from the other two, so a radius shown in or read from the wrong field
  // on the Y side changes the expected texts.
  void SetUp() override { Ellips = Start(new tEllips({0, 0, 0}, 1, 2, 1)); }

  // Reads the fields in tab order, centre before radii, so one vector comparison covers the whole
  // form.
  std::vector<std::string> Texts() const {
    return TextsOf({Form->XVal, Form->YVal, Form->ZVal, Form->XRadVal, Form->YRadVal, Form->ZRadVal});
  }

  tEllips* Ellips = nullptr;
};
}  // namespace

TEST_F(EllipsOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "EllipsOpt");
  EXPECT_EQ(Form->windowTitle(), "EllipsOpt");
  EXPECT_EQ(Form->size(), QSize(296, 167));
  EXPECT_EQ(Form->pos(), QPoint(591, 153));
  EXPECT_TRUE(Form->windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(PropertiesFormOf(KindEllipsoid), static_cast<tPropertiesForm*>(Form.get()));

  ExpectControls(*Form, {
      {"Mitte", "Mitte", {16, 8, 23, 13}},      {"X", "X", {56, 8, 7, 13}},
      {"Y", "Y", {56, 32, 7, 13}},              {"Z", "Z", {56, 56, 7, 13}},
      {"Radius", "Radien", {16, 88, 34, 13}},   {"Label1", "X", {56, 88, 7, 13}},
      {"Label2", "Y", {56, 112, 7, 13}},        {"Label3", "Z", {56, 136, 7, 13}},
      {"XVal", "0", {72, 8, 121, 21}},          {"YVal", "0", {72, 32, 121, 21}},
      {"ZVal", "0", {72, 56, 121, 21}},         {"XRadVal", "1", {72, 88, 121, 21}},
      {"YRadVal", "1", {72, 112, 121, 21}},     {"ZRadVal", "1", {72, 136, 121, 21}},
      {"OK", "OK", {208, 56, 75, 25}},          {"Abbrechen", "Abbrechen", {208, 96, 75, 25}},
                       });
  EXPECT_TRUE(Form->OK->isDefault());

  EXPECT_EQ(TabChain(Form->XVal), (std::vector<QWidget*>{Form->XVal, Form->YVal, Form->ZVal, Form->XRadVal, Form->YRadVal,
                                          Form->ZRadVal, Form->OK, Form->Abbrechen}));
}

TEST_F(EllipsOptTest, DestroyingTheFormUninstallsIt) {
  // The form has to take itself out of the lookup by kind when destroyed; otherwise the lookup
  // would hand out a dangling pointer.
  Form.reset();
  EXPECT_EQ(PropertiesFormOf(KindEllipsoid), nullptr);
}

TEST_F(EllipsOptTest, EditPropertiesFillsAndShows) {
  // A leftover text that EditProperties must overwrite: the field has to read 2, the ellipsoid's
  // own value, and not 7.
  Form->YRadVal->setText("7");
  Ellips->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "1", "2", "1"}));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Ellips->Id);
}

TEST_F(EllipsOptTest, OKAppliesRedrawsAndHides) {
  Ellips->EditProperties();
  Form->XRadVal->setText("3");
  Form->YRadVal->setText("1");
  // The fields take a decimal comma, and 0.5 is exact in binary, so the stored value can be
  // compared with ==.
  Form->ZRadVal->setText("0,5");
  QTest::mouseClick(Form->OK, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  ExpectVec(Ellips->Center, {0, 0, 0});
  EXPECT_EQ((long double)Ellips->XRad, 3);
  EXPECT_EQ((long double)Ellips->YRad, 1);
  EXPECT_EQ((long double)Ellips->ZRad, 0.5L);
  EXPECT_TRUE(Ellips->Modified);
  EXPECT_FALSE(Form->isVisible());
  // Y runs across the image and Z up it, 20 pixels to the unit, around the centre (226, 193). The
  // old Y semi-axis of 2 put the outline's left end at 226 - 40 = 186; the new one of 1 puts it at
  // 226 - 20 = 206. The X radius of 3 does not show in this view.
  EXPECT_EQ(Image.Pixel(186, 193), clWhite);  // old outline painted over
  EXPECT_EQ(Image.Pixel(206, 193), clBlack);  // new outline: box 206, 183, 246, 203

  // Opening the form again proves the round trip: the stored 0.5 comes back as "0,5".
  Ellips->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0", "0", "0", "3", "1", "0,5"}));
}

TEST_F(EllipsOptTest, BadTextChangesNothing) {
  Ellips->EditProperties();
  // A valid number ahead of the bad one shows that OK converts all fields before it stores any.
  Form->XRadVal->setText("5");
  Form->YRadVal->setText("zwei");
  // Copied after the form has opened, so the comparison below covers only what OK does to the
  // image.
  const Bitmap before = Image;
  Form->OK->click();
  EXPECT_EQ(Messages, (std::vector<std::string>{"'zwei' ist kein gültiger Gleitkommawert"}));
  EXPECT_EQ(Form->focusWidget(), Form->YRadVal);
  EXPECT_EQ(Form->YRadVal->selectedText(), "zwei");
  EXPECT_EQ((long double)Ellips->XRad, 1);  // converted before the bad text, still not stored
  EXPECT_EQ((long double)Ellips->YRad, 2);
  EXPECT_FALSE(Ellips->Modified);
  EXPECT_TRUE(SamePixels(Image, before));  // the old outline is not painted over
  EXPECT_TRUE(Form->isVisible());
}

TEST_F(EllipsOptTest, AbbrechenHidesAndKeepsTheBinding) {
  Ellips->EditProperties();
  Form->ZRadVal->setText("3");
  const Bitmap before = Image;
  QTest::mouseClick(Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ((long double)Ellips->ZRad, 1);
  EXPECT_FALSE(Ellips->Modified);
  EXPECT_TRUE(SamePixels(Image, before));
  EXPECT_EQ(Form->BoundId(), Ellips->Id);
}

TEST_F(EllipsOptTest, OKAppliesToTheEllipsoidEditedLast) {
  auto* second = new tEllips({0, 5, 0}, 1, 1, 1);
  View->Add(second);
  Ellips->EditProperties();
  // There is one form for all ellipsoids; this second call moves the binding from the first to the
  // second.
  second->EditProperties();
  Form->XRadVal->setText("4");
  Form->OK->click();
  EXPECT_EQ((long double)second->XRad, 4);
  EXPECT_EQ((long double)Ellips->XRad, 1);
  EXPECT_FALSE(Ellips->Modified);
}

TEST_F(EllipsOptTest, RemovingTheEllipsoidHidesTheForm) {
  Ellips->EditProperties();
  View->Remove(Ellips);
  // The pointer is dropped with the removal, so nothing in the test can reach the removed
  // ellipsoid through it.
  Ellips = nullptr;
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);

  // Shown directly and not through EditProperties, the form is open with no binding, the one state
  // in which OK has nothing to write to.
  Form->show();
  Form->OK->click();  // reaches no ellipsoid
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
}
