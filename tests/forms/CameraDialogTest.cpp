/*
 * Runs the camera properties form against a real camera in a drawn scene. Calling EditProperties
 * on the camera fills the form's edits and shows it, and a click on OK or Abbrechen ends the round
 * trip. The tests then read the camera's fields, the collected messages and the scene's pixels.
 * The refusal cases compare the image with a copy taken before the click, so a stray repaint shows
 * up as well as a stored value.
 */
#include "forms/CameraDialog.h"

#include "core/SceneView.h"
#include "objects/Camera.h"
#include "platform/Dialogs.h"
#include "support/FormLayout.h"
#include "support/PropertiesFormFixtures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
using formlayout::ExpectControls;
using formlayout::TabChain;
using namespace formfix;

// The camera form with the main window's default camera in a 453 x 386 scene.
class KameraOptTest : public MessagesTest {
protected:
  // The form is never handed to the camera. EditProperties reaches it through the form installed
  // for KindCamera.
  void SetUp() override {
    Form = new TKameraOpt;
    Cam = new tcamera(NullVec, YAxis, XAxis, NullVec);
    View.Add(Cam);
  }
  // Runs before the members are destroyed, so the form goes while View still exists. The fixture
  // does not delete Cam, which was added to View.
  void TearDown() override { delete Form; }

  QLineEdit* Edit(const char* name) const { return FindEdit(*Form, name); }
  // Side.z is 1 because the X axis crossed with the Y axis gives the Z axis.
  void ExpectDefaultCamera() const {
    EXPECT_EQ((long double)Cam->Eye.x, 0);
    EXPECT_EQ((long double)Cam->Eye.y, 0);
    EXPECT_EQ((long double)Cam->Eye.z, 0);
    EXPECT_EQ((long double)Cam->Dir.x, 0);
    EXPECT_EQ((long double)Cam->Dir.y, 1);
    EXPECT_EQ((long double)Cam->Dir.z, 0);
    EXPECT_EQ((long double)Cam->Side.z, 1);
    EXPECT_EQ(Cam->ProjType, ProjPerspective);
    EXPECT_FALSE(Cam->Modified);
  }

  // Must stay declared before View, whose initializer takes this image's canvas.
  Bitmap Image{SceneImageWidth, SceneImageHeight};
  tView View{Image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight};
  TKameraOpt* Form = nullptr;
  tcamera* Cam = nullptr;
};
}  // namespace

TEST_F(KameraOptTest, LayoutAndTabOrder) {
  EXPECT_EQ(Form->objectName(), "KameraOpt");
  EXPECT_EQ(Form->windowTitle(), "KameraOpt");
  // Qt::Tool contains the bit of Qt::Window, so testing that flag alone would also pass for a tool
  // window. The masked type has to be compared whole.
  EXPECT_EQ(Form->windowFlags() & Qt::WindowType_Mask, Qt::Window);  // not a tool window
  EXPECT_EQ(PropertiesFormOf(KindCamera), static_cast<tPropertiesForm*>(Form));
  EXPECT_FALSE(Form->isVisible());

  ExpectControls(*Form, {
                            {"Label4", "Augpunkt", {8, 8, 0, 0}},
                            {"X", "X", {85, 8, 0, 0}},
                            {"Y", "Y", {85, 32, 0, 0}},
                            {"Z", "Z", {85, 56, 0, 0}},
                            {"Label5", "Blickrichtung", {8, 88, 0, 0}},
                            {"Label1", "X", {85, 88, 0, 0}},
                            {"Label2", "Y", {85, 112, 0, 0}},
                            {"Label3", "Z", {85, 136, 0, 0}},
                            {"Label6", "Art", {40, 168, 0, 0}},
                            {"XVal", "0", {96, 8, 121, 21}},
                            {"YVal", "0", {96, 32, 121, 21}},
                            {"ZVal", "0", {96, 56, 121, 21}},
                            {"XVal2", "0", {96, 88, 121, 21}},
                            {"YVal2", "0", {96, 112, 121, 21}},
                            {"ZVal2", "0", {96, 135, 121, 21}},
                            {"Typ", "Typ", {72, 168, 0, 0}},  // until the form opens: its caption
                            {"OK", "OK", {232, 64, 75, 25}},
                            {"Abbrechen", "Abbrechen", {232, 104, 75, 25}},
                        });
  EXPECT_TRUE(Form->OK->isDefault());
  // The row for Typ above carries 0 as its width, so the real width is checked here.
  EXPECT_EQ(Form->Typ->width(), 145);

  // A fixed list of exactly two entries, no text of its own.
  ASSERT_EQ(Form->Typ->count(), 2);
  EXPECT_EQ(Form->Typ->itemText(0).toStdString(), "Perspetivisch");
  EXPECT_EQ(Form->Typ->itemText(1).toStdString(), "Parallel");
  EXPECT_FALSE(Form->Typ->isEditable());

  EXPECT_EQ(TabChain(Form->XVal),
            (std::vector<QWidget*>{Form->XVal, Form->YVal, Form->ZVal, Form->XVal2, Form->YVal2, Form->ZVal2,
                                   Form->Typ, Form->OK, Form->Abbrechen}));
}

TEST_F(KameraOptTest, OpenShowsEyeDirectionAndType) {
  Cam->Eye = {0.5L, -2, 3};
  Cam->Dir = {0, 1.25L, 0};
  // Comes after the assignments because the edits are filled when the form opens. 0.5 appears as
  // "0,5", with a decimal comma.
  Cam->EditProperties();
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), Cam->Id);
  const std::pair<const char*, const char*> texts[] = {{"XVal", "0,5"}, {"YVal", "-2"},    {"ZVal", "3"},
                                                       {"XVal2", "0"},  {"YVal2", "1,25"}, {"ZVal2", "0"}};
  for (const auto& [name, text] : texts) EXPECT_EQ(Edit(name)->text().toStdString(), text) << name;
  EXPECT_EQ(Form->Typ->currentText().toStdString(), "Perspetivisch");
}

TEST_F(KameraOptTest, ParallelAndOkThenReopen) {
  Cam->EditProperties();
  Edit("YVal")->setText("1,5");
  Edit("YVal2")->setText("2");
  Form->Typ->setCurrentIndex(1);
  Form->OK->click();
  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Cam->ProjType, ProjParallel);
  EXPECT_EQ((long double)Cam->Eye.y, 1.5L);
  EXPECT_EQ((long double)Cam->Dir.y, 2);
  // Side keeps length 1 although Dir now has length 2.
  EXPECT_EQ((long double)Cam->Side.z, 1);
  EXPECT_TRUE(Cam->Modified);
  // The new frame: eye (256, 193), corners (296, 173) and (296, 213).
  EXPECT_EQ(Image.Pixel(256, 193), clBlack);
  EXPECT_EQ(Image.Pixel(296, 173), clBlack);
  EXPECT_EQ(Image.Pixel(296, 213), clBlack);

  Cam->EditProperties();
  EXPECT_EQ(Form->Typ->currentText().toStdString(), "Parallel");
  EXPECT_EQ(Edit("YVal")->text().toStdString(), "1,5");
}

TEST_F(KameraOptTest, RefusedOkChangesNothing) {
  struct Case {
    const char* name;
    const char* edit;
    const char* text;
    std::string message;
    bool focus;  // the bad edit gets the focus
  };
  const Case cases[] = {
      {"direction along Up", "XVal2", "1", "Die Blickrichtung darf nicht parallel zur Hochachse sein.",
       false},
      {"zero direction", "XVal2", "0", "Die Blickrichtung darf nicht 0 sein.", false},
      {"not a number", "YVal2", "1,2,3", "Blickrichtung Y: '1,2,3' ist kein gültiger Gleitkommawert", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Messages.clear();
    View.Redraw();
    const Bitmap before = Image;
    // Reloads the edits from the unchanged camera, which clears the texts left by the previous
    // case.
    Cam->EditProperties();
    // A valid entry, as is the type chosen below. Neither may reach the camera when another field
    // is refused.
    Edit("XVal")->setText("4");
    // The default direction is (0, 1, 0). Without clearing Y, typing 1 in X would give (1, 1, 0),
    // which is not parallel to the X axis, and typing 0 would leave a valid direction.
    if (std::string(c.edit) == "XVal2") Edit("YVal2")->setText("0");
    Edit(c.edit)->setText(c.text);
    Form->Typ->setCurrentIndex(1);
    Form->OK->click();
    EXPECT_EQ(Messages, (std::vector<std::string>{c.message}));
    EXPECT_TRUE(Form->isVisible());
    if (c.focus) {
      EXPECT_EQ(Form->focusWidget(), Edit(c.edit));
    }
    ExpectDefaultCamera();
    EXPECT_TRUE(SamePixels(Image, before));  // the old frame is not painted over
  }
}

TEST_F(KameraOptTest, AbbrechenHidesAndKeepsTheCamera) {
  Cam->EditProperties();
  Edit("XVal")->setText("9");
  Form->Abbrechen->click();
  EXPECT_FALSE(Form->isVisible());
  ExpectDefaultCamera();
  EXPECT_TRUE(Messages.empty());
}

TEST_F(KameraOptTest, RemovedCameraIsOutOfReach) {
  Cam->EditProperties();
  View.Remove(Cam);
  Cam = nullptr;
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->BoundId(), -1);
  // Copied after the removal, so only what the OK click paints could make a difference.
  const Bitmap before = Image;
  // click() also fires on a hidden form, so the OK handler has to cope with a BoundId of -1.
  Form->OK->click();
  EXPECT_TRUE(Messages.empty());
  EXPECT_TRUE(SamePixels(Image, before));
}
