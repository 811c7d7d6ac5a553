/*
 * Exercises the plane's properties form on its own, beside a small scene and without the main
 * window. EditProperties puts anchor and normal into six fields and binds the form to the plane;
 * OK parses them, brings the normal to length 1 and stores both, or refuses with a message and
 * stores nothing. The tests type through the fixture's helpers, press a button and then compare
 * the plane, the collected messages and the form's state. Since one form serves all planes,
 * several tests add a second plane to see which one is reached.
 */
#include "forms/PlaneDialog.h"

#include "core/SceneView.h"
#include "objects/Plane.h"
#include "platform/Dialogs.h"
#include "support/FormLayout.h"
#include "support/PropertiesFormFixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using namespace formfix;
using formlayout::ExpectControls;
using formlayout::TabChain;
using Texts = std::vector<std::string>;

// The form on its own beside a scene in a 453 x 386 image; messages are collected.
class EbenenOptTest : public MessagesTest {
protected:
  // The view draws on the image's canvas, so Image must be declared before View: members are built
  // in declaration order and destroyed in reverse.
  EbenenOptTest()
      : Image(SceneImageWidth, SceneImageHeight),
        View(Image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight) {}

  void SetUp() override { Form = new TEbenenOpt; }
  // Deleting null does nothing, so a test may destroy the form itself as long as it sets Form to
  // null.
  void TearDown() override { delete Form; }

  tPlane* AddPlane(const tVector& point, const tVector& normal) {
    auto* plane = new tPlane(point, normal);
    View.Add(plane);
    return plane;
  }
  QLineEdit* Edit(const char* name) const { return FindEdit(*Form, name); }
  // Anchor first, then normal, the same order in which Type fills the fields.
  Texts EditTexts() const {
    Texts texts;
    for (const char* name : {"XVal", "YVal", "ZVal", "XVal2", "YVal2", "ZVal2"})
      texts.push_back(Edit(name)->text().toStdString());
    return texts;
  }
  // Sets the first texts.size() fields and leaves the rest alone; more than six texts would read
  // past the end of names.
  void Type(const Texts& texts) {
    const char* names[] = {"XVal", "YVal", "ZVal", "XVal2", "YVal2", "ZVal2"};
    for (std::size_t i = 0; i < texts.size(); ++i) Edit(names[i])->setText(QString::fromStdString(texts[i]));
  }

  Bitmap Image;
  tView View;
  TEbenenOpt* Form = nullptr;
};
}  // namespace

TEST_F(EbenenOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "EbenenOpt");
  EXPECT_EQ(Form->windowTitle(), "EbenenOpt");
  EXPECT_EQ(Form->size(), QSize(315, 162));
  EXPECT_EQ(Form->pos(), QPoint(667, 147));
  EXPECT_FALSE(Form->isVisible());
  // A form makes itself known for its kind when constructed; EditProperties needs no pointer to it
  // from the test.
  EXPECT_EQ(PropertiesFormOf(KindPlane), static_cast<tPropertiesForm*>(Form));

  ExpectControls(*Form, {
                            {"Label4", "Antragspunkt", {8, 8, 0, 0}},
                            // the axis letters at 85: clear of "Antragspunkt" grown to its caption
                            {"X", "X", {85, 8, 0, 0}},
                            {"Y", "Y", {85, 32, 0, 0}},
                            {"Z", "Z", {85, 56, 0, 0}},
                            {"Label5", "Normale", {8, 88, 0, 0}},
                            {"Label1", "X", {85, 88, 0, 0}},
                            {"Label2", "Y", {85, 112, 0, 0}},
                            {"Label3", "Z", {85, 136, 0, 0}},
                            {"XVal", "0", {96, 8, 121, 21}},
                            {"ZVal2", "0", {96, 136, 121, 21}},
                            {"OK", "OK", {232, 48, 75, 25}},
                            {"Abbrechen", "Abbrechen", {232, 88, 75, 25}},
                        });
  // Before any plane is bound the normal reads 0, 0, 0, a value OK would refuse.
  EXPECT_EQ(EditTexts(), (Texts{"0", "0", "0", "0", "0", "0"}));
  EXPECT_TRUE(Form->OK->isDefault());

  std::vector<std::string> order;
  // Collecting names instead of pointers makes a failure print the order in readable form.
  for (QWidget* w : TabChain(Edit("XVal"))) order.push_back(w->objectName().toStdString());
  EXPECT_EQ(order,
            (std::vector<std::string>{"XVal", "YVal", "ZVal", "XVal2", "YVal2", "ZVal2", "OK", "Abbrechen"}));
}

TEST_F(EbenenOptTest, EditPropertiesShowsAnchorThenNormal) {
  // The normal already has length 1 (0.36 + 0.64), so the fields must show it unchanged, with
  // decimal commas.
  tPlane* plane = AddPlane({1.5L, -2, 0}, {0, 0.6L, 0.8L});
  plane->EditProperties();
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), plane->Id);
  EXPECT_EQ(EditTexts(), (Texts{"1,5", "-2", "0", "0", "0,6", "0,8"}));
}

TEST_F(EbenenOptTest, OKStoresTheUnitNormalAndDrawsNothing) {
  tPlane* plane = AddPlane(NullVec, ZAxis);
  const Bitmap before = Image;
  plane->EditProperties();
  // A normal of length 2: divided by its length, (0, 0, 2) becomes the (0, 0, 1) expected below.
  Type({"1", "-0,5", "2", "0", "0", "2"});
  Form->OK->click();
  EXPECT_TRUE(Messages.empty());
  ExpectVec(plane->Anchor, 1, -0.5L, 2);
  ExpectVec(plane->HitNormal, 0, 0, 1);
  EXPECT_TRUE(plane->Modified);
  EXPECT_FALSE(Form->isVisible());
  // ASSERT ends the test at the first differing pixel; EXPECT could report each of the 453 x 386
  // separately.
  for (int y = 0; y < SceneImageHeight; ++y)
    for (int x = 0; x < SceneImageWidth; ++x)
      ASSERT_EQ(Image.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
  plane->EditProperties();  // shows what was stored
  EXPECT_EQ(EditTexts(), (Texts{"1", "-0,5", "2", "0", "0", "1"}));
}

TEST_F(EbenenOptTest, RefusedOKChangesNothing) {
  struct Case {
    const char* name;
    Texts texts;
    std::string message;
    const char* focus;  // the edit that gets the focus, or null
  };
  // The bad text sits in the second field, then in the last after five good ones; in the third
  // case all six parse and only the normal's length is wrong. None of them may leave a partly
  // changed plane.
  const Case cases[] = {
      {"not a number",
       {"4", "abc", "6", "0", "1", "0"},
       "Antragspunkt Y: 'abc' ist kein gültiger Gleitkommawert",
       "YVal"},
      {"last edit bad",
       {"4", "5", "6", "0", "1", "1.5.0"},
       "Normale Z: '1.5.0' ist kein gültiger Gleitkommawert",
       "ZVal2"},
      {"zero normal", {"4", "5", "6", "0", "0", "0"}, "Die Normale darf nicht die Länge 0 haben.", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages pile up across the cases, so each starts from an empty list.
    Messages.clear();
    tPlane* plane = AddPlane({1, 2, 3}, ZAxis);
    plane->EditProperties();
    Type(c.texts);
    // Puts the focus on a field that no case expects, so finding it on the faulty one proves that
    // OK moved it.
    Edit("XVal")->setFocus();
    Form->OK->click();
    EXPECT_EQ(Messages, (std::vector<std::string>{c.message}));
    if (c.focus) {
      EXPECT_EQ(Form->focusWidget(), Edit(c.focus));
    }
    ExpectVec(plane->Anchor, 1, 2, 3);
    ExpectVec(plane->HitNormal, 0, 0, 1);
    EXPECT_FALSE(plane->Modified);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(EditTexts(), c.texts);  // the user's texts stay for correcting
  }
}

TEST_F(EbenenOptTest, AbbrechenOnlyHides) {
  tPlane* plane = AddPlane(NullVec, ZAxis);
  plane->EditProperties();
  // Valid values that differ from the plane's in both anchor and normal, so a cancel that stored
  // them would show.
  Type({"1", "1", "1", "1", "0", "0"});
  Form->Abbrechen->click();
  EXPECT_FALSE(Form->isVisible());
  ExpectVec(plane->Anchor, 0, 0, 0);
  ExpectVec(plane->HitNormal, 0, 0, 1);
  EXPECT_EQ(Form->BoundId(), plane->Id);  // the binding stays
}

TEST_F(EbenenOptTest, OKAppliesToThePlaneOpenedLast) {
  tPlane* first = AddPlane(NullVec, ZAxis);
  tPlane* second = AddPlane({0, 1, 0}, YAxis);
  first->EditProperties();
  second->EditProperties();
  // (0, -2, 0) scales to (0, -1, 0): the length is evened out, but the direction keeps its sign
  // and is not flipped back to the plane's former Y axis.
  Type({"0", "3", "0", "0", "-2", "0"});
  Form->OK->click();
  ExpectVec(first->Anchor, 0, 0, 0);
  ExpectVec(first->HitNormal, 0, 0, 1);
  ExpectVec(second->Anchor, 0, 3, 0);
  ExpectVec(second->HitNormal, 0, -1, 0);
}

TEST_F(EbenenOptTest, RemovingThePlaneUnbindsTheForm) {
  // A bystander that stays in the scene; the checks at the end show that an unbound form does not
  // fall back on another plane.
  tPlane* other = AddPlane({0, 2, 0}, ZAxis);
  tPlane* plane = AddPlane(NullVec, ZAxis);
  plane->EditProperties();
  View.Remove(plane);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);
  Form->show();
  // All six texts would be accepted, so the missing message comes from having no plane to write to
  // and not from input that escaped the checks.
  Type({"7", "7", "7", "0", "1", "0"});
  Form->OK->click();  // reaches no plane
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
  ExpectVec(other->Anchor, 0, 2, 0);
  ExpectVec(other->HitNormal, 0, 0, 1);
}

TEST_F(EbenenOptTest, DestroyedFormIsUninstalled) {
  delete Form;
  // Keeps TearDown from deleting the form a second time.
  Form = nullptr;
  EXPECT_EQ(PropertiesFormOf(KindPlane), nullptr);
}
