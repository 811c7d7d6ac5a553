// The anamorphosis setup dialog with the real forms.
#include "forms/FormKit.h"
#include "platform/TextConv.h"
#include "support/AnamorphosisDialogFixture.h"
#include "support/FakeObject.h"
#include "support/FormLayout.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {
using AnaOptTest = AnaFormFixture;
using formlayout::ExpectControls;
using formlayout::TabChain;
using Strings = std::vector<std::string>;

std::string Text(const QLabel* label) { return label->text().toStdString(); }

// The same decimal separator for one scope.
class SeparatorScope {
public:
  // Saved is initialised before the body runs, so it holds the separator in use before the change.
  // The destructor restores it even when a failed ASSERT leaves the test early.
  explicit SeparatorScope(char separator) : Saved(DecimalSeparator()) { SetDecimalSeparator(separator); }
  ~SeparatorScope() { SetDecimalSeparator(Saved); }

private:
  char Saved;
};
}  // namespace

TEST_F(AnaOptTest, LayoutAndStartState) {
  // The global AnaOpt stays null until the menu command builds the dialog.
  EXPECT_EQ(AnaOpt, nullptr);  // not made at start-up
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->parent(), VarIra);
  EXPECT_EQ(form->objectName(), "AnaOpt");
  EXPECT_EQ(form->windowTitle(), "AnaOpt");
  EXPECT_EQ(form->size(), QSize(249, 326));  // outer 257 x 350
  EXPECT_EQ(form->SceneRef, SceneView);

  ExpectControls(*form, {
                            {"Kamera", "Kamera", {16, 16, 75, 25}},
                            {"Label1", "---", {99, 24, 0, 0}},
                            {"Spiegel", "Spiegel", {16, 48, 75, 25}},
                            {"Label2", "---", {99, 56, 0, 0}},
                            {"Papier", "Papier", {16, 80, 75, 25}},
                            {"Label3", "---", {99, 88, 0, 0}},
                            {"InsPic", "Bild einfügen", {56, 120, 129, 25}},
                            {"LoadPic", "Bild laden ...", {56, 152, 129, 25}},
                            {"PicLabel", "---", {16, 184, 0, 0}},
                            {"AnaTyp", "AnaTyp", {48, 208, 145, 21}},
                            {"Label4", "Brechungsindex", {16, 248, 88, 13}},
                            {"IoRVal", "1,33", {112, 248, 113, 21}},
                            {"Button1", "OK", {32, 288, 75, 25}},
                            {"Button2", "Abbrechen", {144, 288, 75, 25}},
                        });
  // Only the refractive index waits for a type that refracts.
  for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Checks every direct child, so a control disabled by mistake is found as well as one of these
    // two left enabled.
    const bool disabled = w == form->Label4 || w == form->IoRVal;
    EXPECT_EQ(w->isEnabled(), !disabled) << w->objectName().toStdString();
  }
  // The default button is what lets Enter in a field press OK; see EnterPressesOK.
  EXPECT_TRUE(form->Button1->isDefault());

  EXPECT_FALSE(form->AnaTyp->isEditable());
  ASSERT_EQ(form->AnaTyp->count(), 3);
  EXPECT_EQ(form->AnaTyp->itemText(0), "Refraktion");
  EXPECT_EQ(form->AnaTyp->itemText(1), "Reflexion");
  EXPECT_EQ(form->AnaTyp->itemText(2), "");
  // No type is chosen at first. That differs from choosing the empty third entry, and OK treats
  // the two differently; see TypeAndIndexGiveModeAndIoR.
  EXPECT_EQ(form->AnaTypIndex(), -1);

  // The tab order does not follow the positions: inserting a picture, the type and the index come
  // after the two closing buttons.
  EXPECT_EQ(TabChain(form->Kamera),
            (std::vector<QWidget*>{form->Kamera, form->Spiegel, form->Papier, form->LoadPic, form->Button1,
                                   form->Button2, form->InsPic, form->AnaTyp, form->IoRVal}));

  EXPECT_TRUE(form->PicName.empty());
  EXPECT_EQ(form->CameraSel, nullptr);
  EXPECT_EQ(form->MirrorSel, nullptr);
  EXPECT_EQ(form->PaperSel, nullptr);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnaOptTest, TypeEntriesAre13PixelsHigh) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  // Also with a font that would need more room.
  QFont large = form->AnaTyp->font();
  // Letters of 40 pixels would normally make the entries higher, so a hint of 13 shows that the
  // height does not come from the font.
  large.setPixelSize(40);
  form->AnaTyp->setFont(large);
  for (int i = 0; i < form->AnaTyp->count(); ++i) {
    const QModelIndex item = form->AnaTyp->model()->index(i, 0);
    EXPECT_EQ(form->AnaTyp->view()->sizeHintForIndex(item).height(), 13) << i;
  }
}

// The default index of refraction is written with the user's separator, so OK takes it as it is.
TEST_F(AnaOptTest, DefaultIndexOfRefractionReadsInEveryLocale) {
  for (const char separator : {',', '.'}) {
    SCOPED_TRACE(separator);
    // Must be set before the dialog opens, because the default text is written with the separator
    // in force at that moment. The old one returns at the end of each round.
    SeparatorScope scope(separator);
    TAnaOpt* form = OpenSetup();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->IoRVal->text().toStdString(), std::string("1") + separator + "33");
    tAnamorph* ana = MakeAnamorph(Ball, ModeRefraction);
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->Mode, ModeRefraction);
    // 1.33 has no exact binary form, so the expected value is first rounded to Real, just as the
    // stored one is; comparing with 1.33L itself could fail on the lost digits.
    EXPECT_EQ((long double)ana->IoR, (long double)Real(1.33L));
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnaOptTest, OKChecksInOrderAndChangesNothing) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  // Each step adds one entry, and OK then answers with the next check.
  struct Step {
    const char* what;
    std::function<void()> act;
    Strings messages;  // of the step, then of OK
  };
  const Step steps[] = {
      {"nothing picked", [] {}, {"Keine Kamera gewählt!"}},
      {"a camera, no paper, no picture", [&] { Pick(form->Kamera, Camera); }, {"Keine Papier gewählt!"}},
      {"\"Bild einfügen\" with an empty clipboard",
       [&] {
         Pick(form->Papier, Floor);
         form->InsPic->click();
       },
       {"Die Zwischenablage enthält kein Bild.", "Kein Bild geladen!"}},
  };
  const Strings list = SceneList();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Cleared before the step rather than before OK, so a message from the step itself is compared
    // too: the empty clipboard gives its own message and then OK's.
    Messages.clear();
    step.act();
    form->Button1->click();
    EXPECT_EQ(Messages, step.messages);
    EXPECT_TRUE(form->isVisible());
    // A refused OK leaves the dialog open, no current anamorphosis and the scene's list as it was.
    EXPECT_EQ(SceneView->CurrentAna, nullptr);
    EXPECT_EQ(SceneList(), list);
  }
  EXPECT_TRUE(form->PicName.empty());
}

// A pick that the role cannot take is refused at once with the words of OK's check (the
// constructor's), and the role keeps what it had.
TEST_F(AnaOptTest, AnObjectARoleCannotTakeIsRefusedAtOnce) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  // Fills all three roles with valid objects first, so that each refusal below has something to
  // keep.
  Pick(form->Kamera, Camera);
  Pick(form->Spiegel, Ball);
  Pick(form->Papier, Floor);
  // The expected words are taken from the constructor itself, so the dialog and the class cannot
  // drift apart unnoticed; the exact texts are pinned further down. The arguments run camera,
  // mirror, paper, picture, mode, index.
  const std::string notAPaper =
      RaisedBy([&] { tAnamorph(Camera, nullptr, Ball, Bitmap(2, 2), ModeReflection, 1.0L); });
  const std::string notAMirror =
      RaisedBy([&] { tAnamorph(Camera, Camera, Floor, Bitmap(2, 2), ModeReflection, 1.0L); });
  struct Case {
    const char* what;
    QPushButton* role;
    tRayObject* obj;
    std::string message;
  };
  const Case cases[] = {
      {"a sphere as camera", form->Kamera, Ball, "Als Kamera eignet sich nur eine Kamera."},
      {"a plane as camera", form->Kamera, Floor, "Als Kamera eignet sich nur eine Kamera."},
      {"a camera as mirror", form->Spiegel, Camera, notAMirror},
      {"a sphere as paper", form->Papier, Ball, notAPaper},
      {"a camera as paper", form->Papier, Camera, notAPaper},
  };
  EXPECT_EQ(notAMirror, "Als Spiegel eignen sich nur Kugel, Zylinder, Kegel, Ellipsoid, Netz und Ebene.");
  EXPECT_EQ(notAPaper, "Als Papier eignen sich nur Ebene und Zylinder.");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    Pick(c.role, c.obj);
    EXPECT_EQ(Messages, Strings{c.message});
    // All three roles are checked after each refusal, not only the one that was clicked, so a pick
    // landing in the wrong role shows too.
    EXPECT_EQ(form->CameraSel, Camera);
    EXPECT_EQ(form->MirrorSel, Ball);
    EXPECT_EQ(form->PaperSel, Floor);
    EXPECT_EQ(Text(form->Label1), "Kamera 0");
    EXPECT_EQ(Text(form->Label2), "Kugel 3");
    EXPECT_EQ(Text(form->Label3), "Ebene 1");
  }
  // A plane may be a flat mirror.
  Messages.clear();
  // Other is a second plane, not the one already chosen as paper; the same object in both roles is
  // refused by OK.
  Pick(form->Spiegel, Other);
  EXPECT_EQ(form->MirrorSel, Other);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnaOptTest, RoleLabelsShowKindAndId) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  // Kinds without a word are ones no role takes, so their picks end at the refusal and the label
  // stays unchanged.
  struct Case {
    std::int32_t kind;
    const char* word;  // none: the label keeps its text
  };
  const Case cases[] = {{KindCone, "Kegel "},  {KindSphere, "Kugel "},  {KindCylinder, "Zylinder "},
                        {KindPlane, "Ebene "}, {KindCamera, "Kamera "}, {KindEllipsoid, "Ellipsoid "},
                        {KindMesh, "Netz "},   {KindAnamorph, nullptr}, {8, nullptr}};
  struct Role {
    QPushButton* button;
    QLabel* label;
    // Points at the dialog's own member, so reading through it after a pick gives the present
    // choice and not the one at the time the table was made.
    tRayObject* const* field;
    AnaRole which;
  };
  const Role roles[] = {{form->Kamera, form->Label1, &form->CameraSel, AnaRole::Camera},
                        {form->Spiegel, form->Label2, &form->MirrorSel, AnaRole::Mirror},
                        {form->Papier, form->Label3, &form->PaperSel, AnaRole::Paper}};
  for (const Role& role : roles) {
    // Nothing selected: the role stays as it is.
    Pick(role.button, nullptr);
    EXPECT_EQ(Text(role.label), "---");
    EXPECT_EQ(*role.field, nullptr);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The new object is handed to the scene and not deleted here. Kind 8 goes through the same
    // path as the known ones.
    auto* obj = new FakeObject(nullptr, 0, 0, 1, 1, c.kind);
    SceneView->Add(obj);
    for (const Role& role : roles) {
      // Text and object are noted before each pick, because roles filled by an earlier kind still
      // hold that kind's object.
      const std::string before = Text(role.label);
      const tRayObject* had = *role.field;
      Messages.clear();
      Pick(role.button, obj);
      // RoleProblem returns null for a kind that fits and otherwise the words of the refusal,
      // which the dialog must show unchanged.
      if (const char* refusal = RoleProblem(role.which, c.kind)) {
        EXPECT_EQ(Messages, Strings{refusal});
        EXPECT_EQ(Text(role.label), before);
        EXPECT_EQ(*role.field, had);
        continue;
      }
      EXPECT_TRUE(Messages.empty());
      EXPECT_EQ(Text(role.label), c.word ? c.word + std::to_string(obj->Id) : before);
      EXPECT_EQ(*role.field, obj);  // the same object may play several roles
      // With nothing selected the role also keeps an object chosen before, not just its empty
      // start.
      Pick(role.button, nullptr);
      EXPECT_EQ(*role.field, obj);
    }
  }
  // Each kind plays the roles it can: a camera only the camera, the paper only a plane or a
  // cylinder, the mirror every solid, the mesh and the plane.
  const std::pair<AnaRole, std::vector<std::int32_t>> takes[] = {
      {AnaRole::Camera, {KindCamera}},
      {AnaRole::Mirror, {KindCone, KindSphere, KindCylinder, KindPlane, KindEllipsoid, KindMesh}},
      {AnaRole::Paper, {KindCylinder, KindPlane}}};
  for (const auto& [which, kinds] : takes)
    for (std::int32_t kind = KindCone; kind <= 8; ++kind)
      EXPECT_EQ(RoleProblem(which, kind) == nullptr, std::count(kinds.begin(), kinds.end(), kind) == 1)
          << kind;
}

TEST_F(AnaOptTest, TypeEnablesTheIndexOfRefractionOnlyForRefraction) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  struct Case {
    const char* what;
    std::function<void()> act;
    int index;
  };
  // The cases run in order on one dialog, so each starts from the type the one before left behind:
  // the index field is seen both switching on and switching off.
  const Case cases[] = {
      {"Refraktion", [&] { form->AnaTyp->setCurrentIndex(0); }, 0},
      {"Reflexion", [&] { form->AnaTyp->setCurrentIndex(1); }, 1},
      {"Refraktion again", [&] { form->AnaTyp->setCurrentIndex(0); }, 0},
      {"the empty entry", [&] { form->AnaTyp->setCurrentIndex(2); }, 2},
      {"Reflexion, then the entry above chosen by key",
       [&] {
         form->AnaTyp->setCurrentIndex(1);
         form->AnaTyp->setFocus();
         // Moves from entry 1 to entry 0 by keyboard, so that the field follows the change of type
         // however it is made, not only when set by code.
         QTest::keyClick(form->AnaTyp, Qt::Key_Up);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(form->AnaTypIndex(), c.index);
    // Only entry 0 enables the field and its caption; the empty entry counts as no refraction.
    EXPECT_EQ(form->IoRVal->isEnabled(), c.index == 0);
    EXPECT_EQ(form->Label4->isEnabled(), c.index == 0);
  }
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnaOptTest, OKCreatesAddsAndMakesCurrent) {
  SceneView->Selected = Other;
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  Pick(form->Kamera, Camera);
  Pick(form->Spiegel, Ball);
  Pick(form->Papier, Floor);
  // Set again after the picks, so the check below that OK leaves the selection alone starts from a
  // known object.
  SceneView->Selected = Other;
  form->LoadPic->click();
  // Exactly one file dialog was opened, with the filter for picture files.
  EXPECT_EQ(OpenFilters, Strings{PictureFileFilter});
  EXPECT_EQ(form->PicName, PicturePath);
  form->AnaTyp->setCurrentIndex(1);
  form->Button1->click();

  EXPECT_TRUE(Messages.empty());
  EXPECT_FALSE(form->isVisible());
  auto* ana = dynamic_cast<tAnamorph*>(SceneView->CurrentAna);
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->Camera, Camera);
  EXPECT_EQ(ana->Mirror, Ball);
  EXPECT_EQ(ana->Paper, Floor);
  EXPECT_EQ(ana->Mode, ModeReflection);
  EXPECT_EQ(ana->Picture.Width(), 4);
  EXPECT_EQ(ana->Picture.Height(), 3);
  // Colours here have red in the low byte, so 0x0000FF is red.
  EXPECT_EQ(ana->Picture.Pixel(0, 0), TColor(0x0000FF));
  // OK only creates the anamorphosis; computing it is left for later.
  EXPECT_FALSE(ana->Computed);
  // Each entry is kind:number. The camera is 4:0, the planes 3:1 and 3:2, the sphere 1:3; the new
  // anamorphosis goes to the end with the next number, 4.
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3", "5:4"}));
  EXPECT_EQ(SceneView->Selected, Other);

  // A second one becomes current; the first stays in the scene.
  tAnamorph* second = MakeAnamorph(nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(SceneView->CurrentAna, second);
  EXPECT_EQ(second->Mirror, nullptr);
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3", "5:4", "5:5"}));
  EXPECT_TRUE(Messages.empty());
}

// One object as mirror and paper gives noise, not a drawing: OK refuses it with the object named as
// its label names it, for every kind that could play either role, and nothing changes.
TEST_F(AnaOptTest, OneObjectAsMirrorAndPaperIsRefused) {
  for (const tObjectKind& kind : ObjectKinds()) {
    // Taken from the table of kinds, so a kind that later gains both roles is tested without a
    // change here. By the roles tested above, these are the cylinder and the plane.
    if (!kind.Roles.Mirror || !kind.Roles.Paper) continue;
    SCOPED_TRACE(kind.Word);
    // Each kind starts from a fresh scene, so the number in the message and the current
    // anamorphosis do not depend on the kind before.
    Restart();
    tRayObject* both = kind.NewDefault().release();
    SceneView->Add(both);
    TAnaOpt* form = OpenSetup();
    ASSERT_NE(form, nullptr);
    Pick(form->Kamera, Camera);
    Pick(form->Spiegel, both);
    Pick(form->Papier, both);
    form->LoadPic->click();
    const Strings before = SceneList();
    form->Button1->click();
    // The object is named by its word and number, in the form the role labels use, such as Ebene
    // 1.
    EXPECT_EQ(Messages, Strings{kind.Word + std::string(" ") + std::to_string(both->Id) +
                                " kann nicht zugleich Spiegel und Papier sein."});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(SceneView->CurrentAna, nullptr);
    EXPECT_EQ(SceneList(), before);

    // Another paper: the same mirror is taken.
    Messages.clear();
    // Only the paper is picked again; the mirror, camera and picture chosen before the refusal
    // must still be there for OK to succeed.
    Pick(form->Papier, Floor);
    form->Button1->click();
    EXPECT_TRUE(Messages.empty());
    EXPECT_NE(SceneView->CurrentAna, nullptr);
  }
}

TEST_F(AnaOptTest, TypeAndIndexGiveModeAndIoR) {
  struct Case {
    int type;  // -1: untouched
    const char* ior;
    std::int32_t mode;
    long double expected;
  };
  // The index is stored for reflection too, although its field is then disabled. The empty third
  // entry passes on its own position 2 as the mode. All expected values have an exact binary form,
  // so unlike 1.33 they need no rounding first.
  const Case cases[] = {
      {-1, "2,5", ModeReflection, 1.0L},  // untouched: reflection with 1, whatever the field holds
      {0, "1,5", ModeRefraction, 1.5L},
      {1, "1,5", ModeReflection, 1.5L},
      {2, "1,25", 2, 1.25L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The function given last changes the dialog before OK is pressed.
    tAnamorph* ana = MakeAnamorph(Ball, c.type, [&](TAnaOpt& form) { form.IoRVal->setText(c.ior); });
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->Mode, c.mode);
    EXPECT_EQ((long double)ana->IoR, c.expected);
  }
  EXPECT_TRUE(Messages.empty());
}

// The field must hold a number whatever the type: OK stops before anything is made.
TEST_F(AnaOptTest, IndexThatIsNoNumberStopsOK) {
  // With the type untouched the field's value would not be used, yet it must still be readable as
  // a number.
  for (const int type : {-1, 1}) {
    SCOPED_TRACE(type);
    Messages.clear();
    EXPECT_EQ(MakeAnamorph(Ball, type, [](TAnaOpt& form) { form.IoRVal->setText("abc"); }), nullptr);
    EXPECT_EQ(Messages, Strings{"Brechungsindex: 'abc' ist kein gültiger Gleitkommawert"});
    // The dialog stays open, so the user can correct the entry.
    EXPECT_TRUE(AnaOpt->isVisible());
    EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3"}));
  }
}

// An index of 0 or below (also one too small to store) would divide by 0 in every drawing of
// the scene: OK refuses it whatever the type, before anything is made.
TEST_F(AnaOptTest, IndexNotAboveZeroStopsOK) {
  struct Case {
    int type;  // -1: untouched
    const char* ior;
    const char* message;
  };
  // 1E-50 is above 0 as typed but becomes 0 once stored, so a check of the text alone would let it
  // through. The message quotes the entry as the user wrote it, comma and exponent included.
  const Case cases[] = {
      {ModeRefraction, "0", "Der Brechungsindex muss größer als 0 sein, nicht 0."},
      {ModeRefraction, "-1,5", "Der Brechungsindex muss größer als 0 sein, nicht -1,5."},
      {ModeRefraction, "1E-50", "Der Brechungsindex muss größer als 0 sein, nicht 1E-50."},
      {ModeReflection, "0", "Der Brechungsindex muss größer als 0 sein, nicht 0."},
      {-1, "-2", "Der Brechungsindex muss größer als 0 sein, nicht -2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + c.ior);
    Messages.clear();
    EXPECT_EQ(MakeAnamorph(Ball, c.type, [&](TAnaOpt& form) { form.IoRVal->setText(c.ior); }), nullptr);
    EXPECT_EQ(Messages, Strings{c.message});
    EXPECT_TRUE(AnaOpt->isVisible());
    EXPECT_EQ(SceneView->CurrentAna, nullptr);
    // The same four objects after every case: a refused index leaves no half-made anamorphosis in
    // the scene.
    EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3"}));
  }
}

TEST_F(AnaOptTest, EnterPressesOK) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  form->AnaTyp->setCurrentIndex(0);
  form->IoRVal->setFocus();
  // Enter is pressed in the text field, not on the button; OK's first complaint, about the camera,
  // proves that the click arrived.
  QTest::keyClick(form->IoRVal, Qt::Key_Return);
  EXPECT_EQ(Messages, Strings{"Keine Kamera gewählt!"});
}

TEST_F(AnaOptTest, AbbrechenHidesAndChangesNothing) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  // Camera, paper and picture are all present, so OK would have succeeded here; that nothing is
  // made is due to the cancel button alone.
  Pick(form->Kamera, Camera);
  Pick(form->Papier, Floor);
  form->LoadPic->click();
  form->Button2->click();
  EXPECT_FALSE(form->isVisible());
  // Cancelling only hides the dialog: the object and the global pointer remain, unlike after
  // closing; see ClosingDestroysTheDialogAndClearsTheReference.
  EXPECT_EQ(AnaOpt, form);
  EXPECT_EQ(SceneView->CurrentAna, nullptr);
  EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3"}));
}

TEST_F(AnaOptTest, LoadPicCancelledKeepsTheSource) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  form->LoadPic->click();
  // An empty choice stands for a file dialog that was cancelled.
  ChosenFile.reset();
  form->LoadPic->click();
  EXPECT_EQ(form->PicName, PicturePath);
  Clipboard = Bitmap(2, 2);
  form->InsPic->click();
  // The clipboard has no path, so this fixed word takes the place of the file name.
  EXPECT_EQ(form->PicName, "Zwischenablage");
}

// The chosen picture shows under the buttons by its name and size; a long name gives way in its
// middle, the dialog keeping its width, and a file that is no picture is refused at once, the
// choice kept.
TEST_F(AnaOptTest, TheChosenPictureShowsWithItsSize) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  const std::string longName =
      WritePicture("ein_sehr_langer_name_fuer_ein_bild_das_nicht_in_den_dialog_passt.bmp", 64, 48);
  const std::string bad = Dir.filePath("kein.bmp").toStdString();
  std::ofstream(bad) << "kein Bild";
  // The cases run in order on one dialog: the file that is no picture must leave the clipboard's
  // picture from the case before in place.
  struct Case {
    const char* what;
    std::function<void()> choose;
    std::string label;  // "": the long name, checked below
    std::string picName;
    std::string message;
  };
  const Case cases[] = {
      {"a file", [&] { form->LoadPic->click(); }, "bild.bmp, 4 × 3 Pixel", PicturePath, ""},
      {"the clipboard",
       [&] {
         Clipboard = Bitmap(64, 48);
         form->InsPic->click();
       },
       "Zwischenablage, 64 × 48 Pixel", "Zwischenablage", ""},
      {"a file that is no picture",
       [&] {
         ChosenFile = bad;
         form->LoadPic->click();
       },
       "Zwischenablage, 64 × 48 Pixel", "Zwischenablage", RaisedBy([&] { LoadPictureSource(bad); })},
      {"a long name",
       [&] {
         ChosenFile = longName;
         form->LoadPic->click();
       },
       "", longName, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    c.choose();
    EXPECT_EQ(form->PicName, c.picName);
    // The refusal is compared with what loading the same file directly raises; the other cases
    // must stay silent.
    EXPECT_EQ(Messages, c.message.empty() ? Strings{} : Strings{c.message});
    if (!c.label.empty()) {
      EXPECT_EQ(Text(form->PicLabel), c.label);
    }
    EXPECT_EQ(form->size(), QSize(TAnaOpt::ClientWidth, TAnaOpt::ClientHeight));
    // The label has to end at least 8 pixels before the dialog's right edge, however long the name
    // is.
    EXPECT_LE(form->PicLabel->geometry().right(), TAnaOpt::ClientWidth - 8);
  }
  // The loop ended with the long name, so this is its shortened form.
  const std::string shown = Text(form->PicLabel);
  const std::string end = ".bmp, 64 × 48 Pixel";
  EXPECT_EQ(shown.rfind("ein_", 0), 0u) << shown;
  ASSERT_GT(shown.size(), end.size());
  // The ending and the size stay readable because the cut is made inside the name and not at its
  // end.
  EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << shown;
  EXPECT_NE(shown.find("…"), std::string::npos) << shown;
  EXPECT_EQ(form->PicLabel->toolTip().toStdString(), longName);  // the whole name, with its folder
}

// Pictures the lattices cannot hold are refused at OK with the anamorphosis' own message.
TEST_F(AnaOptTest, PicturesThatDoNotFitAreRefused) {
  const std::string wide = WritePicture("breit.bmp", 1001, 1);
  const std::string high = WritePicture("hoch.bmp", 1, 1001);
  const std::string fits = WritePicture("passt.bmp", 1000, 1);
  // The picture is the one OK is expected to see, so CheckPicture on it gives the expected
  // refusal. A width or height of 1001 is one pixel over the limit.
  struct Case {
    const char* what;
    std::function<void(TAnaOpt&)> choose;
    Bitmap picture;  // as the anamorphosis would get it
  };
  // The first two set the name directly and so go past the check made when a file is chosen; OK
  // has to refuse them itself. In the third the clipboard is read again at OK, finds nothing and
  // yields an empty picture.
  const Case cases[] = {
      {"wider than 1000", [&](TAnaOpt& f) { f.PicName = wide; }, Bitmap(1001, 1)},
      {"higher than 1000", [&](TAnaOpt& f) { f.PicName = high; }, Bitmap(1, 1001)},
      {"the clipboard emptied before OK",
       [&](TAnaOpt& f) {
         Clipboard = Bitmap(2, 2);
         f.InsPic->click();
         Clipboard.reset();
       },
       Bitmap()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages.clear();
    const std::string refusal = RaisedBy([&] { CheckPicture(c.picture); });
    // Makes sure there is a refusal to compare with; otherwise an accepted picture would leave an
    // empty text as the expected message.
    ASSERT_FALSE(refusal.empty());
    EXPECT_EQ(MakeAnamorph(Ball, ModeReflection, c.choose), nullptr);
    EXPECT_EQ(Messages, Strings{refusal});
    EXPECT_TRUE(AnaOpt->isVisible());
    EXPECT_EQ(SceneList(), (Strings{"4:0", "3:1", "3:2", "1:3"}));
  }
  // 1000 pixels fit.
  Messages.clear();
  tAnamorph* ana = MakeAnamorph(Ball, ModeReflection, [&](TAnaOpt& f) { f.PicName = fits; });
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->Picture.Width(), 1000);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(AnaOptTest, AFileThatIsNoBitmapIsRefused) {
  const std::string bad = Dir.filePath("bild.ico").toStdString();
  {
    FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("kein Bild", f);
    std::fclose(f);
  }
  const std::string refusal = RaisedBy([&] { LoadPictureFile(bad); });
  // The message names the file.
  EXPECT_EQ(refusal,
            "Die Datei „" + bad +
                "“ kann nicht gelesen werden: Die Datei ist kein Bild im Format BMP, PNG oder JPEG.");
  // The name is set directly, past the refusal at choosing, so this tests that OK reads the file
  // itself and reports the same words.
  EXPECT_EQ(MakeAnamorph(Ball, ModeReflection, [&](TAnaOpt& f) { f.PicName = bad; }), nullptr);
  EXPECT_EQ(Messages, Strings{refusal});
  EXPECT_TRUE(AnaOpt->isVisible());
  EXPECT_EQ(SceneView->CurrentAna, nullptr);
}

// A picked object that the scene deletes is forgotten: its label shows "---" again.
TEST_F(AnaOptTest, ForgetsDeletedObjects) {
  TAnaOpt* form = OpenSetup();
  ASSERT_NE(form, nullptr);
  Pick(form->Kamera, Camera);
  Pick(form->Spiegel, Ball);
  Pick(form->Papier, Floor);
  SceneView->Selected = Ball;
  // This command deletes the selected object from the scene.
  Trigger("Objekt");
  // The dialog must drop its pointer at once, since the object is gone; the other two roles keep
  // theirs.
  EXPECT_EQ(form->MirrorSel, nullptr);
  EXPECT_EQ(Text(form->Label2), "---");
  EXPECT_EQ(form->CameraSel, Camera);
  EXPECT_EQ(Text(form->Label1), "Kamera 0");
  EXPECT_EQ(Text(form->Label3), "Ebene 1");

  // The anamorphosis then has no mirror.
  form->LoadPic->click();
  form->Button1->click();
  EXPECT_TRUE(Messages.empty());
  auto* ana = dynamic_cast<tAnamorph*>(SceneView->CurrentAna);
  ASSERT_NE(ana, nullptr);
  EXPECT_EQ(ana->Mirror, nullptr);

  // Deleting the picked camera: OK answers as if none had been picked.
  Messages.clear();
  // The successful OK above only hid the dialog, so it can be shown again with its choices intact.
  form->show();
  SceneView->Selected = Camera;
  Trigger("Objekt");
  EXPECT_EQ(form->CameraSel, nullptr);
  EXPECT_EQ(Text(form->Label1), "---");
  form->Button1->click();
  EXPECT_EQ(Messages, Strings{"Keine Kamera gewählt!"});
}

TEST_F(AnaOptTest, EachAnamorphoseCommandMakesAFreshDialog) {
  // A QPointer turns null when its object is destroyed, which lets the test see the first dialog
  // go without touching freed memory.
  QPointer<TAnaOpt> first = OpenSetup();
  ASSERT_FALSE(first.isNull());
  Pick(first->Kamera, Camera);
  QPointer<TAnaOpt> second = OpenSetup();
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_EQ(AnaOpt, second.data());
  // Nothing picked in the first dialog carries over into the second.
  EXPECT_EQ(second->CameraSel, nullptr);
  EXPECT_TRUE(second->isVisible());
}

TEST_F(AnaOptTest, ClosingDestroysTheDialogAndClearsTheReference) {
  QPointer<TAnaOpt> form = OpenSetup();
  ASSERT_FALSE(form.isNull());
  form->close();
  // The global pointer is cleared at the close itself, before the dialog is actually destroyed.
  EXPECT_EQ(AnaOpt, nullptr);
  // Closing only queues the destruction. No event loop runs in the test, so the queued deletion
  // has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
  // Deleting objects afterwards reaches no dialog, and the next command makes a new one.
  SceneView->Selected = Ball;
  // Deletes an object while no dialog exists; the scene must not notify the one already destroyed.
  Trigger("Objekt");
  EXPECT_NE(OpenSetup(), nullptr);
  EXPECT_TRUE(Messages.empty());
}

// The dialog is closed while the scene still exists and freed later: the scene may go first.
TEST_F(AnaOptTest, AClosedDialogOutlivingTheSceneIsHarmless) {
  QPointer<TAnaOpt> form = OpenSetup();
  ASSERT_FALSE(form.isNull());
  Pick(form->Kamera, Camera);
  form->close();
  // Ends the program's main part, and with it the scene, while the closed dialog still waits for
  // its deletion.
  Trigger("Ende1");
  EXPECT_EQ(SceneView, nullptr);
  // Only now is the dialog destroyed. It still holds the camera picked above, so its destruction
  // must not reach into the scene or its objects.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(form.isNull());
}
