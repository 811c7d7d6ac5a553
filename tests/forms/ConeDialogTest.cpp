// What only the cone's form shows; the cases it shares with the other center-and-size forms are
// in CenterRadiusDialogTest.cpp.
#include "core/SceneView.h"
#include "forms/ConeDialog.h"
#include "objects/Cone.h"
#include "support/PropertiesFormFixtures.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace formfix;

// The form beside a scene view on the main window's 453 x 386 image at scale 20, holding the
// menu's default cone (center at the origin, radius 1, height 1), selected and drawn.
class KegelOptTest : public SceneFormTest<TKegelOpt> {
protected:
  void SetUp() override { Cone = Start(new tCone({0, 0, 0}, 1, 1)); }

  std::vector<std::string> Texts() const {
    return TextsOf({Form->XVal, Form->YVal, Form->ZVal, Form->RadVal, Form->HVal});
  }

  tCone* Cone = nullptr;
};
}  // namespace

TEST_F(KegelOptTest, EditPropertiesFillsAndShows) {
  Form->HVal->setText("7");
  Cone->Center = {0.5L, -2, 3};
  Cone->Height = -1.25L;
  Cone->EditProperties();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"0,5", "-2", "3", "1", "-1,25"}));
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Cone->Id);
}
