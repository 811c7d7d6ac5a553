// The properties forms of the four solids given by a center and sizes (KugelOpt, ZylOpt, KegelOpt,
// EllipsOpt), run through one typed suite. Each form's traits add to its solid's (SolidTraits.h)
// what differs between the forms: its place, its controls, its fields in tab order, and what OK
// does with the texts typed here.
#include "core/SceneView.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/SphereDialog.h"
#include "support/FormLayout.h"
#include "support/PropertiesFormFixtures.h"
#include "support/SolidTraits.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace formfix;
using formlayout::Control;
using formlayout::ExpectControls;
using formlayout::TabChain;
using solidfix::PixelIs;
using solidfix::Texts;
using solidfix::Values;

// The edit of field Index (in tab order) gets Text.
struct Typed {
  std::size_t Index;
  const char* Text;
};

// Every form's first three fields are the center; the fields after them are its sizes.
constexpr std::size_t FirstSize = 3;

// The refusals of one size field: typed as 0 and typed below 0.
struct Refusal {
  const char* Zero;
  const char* Negative;
};
const Refusal RadiusRefusal{"Der Radius darf nicht 0 sein.", "Der Radius darf nicht negativ sein."};

// The labels and center edits the four forms place alike, the axis letters at axis. Label widths
// are those the captions need in the form font where the forms ask for less ("Mitte" 23, "X" and
// "Z" 7).
std::vector<Control> CenterControls(int axis = 56) {
  return {{"Mitte", "Mitte", {16, 8, 28, 13}}, {"X", "X", {axis, 8, 8, 13}},
          {"Y", "Y", {axis, 32, 7, 13}},       {"Z", "Z", {axis, 56, 8, 13}},
          {"XVal", "0", {72, 8, 121, 21}},     {"YVal", "0", {72, 32, 121, 21}},
          {"ZVal", "0", {72, 56, 121, 21}}};
}

std::vector<Control> With(std::vector<Control> controls, std::initializer_list<Control> more) {
  controls.insert(controls.end(), more);
  return controls;
}

// One per form, beside what its solid's traits give: its caption, size, place and controls; its
// edits in tab order (Fields); a second object of its kind (MakeSecond, SecondTexts); texts that OK
// takes (OKTexts), what it stores (OKValues) and pixels afterwards (OKOutline); typing that OK
// refuses (BadTyping, the first bad field BadField); the messages for a size of 0, per size field.
template <class TForm>
struct FormTraits;

template <>
struct FormTraits<TKugelOpt> : solidfix::SphereTraits {
  static constexpr const char* Caption = "KugelOpt";
  static QSize Size() { return {297, 117}; }
  static QPoint Pos() { return {267, 141}; }
  static std::vector<Control> Controls() {
    return With(CenterControls(), {{"Radius", "Radius", {16, 88, 37, 13}},
                                   {"RadVal", "1", {72, 88, 121, 21}},
                                   {"OK", "OK", {208, 24, 75, 25}},
                                   {"Abbrechen", "Abbrechen", {208, 64, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TKugelOpt& f) { return {f.XVal, f.YVal, f.ZVal, f.RadVal}; }
  static Shape* MakeSecond() { return new tSphere({0, 5, 0}, 2); }
  static Texts SecondTexts() { return {"0", "5", "0", "2"}; }
  static Texts OKTexts() { return {"0", "0", "0", "0,5"}; }
  static Values OKValues() { return {0, 0, 0, 0.5L}; }
  // The new outline: box 216, 183, 236, 203.
  static std::vector<PixelIs> OKOutline() { return {{206, 193, clWhite}, {216, 193, clBlack}}; }
  static std::vector<Typed> BadTyping() { return {{1, "abc"}, {3, "2"}}; }
  static constexpr std::size_t BadField = 1;
  static constexpr const char* BadFieldName = "Mitte Y";
  static std::vector<Refusal> SizeRefusals() { return {RadiusRefusal}; }
};

template <>
struct FormTraits<TZylOpt> : solidfix::CylinderTraits {
  static constexpr const char* Caption = "ZylOpt";
  static QSize Size() { return {292, 122}; }
  static QPoint Pos() { return {684, 207}; }
  static std::vector<Control> Controls() {
    return With(CenterControls(), {{"Radius", "Radius", {16, 88, 37, 13}},
                                   {"RadVal", "1", {72, 88, 121, 21}},
                                   {"OK", "OK", {208, 24, 75, 25}},
                                   {"Abbrechen", "Abbrechen", {208, 64, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TZylOpt& f) { return {f.XVal, f.YVal, f.ZVal, f.RadVal}; }
  static Shape* MakeSecond() { return new tCyl({0, 5, 0}, 2); }
  static Texts SecondTexts() { return {"0", "5", "0", "2"}; }
  static Texts OKTexts() { return {"0", "1", "0", "0,5"}; }
  static Values OKValues() { return {0, 1, 0, 0.5L}; }
  // The new lines at y = 0.5 and 1.5.
  static std::vector<PixelIs> OKOutline() {
    std::vector<PixelIs> pixels = Lines({206, 246}, clWhite);
    for (const PixelIs& p : Lines({236, 256}, clBlack)) pixels.push_back(p);
    return pixels;
  }
  static std::vector<Typed> BadTyping() { return {{0, "3"}, {2, "x1"}, {3, "2"}}; }
  static constexpr std::size_t BadField = 2;
  static constexpr const char* BadFieldName = "Mitte Z";
  static std::vector<Refusal> SizeRefusals() { return {RadiusRefusal}; }

private:
  // The columns' top and bottom pixels.
  static std::vector<PixelIs> Lines(std::initializer_list<int> columns, TColor color) {
    std::vector<PixelIs> pixels;
    for (int x : columns) {
      pixels.push_back({x, 0, color});
      pixels.push_back({x, SceneImageHeight - 1, color});
    }
    return pixels;
  }
};

template <>
struct FormTraits<TKegelOpt> : solidfix::ConeTraits {
  static constexpr const char* Caption = "KegelOpt";
  static QSize Size() { return {297, 148}; }
  static QPoint Pos() { return {677, 279}; }
  static std::vector<Control> Controls() {
    return With(CenterControls(), {{"Radius", "Radius", {16, 88, 37, 13}},
                                   {"HeightL", "Höhe", {16, 120, 29, 13}},
                                   {"RadVal", "1", {72, 88, 121, 21}},
                                   {"HVal", "1", {72, 120, 121, 21}},
                                   {"OK", "OK", {208, 40, 75, 25}},
                                   {"Abbrechen", "Abbrechen", {208, 80, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TKegelOpt& f) {
    return {f.XVal, f.YVal, f.ZVal, f.RadVal, f.HVal};
  }
  static Shape* MakeSecond() { return new tCone({0, 5, 0}, 2, 3); }
  static Texts SecondTexts() { return {"0", "5", "0", "2", "3"}; }
  static Texts OKTexts() { return {"0", "0", "0", "0,5", "2"}; }
  static Values OKValues() { return {0, 0, 0, 0.5L, 2}; }
  // The new outline: (216, 193) up to the apex (226, 153).
  static std::vector<PixelIs> OKOutline() {
    return {{206, 193, clWhite}, {216, 193, clBlack}, {226, 153, clBlack}};
  }
  static std::vector<Typed> BadTyping() { return {{0, "3"}, {4, "hoch"}}; }
  static constexpr std::size_t BadField = 4;
  static constexpr const char* BadFieldName = "Höhe";
  static std::vector<Refusal> SizeRefusals() {
    return {RadiusRefusal, {"Die Höhe darf nicht 0 sein.", "Die Höhe darf nicht negativ sein."}};
  }
};

template <>
struct FormTraits<TEllipsOpt> : solidfix::EllipsoidTraits {
  static constexpr const char* Caption = "EllipsOpt";
  static QSize Size() { return {296, 167}; }
  static QPoint Pos() { return {591, 153}; }
  static std::vector<Control> Controls() {
    // The axis letters stand clear of "Radien".
    return With(CenterControls(60), {{"Radius", "Radien", {16, 88, 38, 13}},
                                     {"Label1", "X", {60, 88, 8, 13}},
                                     {"Label2", "Y", {60, 112, 7, 13}},
                                     {"Label3", "Z", {60, 136, 8, 13}},
                                     {"XRadVal", "1", {72, 88, 121, 21}},
                                     {"YRadVal", "1", {72, 112, 121, 21}},
                                     {"ZRadVal", "1", {72, 136, 121, 21}},
                                     {"OK", "OK", {208, 56, 75, 25}},
                                     {"Abbrechen", "Abbrechen", {208, 96, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TEllipsOpt& f) {
    return {f.XVal, f.YVal, f.ZVal, f.XRadVal, f.YRadVal, f.ZRadVal};
  }
  static Shape* MakeSecond() { return new tEllips({0, 5, 0}, 1, 1, 1); }
  static Texts SecondTexts() { return {"0", "5", "0", "1", "1", "1"}; }
  static Texts OKTexts() { return {"0", "0", "0", "3", "1", "0,5"}; }
  static Values OKValues() { return {0, 0, 0, 3, 1, 0.5L}; }
  // The new outline: box 206, 183, 246, 203.
  static std::vector<PixelIs> OKOutline() { return {{186, 193, clWhite}, {206, 193, clBlack}}; }
  // XRadVal, before the bad text, is converted but not stored either.
  static std::vector<Typed> BadTyping() { return {{3, "5"}, {4, "zwei"}}; }
  static constexpr std::size_t BadField = 4;
  static constexpr const char* BadFieldName = "Radien Y";
  static std::vector<Refusal> SizeRefusals() {
    const Refusal radii{"Die Radien dürfen nicht 0 sein.", "Die Radien dürfen nicht negativ sein."};
    return {radii, radii, radii};
  }
};

// The form beside a scene view on the main window's 453 x 386 image at scale 20, holding the
// form's default object (selected, drawn).
template <class TForm>
class CenterRadiusFormTest : public SceneFormTest<TForm> {
protected:
  using Traits = FormTraits<TForm>;

  void SetUp() override {
    Obj = this->Start(new typename Traits::Shape(Traits::Make()));
    Initial = Traits::Geometry(*Obj);
  }

  std::vector<QLineEdit*> Fields() const { return Traits::Fields(*this->Form); }
  Texts FieldTexts() const {
    Texts texts;
    for (const QLineEdit* edit : Fields()) texts.push_back(edit->text().toStdString());
    return texts;
  }
  void Type(const Texts& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) Fields()[i]->setText(QString::fromStdString(texts[i]));
  }
  // Every size field (radius, height, semi-axes) gets text.
  void TypeSizes(const char* text) {
    const std::vector<QLineEdit*> fields = Fields();
    for (std::size_t i = FirstSize; i < fields.size(); ++i) fields[i]->setText(text);
  }
  void ExpectPixels(const std::vector<PixelIs>& pixels) const {
    for (const PixelIs& p : pixels)
      EXPECT_EQ(this->Image.Pixel(p.X, p.Y), p.Color) << "pixel " << p.X << ", " << p.Y;
  }

  typename Traits::Shape* Obj = nullptr;
  Values Initial;  // the object's numbers as SetUp made it
};

using CenterRadiusForms = ::testing::Types<TKugelOpt, TZylOpt, TKegelOpt, TEllipsOpt>;

class FormName {
public:
  template <class TForm>
  static std::string GetName(int) {
    return FormTraits<TForm>::Caption;
  }
};
}  // namespace

TYPED_TEST_SUITE(CenterRadiusFormTest, CenterRadiusForms, FormName);

TYPED_TEST(CenterRadiusFormTest, LayoutAndTabOrder) {
  using Traits = FormTraits<TypeParam>;
  const TypeParam& form = *this->Form;
  EXPECT_EQ(form.objectName(), Traits::Caption);
  EXPECT_EQ(form.windowTitle(), Traits::Caption);
  EXPECT_EQ(form.size(), Traits::Size());
  EXPECT_EQ(form.pos(), Traits::Pos());
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(PropertiesFormOf(Traits::Kind), static_cast<const tPropertiesForm*>(&form));

  ExpectControls(form, Traits::Controls());
  EXPECT_TRUE(form.OK->isDefault());

  const std::vector<QLineEdit*> fields = this->Fields();
  std::vector<QWidget*> order(fields.begin(), fields.end());
  order.push_back(form.OK);
  order.push_back(form.Abbrechen);
  EXPECT_EQ(TabChain(fields.front()), order);
}

TYPED_TEST(CenterRadiusFormTest, DestroyingTheFormUninstallsIt) {
  this->Form.reset();
  EXPECT_EQ(PropertiesFormOf(FormTraits<TypeParam>::Kind), nullptr);
}

TYPED_TEST(CenterRadiusFormTest, EditPropertiesFillsAndShows) {
  for (QLineEdit* edit : this->Fields()) edit->setText("7");
  this->Obj->EditProperties();
  EXPECT_EQ(this->FieldTexts(), FormTraits<TypeParam>::DefaultTexts());
  EXPECT_TRUE(this->Form->isVisible());
  EXPECT_EQ(this->Form->BoundId(), this->Obj->Id);
}

TYPED_TEST(CenterRadiusFormTest, OKAppliesRedrawsAndHides) {
  using Traits = FormTraits<TypeParam>;
  this->ExpectPixels(Traits::Outline());
  this->Obj->EditProperties();
  this->Type(Traits::OKTexts());
  QTest::mouseClick(this->Form->OK, Qt::LeftButton);
  EXPECT_TRUE(this->Messages.empty());
  EXPECT_EQ(Traits::Geometry(*this->Obj), Traits::OKValues());
  EXPECT_TRUE(this->Obj->Modified);
  EXPECT_FALSE(this->Form->isVisible());
  this->ExpectPixels(Traits::OKOutline());  // the old outline painted over, the new one drawn

  this->Obj->EditProperties();
  EXPECT_EQ(this->FieldTexts(), Traits::OKTexts());
}

TYPED_TEST(CenterRadiusFormTest, BadTextChangesNothing) {
  using Traits = FormTraits<TypeParam>;
  this->Obj->EditProperties();
  for (const Typed& t : Traits::BadTyping()) this->Fields()[t.Index]->setText(t.Text);
  QLineEdit* const bad = this->Fields()[Traits::BadField];
  const std::string badText = bad->text().toStdString();
  const Bitmap before = this->Image;
  this->Form->OK->click();
  EXPECT_EQ(this->Messages, Texts{std::string(Traits::BadFieldName) + ": '" + badText +
                                  "' ist kein gültiger Gleitkommawert"});
  EXPECT_EQ(this->Form->focusWidget(), bad);
  EXPECT_EQ(bad->selectedText().toStdString(), badText);
  EXPECT_EQ(Traits::Geometry(*this->Obj), this->Initial);  // fields before the bad one are not stored either
  EXPECT_FALSE(this->Obj->Modified);
  EXPECT_TRUE(SamePixels(this->Image, before));  // the old outline is not painted over
  this->ExpectPixels(Traits::Outline());
  EXPECT_TRUE(this->Form->isVisible());
}

// A size of 0 as stored (typed as 0, as -0 or too small for a Real) leaves the solid without a
// surface, a negative one leaves it where no click picks it: OK refuses both and changes nothing.
TYPED_TEST(CenterRadiusFormTest, SizeNotAboveZeroIsRefused) {
  using Traits = FormTraits<TypeParam>;
  const std::vector<Refusal> refusals = Traits::SizeRefusals();
  ASSERT_EQ(FirstSize + refusals.size(), this->Fields().size());
  struct Typing {
    const char* text;
    bool negative;
  };
  const Typing typings[] = {{"0", false},      {"-0", false},  {"1E-50", false},
                            {"-1E-50", false}, {"-0,5", true}, {"-3", true}};
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    for (const Typing& typed : typings) {
      SCOPED_TRACE(std::to_string(FirstSize + i) + " " + typed.text);
      this->Messages.clear();
      this->Obj->EditProperties();
      this->Fields()[FirstSize + i]->setText(typed.text);
      const Bitmap before = this->Image;
      this->Form->OK->click();
      EXPECT_EQ(this->Messages, Texts{typed.negative ? refusals[i].Negative : refusals[i].Zero});
      EXPECT_EQ(Traits::Geometry(*this->Obj), this->Initial);
      EXPECT_FALSE(this->Obj->Modified);
      EXPECT_TRUE(SamePixels(this->Image, before));
      EXPECT_TRUE(this->Form->isVisible());
    }
  }
}

TYPED_TEST(CenterRadiusFormTest, AbbrechenHidesAndKeepsTheBinding) {
  this->Obj->EditProperties();
  this->TypeSizes("3");
  const Bitmap before = this->Image;
  QTest::mouseClick(this->Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(this->Form->isVisible());
  EXPECT_EQ(FormTraits<TypeParam>::Geometry(*this->Obj), this->Initial);
  EXPECT_FALSE(this->Obj->Modified);
  EXPECT_TRUE(SamePixels(this->Image, before));
  EXPECT_EQ(this->Form->BoundId(), this->Obj->Id);
}

TYPED_TEST(CenterRadiusFormTest, OKAppliesToTheObjectEditedLast) {
  using Traits = FormTraits<TypeParam>;
  auto* second = Traits::MakeSecond();
  this->View->Add(second);
  this->Obj->EditProperties();
  second->EditProperties();
  EXPECT_EQ(this->FieldTexts(), Traits::SecondTexts());
  Values expected = Traits::Geometry(*second);
  for (std::size_t i = FirstSize; i < expected.size(); ++i) expected[i] = 4;
  this->TypeSizes("4");
  this->Form->OK->click();
  EXPECT_EQ(Traits::Geometry(*second), expected);
  EXPECT_EQ(Traits::Geometry(*this->Obj), this->Initial);
  EXPECT_FALSE(this->Obj->Modified);
}

TYPED_TEST(CenterRadiusFormTest, RemovingTheObjectHidesAndReleasesTheForm) {
  this->Obj->EditProperties();
  this->View->Remove(this->Obj);
  this->Obj = nullptr;
  EXPECT_FALSE(this->Form->isVisible());
  EXPECT_EQ(this->Form->BoundId(), -1);

  this->Form->show();
  this->TypeSizes("5");
  this->Form->OK->click();  // reaches no object
  EXPECT_TRUE(this->Messages.empty());
  EXPECT_FALSE(this->Form->isVisible());
}
