// The properties forms of the four solids given by a center and sizes (KugelOpt, ZylOpt, KegelOpt,
// EllipsOpt), run through one typed suite. Each form's traits give what differs: its place, its
// controls, its fields in tab order, its object and the pixels of that object's outline.
#include "core/SceneView.h"
#include "forms/ConeDialog.h"
#include "forms/CylinderDialog.h"
#include "forms/EllipsoidDialog.h"
#include "forms/SphereDialog.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Sphere.h"
#include "support/FormLayout.h"
#include "support/PropertiesFormFixtures.h"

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
using Texts = std::vector<std::string>;
using Values = std::vector<long double>;

// A pixel of the scene image and the color it must have.
struct PixelIs {
  int X, Y;
  TColor Color;
};

// The edit of field Index (in tab order) gets Text.
struct Typed {
  std::size_t Index;
  const char* Text;
};

// Every form's first three fields are the center; the fields after them are its sizes.
constexpr std::size_t FirstSize = 3;

// The labels and center edits the four forms place alike, the axis letters at axis. Label widths
// are those the captions need in the form font (the old layout cut "Mitte", "Radius" and "X" short).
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

template <class TForm>
struct FormTraits;

// The sphere: the unit sphere at the origin, outline box 206, 173, 246, 213.
template <>
struct FormTraits<TKugelOpt> {
  using Object = tSphere;
  static constexpr const char* Name = "KugelOpt";
  static constexpr std::int32_t Kind = KindSphere;
  static QSize Size() { return {297, 117}; }
  static QPoint Pos() { return {267, 141}; }
  static std::vector<Control> Controls() {
    return With(CenterControls(), {{"Radius", "Radius", {16, 88, 37, 13}},
                                   {"RadVal", "1", {72, 88, 121, 21}},
                                   {"OK", "OK", {208, 24, 75, 25}},
                                   {"Abbrechen", "Abbrechen", {208, 64, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TKugelOpt& f) { return {f.XVal, f.YVal, f.ZVal, f.RadVal}; }
  static Object* Make() { return new tSphere({0, 0, 0}, 1); }
  static Object* MakeSecond() { return new tSphere({0, 5, 0}, 2); }
  static Values Of(const Object& o) {
    return {(long double)o.Center.x, (long double)o.Center.y, (long double)o.Center.z, (long double)o.Rad};
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1"}; }
  static Texts SecondTexts() { return {"0", "5", "0", "2"}; }
  static Texts Applied() { return {"0", "0", "0", "0,5"}; }
  static Values AppliedValues() { return {0, 0, 0, 0.5L}; }
  static std::vector<PixelIs> OldOutline() { return {{206, 193, clBlack}}; }
  // The new outline: box 216, 183, 236, 203.
  static std::vector<PixelIs> NewOutline() { return {{206, 193, clWhite}, {216, 193, clBlack}}; }
  static std::vector<Typed> BadTyping() { return {{1, "abc"}, {3, "2"}}; }
  static constexpr std::size_t BadField = 1;
  static constexpr const char* BadFieldName = "Mitte Y";
  static std::vector<const char*> ZeroSizeMessages() { return {"Der Radius darf nicht 0 sein."}; }
};

// The cylinder: axis through the origin, radius 1; its lines run from the top row to the bottom.
template <>
struct FormTraits<TZylOpt> {
  using Object = tCyl;
  static constexpr const char* Name = "ZylOpt";
  static constexpr std::int32_t Kind = KindCylinder;
  static QSize Size() { return {292, 122}; }
  static QPoint Pos() { return {684, 207}; }
  static std::vector<Control> Controls() {
    return With(CenterControls(), {{"Radius", "Radius", {16, 88, 37, 13}},
                                   {"RadVal", "1", {72, 88, 121, 21}},
                                   {"OK", "OK", {208, 24, 75, 25}},
                                   {"Abbrechen", "Abbrechen", {208, 64, 75, 25}}});
  }
  static std::vector<QLineEdit*> Fields(const TZylOpt& f) { return {f.XVal, f.YVal, f.ZVal, f.RadVal}; }
  static Object* Make() { return new tCyl({0, 0, 0}, 1); }
  static Object* MakeSecond() { return new tCyl({0, 5, 0}, 2); }
  static Values Of(const Object& o) {
    return {(long double)o.Center.x, (long double)o.Center.y, (long double)o.Center.z, (long double)o.Rad};
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1"}; }
  static Texts SecondTexts() { return {"0", "5", "0", "2"}; }
  static Texts Applied() { return {"0", "1", "0", "0,5"}; }
  static Values AppliedValues() { return {0, 1, 0, 0.5L}; }
  static std::vector<PixelIs> OldOutline() { return Lines({206, 246}, clBlack); }
  // The new lines at y = 0.5 and 1.5.
  static std::vector<PixelIs> NewOutline() {
    std::vector<PixelIs> pixels = Lines({206, 246}, clWhite);
    for (const PixelIs& p : Lines({236, 256}, clBlack)) pixels.push_back(p);
    return pixels;
  }
  static std::vector<Typed> BadTyping() { return {{0, "3"}, {2, "x1"}, {3, "2"}}; }
  static constexpr std::size_t BadField = 2;
  static constexpr const char* BadFieldName = "Mitte Z";
  static std::vector<const char*> ZeroSizeMessages() { return {"Der Radius darf nicht 0 sein."}; }

private:
  // The columns' top and bottom pixels.
  static std::vector<PixelIs> Lines(std::initializer_list<int> columns, TColor color) {
    std::vector<PixelIs> pixels;
    for (int x : columns) {
      pixels.push_back({x, 0, color});
      pixels.push_back({x, 385, color});
    }
    return pixels;
  }
};

// The menu's default cone: center at the origin, radius 1, height 1.
template <>
struct FormTraits<TKegelOpt> {
  using Object = tCone;
  static constexpr const char* Name = "KegelOpt";
  static constexpr std::int32_t Kind = KindCone;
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
  static Object* Make() { return new tCone({0, 0, 0}, 1, 1); }
  static Object* MakeSecond() { return new tCone({0, 5, 0}, 2, 3); }
  static Values Of(const Object& o) {
    return {(long double)o.Center.x, (long double)o.Center.y, (long double)o.Center.z, (long double)o.Rad,
            (long double)o.Height};
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1", "1"}; }
  static Texts SecondTexts() { return {"0", "5", "0", "2", "3"}; }
  static Texts Applied() { return {"0", "0", "0", "0,5", "2"}; }
  static Values AppliedValues() { return {0, 0, 0, 0.5L, 2}; }
  static std::vector<PixelIs> OldOutline() { return {{206, 193, clBlack}}; }
  // The new outline: (216, 193) up to the apex (226, 153).
  static std::vector<PixelIs> NewOutline() {
    return {{206, 193, clWhite}, {216, 193, clBlack}, {226, 153, clBlack}};
  }
  static std::vector<Typed> BadTyping() { return {{0, "3"}, {4, "hoch"}}; }
  static constexpr std::size_t BadField = 4;
  static constexpr const char* BadFieldName = "Höhe";
  static std::vector<const char*> ZeroSizeMessages() {
    return {"Der Radius darf nicht 0 sein.", "Die Höhe darf nicht 0 sein."};
  }
};

// The menu's ellipsoid: center at the origin, semi-axes 1, 2, 1.
template <>
struct FormTraits<TEllipsOpt> {
  using Object = tEllips;
  static constexpr const char* Name = "EllipsOpt";
  static constexpr std::int32_t Kind = KindEllipsoid;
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
  static Object* Make() { return new tEllips({0, 0, 0}, 1, 2, 1); }
  static Object* MakeSecond() { return new tEllips({0, 5, 0}, 1, 1, 1); }
  static Values Of(const Object& o) {
    return {(long double)o.Center.x, (long double)o.Center.y, (long double)o.Center.z,
            (long double)o.XRad,     (long double)o.YRad,     (long double)o.ZRad};
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1", "2", "1"}; }
  static Texts SecondTexts() { return {"0", "5", "0", "1", "1", "1"}; }
  static Texts Applied() { return {"0", "0", "0", "3", "1", "0,5"}; }
  static Values AppliedValues() { return {0, 0, 0, 3, 1, 0.5L}; }
  static std::vector<PixelIs> OldOutline() { return {{186, 193, clBlack}}; }
  // The new outline: box 206, 183, 246, 203.
  static std::vector<PixelIs> NewOutline() { return {{186, 193, clWhite}, {206, 193, clBlack}}; }
  // XRadVal, before the bad text, is converted but not stored either.
  static std::vector<Typed> BadTyping() { return {{3, "5"}, {4, "zwei"}}; }
  static constexpr std::size_t BadField = 4;
  static constexpr const char* BadFieldName = "Radien Y";
  static std::vector<const char*> ZeroSizeMessages() {
    return {"Die Radien dürfen nicht 0 sein.", "Die Radien dürfen nicht 0 sein.",
            "Die Radien dürfen nicht 0 sein."};
  }
};

// The form beside a scene view on the main window's 453 x 386 image at scale 20, holding the
// form's default object (selected, drawn).
template <class TForm>
class CenterRadiusFormTest : public SceneFormTest<TForm> {
protected:
  using Traits = FormTraits<TForm>;

  void SetUp() override {
    Obj = this->Start(Traits::Make());
    Initial = Traits::Of(*Obj);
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

  typename Traits::Object* Obj = nullptr;
  Values Initial;  // the object's numbers as SetUp made it
};

using CenterRadiusForms = ::testing::Types<TKugelOpt, TZylOpt, TKegelOpt, TEllipsOpt>;

class FormName {
public:
  template <class TForm>
  static std::string GetName(int) {
    return FormTraits<TForm>::Name;
  }
};
}  // namespace

TYPED_TEST_SUITE(CenterRadiusFormTest, CenterRadiusForms, FormName);

TYPED_TEST(CenterRadiusFormTest, LayoutAndTabOrder) {
  using Traits = FormTraits<TypeParam>;
  const TypeParam& form = *this->Form;
  EXPECT_EQ(form.objectName(), Traits::Name);
  EXPECT_EQ(form.windowTitle(), Traits::Name);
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
  this->ExpectPixels(Traits::OldOutline());
  this->Obj->EditProperties();
  this->Type(Traits::Applied());
  QTest::mouseClick(this->Form->OK, Qt::LeftButton);
  EXPECT_TRUE(this->Messages.empty());
  EXPECT_EQ(Traits::Of(*this->Obj), Traits::AppliedValues());
  EXPECT_TRUE(this->Obj->Modified);
  EXPECT_FALSE(this->Form->isVisible());
  this->ExpectPixels(Traits::NewOutline());  // the old outline painted over, the new one drawn

  this->Obj->EditProperties();
  EXPECT_EQ(this->FieldTexts(), Traits::Applied());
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
  EXPECT_EQ(Traits::Of(*this->Obj), this->Initial);  // fields before the bad one are not stored either
  EXPECT_FALSE(this->Obj->Modified);
  EXPECT_TRUE(SamePixels(this->Image, before));  // the old outline is not painted over
  this->ExpectPixels(Traits::OldOutline());
  EXPECT_TRUE(this->Form->isVisible());
}

// A size of 0 as stored (typed as 0, as -0 or too small for a Real) leaves the solid without a
// surface: OK refuses it and changes nothing. A negative size keeps its meaning and is taken.
TYPED_TEST(CenterRadiusFormTest, ZeroSizeIsRefused) {
  using Traits = FormTraits<TypeParam>;
  const std::vector<const char*> messages = Traits::ZeroSizeMessages();
  ASSERT_EQ(FirstSize + messages.size(), this->Fields().size());
  for (std::size_t i = 0; i < messages.size(); ++i) {
    for (const char* zero : {"0", "-0", "1E-50"}) {
      SCOPED_TRACE(std::to_string(FirstSize + i) + " " + zero);
      this->Messages.clear();
      this->Obj->EditProperties();
      this->Fields()[FirstSize + i]->setText(zero);
      const Bitmap before = this->Image;
      this->Form->OK->click();
      EXPECT_EQ(this->Messages, Texts{messages[i]});
      EXPECT_EQ(Traits::Of(*this->Obj), this->Initial);
      EXPECT_FALSE(this->Obj->Modified);
      EXPECT_TRUE(SamePixels(this->Image, before));
      EXPECT_TRUE(this->Form->isVisible());
    }
  }

  this->Messages.clear();
  this->Obj->EditProperties();
  this->TypeSizes("-0,5");
  this->Form->OK->click();
  EXPECT_TRUE(this->Messages.empty());
  Values expected = this->Initial;
  for (std::size_t i = FirstSize; i < expected.size(); ++i) expected[i] = -0.5L;
  EXPECT_EQ(Traits::Of(*this->Obj), expected);
  EXPECT_FALSE(this->Form->isVisible());
}

TYPED_TEST(CenterRadiusFormTest, AbbrechenHidesAndKeepsTheBinding) {
  this->Obj->EditProperties();
  this->TypeSizes("3");
  const Bitmap before = this->Image;
  QTest::mouseClick(this->Form->Abbrechen, Qt::LeftButton);
  EXPECT_FALSE(this->Form->isVisible());
  EXPECT_EQ(FormTraits<TypeParam>::Of(*this->Obj), this->Initial);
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
  Values expected = Traits::Of(*second);
  for (std::size_t i = FirstSize; i < expected.size(); ++i) expected[i] = 4;
  this->TypeSizes("4");
  this->Form->OK->click();
  EXPECT_EQ(Traits::Of(*second), expected);
  EXPECT_EQ(Traits::Of(*this->Obj), this->Initial);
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
