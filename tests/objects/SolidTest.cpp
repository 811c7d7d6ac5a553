// What the four solids (sphere, cylinder, cone, ellipsoid) do alike when met by a vertical ray,
// drawn, dragged or edited, as one typed suite over the traits in support/SolidTraits.h. The
// checks that depend on a shape's outline or surface stay in its own file.
#include "core/PropertiesForm.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"
#include "support/SolidTraits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
using namespace objfix;
using namespace solidfix;

// The default solid in the main window's image, drawn with a clear brush as the scene view
// leaves it, with a fake properties form for its kind.
template <class Traits>
class SolidTest : public WithFakeForm<ViewOptTest, Traits::Kind> {
protected:
  SolidTest() : Solid(Traits::Make()) {
    this->Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    Solid.ViewOpt = &this->Opt;
  }

  // The geometry the solid was made with.
  static Values Made() { return Traits::Geometry(Traits::Make()); }

  // The listed pixels have their colours; with Traits::WholeOutline every other pixel is white.
  void ExpectImage(const std::vector<PixelIs>& pixels) const {
    std::set<std::pair<int, int>> listed;
    for (const PixelIs& p : pixels) {
      EXPECT_EQ(this->Image.Pixel(p.X, p.Y), p.Color) << p.X << "," << p.Y;
      listed.insert({p.X, p.Y});
    }
    if (!Traits::WholeOutline) return;
    for (int y = 0; y < SceneImageHeight; ++y)
      for (int x = 0; x < SceneImageWidth; ++x)
        if (!listed.count({x, y})) {
          ASSERT_EQ(this->Image.Pixel(x, y), clWhite) << x << "," << y;
        }
  }

  typename Traits::Shape Solid;
};

using Solids = ::testing::Types<SphereTraits, CylinderTraits, ConeTraits, EllipsoidTraits>;

class SolidName {
public:
  template <class Traits>
  static std::string GetName(int) {
    return Traits::Name;
  }
};
TYPED_TEST_SUITE(SolidTest, Solids, SolidName);
}  // namespace

// A ray parallel to the z axis is a miss that leaves the hit of the ray before, even a ray without
// a direction at all.
TYPED_TEST(SolidTest, VerticalRayKeepsThePreviousHit) {
  ASSERT_EQ(this->Solid.Intersect(TypeParam::HitRay()), 2);
  ExpectVec(this->Solid.HitPoint, TypeParam::Hit());
  ExpectVec(this->Solid.HitNormal, TypeParam::HitNormal());
  for (const tVector dir : {tVector{0, 0, -1}, tVector{0, 0, 1}, tVector{0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(double(dir.z)));
    EXPECT_EQ(this->Solid.Intersect({dir, TypeParam::VerticalStart()}), 0);
    ExpectVec(this->Solid.HitPoint, TypeParam::Hit());
    ExpectVec(this->Solid.HitNormal, TypeParam::HitNormal());
  }
}

TYPED_TEST(SolidTest, DrawUsesTheCurrentPen) {
  this->Image.GetCanvas().Pen.Color = 0x0000FF;
  this->Solid.Draw();
  for (const PixelIs& p : TypeParam::Outline())
    EXPECT_EQ(this->Image.Pixel(p.X, p.Y), 0x0000FFu) << p.X << "," << p.Y;
}

TYPED_TEST(SolidTest, FailingPreviewStillRestores) {
  this->Opt.Scale = std::ldexp(1.0L, 40);  // the proposed outline leaves the 32-bit pixel range
  for (const std::int32_t state : TypeParam::PreviewFails()) {
    SCOPED_TRACE(state);
    this->Solid.DragState = state;
    EXPECT_THROW(this->Solid.Drag(TypeParam::PreviewX, TypeParam::PreviewY, DragMove), InvalidOperationError);
    EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
    EXPECT_EQ(this->Solid.DragState, state);
  }
}

TYPED_TEST(SolidTest, OtherPhasesDoNothing) {
  for (const std::int32_t state : TypeParam::Handles())
    for (const int x : {226, 300}) {
      SCOPED_TRACE(std::to_string(state) + " at " + std::to_string(x));
      this->Solid.DragState = state;
      EXPECT_TRUE(this->Solid.Drag(x, 100, 7));
      EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
      EXPECT_EQ(this->Solid.DragState, state);
      EXPECT_FALSE(this->Solid.Modified);
      EXPECT_TRUE(AllWhite(this->Image));
    }
}

// The form gets the values in tab order, no choice, and OK bound to this solid.
TYPED_TEST(SolidTest, EditPropertiesFillsAndBinds) {
  this->Solid.Id = 4;
  const std::pair<Values, Texts> cases[] = {{this->Made(), TypeParam::DefaultTexts()},
                                            {TypeParam::EditedValues(), TypeParam::EditedTexts()}};
  for (const auto& [values, texts] : cases) {
    SCOPED_TRACE(texts[3]);
    TypeParam::SetGeometry(this->Solid, values);
    this->Solid.EditProperties();
    EXPECT_EQ(this->Form.Bound, 4);
    EXPECT_EQ(this->Form.Texts, texts);
    EXPECT_EQ(this->Form.Choice, -1);
    EXPECT_TRUE(this->Form.Visible);
    EXPECT_FALSE(this->Solid.Modified);
  }

  ASSERT_TRUE(this->Form.Apply);
  const Texts typed = TypeParam::FormTexts();
  this->Form.Apply(typed, -1);
  Values expected;
  for (std::size_t i = 0; i < typed.size(); ++i) expected.push_back((long double)(i + 1));
  EXPECT_EQ(TypeParam::Geometry(this->Solid), expected);
}

TYPED_TEST(SolidTest, ApplyRepaintsHidesAndMarksModified) {
  this->Solid.Draw();
  this->Form.Visible = true;
  this->Solid.ApplyDialog(TypeParam::ApplyTexts(), -1);
  EXPECT_EQ(TypeParam::Geometry(this->Solid), TypeParam::ApplyValues());
  EXPECT_FALSE(this->Form.Visible);
  EXPECT_TRUE(this->Solid.Modified);
  this->ExpectImage(TypeParam::Repainted());
  EXPECT_EQ(this->Image.GetCanvas().Pen.Color, clBlack);
}

// A refused text changes nothing: not the solid, not the form, not a pixel.
TYPED_TEST(SolidTest, ApplyIsAllOrNothing) {
  for (const BadApply& c : TypeParam::BadApplies()) {
    SCOPED_TRACE(c.Name);
    this->Clear();
    this->Image.GetCanvas().Brush.SetStyle(BrushStyle::Clear);
    this->Solid.Draw();
    const Bitmap before = this->Image;
    this->Form.Visible = true;
    try {
      this->Solid.ApplyDialog(c.Typed, -1);
      ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
      EXPECT_EQ(c.By, Refusal::Field);
      EXPECT_EQ(e.Field, c.Field);
      EXPECT_EQ(std::string(e.what()),
                "'" + c.Typed[std::size_t(c.Field)] + "' ist kein gültiger Gleitkommawert");
    } catch (const FieldRangeError& e) {
      EXPECT_EQ(c.By, Refusal::Range);
      EXPECT_EQ(e.Field, c.Field);
      EXPECT_EQ(std::string(e.what()), c.Message);
    } catch (const VarIraError& e) {
      EXPECT_EQ(c.By, Refusal::Count);
      EXPECT_EQ(std::string(e.what()), c.Message ? c.Message : "");
    }
    EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
    EXPECT_FALSE(this->Solid.Modified);
    EXPECT_TRUE(this->Form.Visible);
    EXPECT_TRUE(SamePixels(this->Image, before));  // the outline is not painted over
    this->ExpectImage(TypeParam::Outline());
  }
}

// A preview of the form's values (on a copy of the scene, while the user types) takes them as OK
// does, and refuses the same texts, but neither paints nor hides the form.
TYPED_TEST(SolidTest, PreviewTakesTheValuesAndLeavesFormAndPixels) {
  this->Solid.Draw();
  const Bitmap before = this->Image;
  this->Form.Visible = true;
  for (const BadApply& c : TypeParam::BadApplies()) {
    SCOPED_TRACE(c.Name);
    EXPECT_ANY_THROW(this->Solid.PreviewProperties(c.Typed, -1));
    EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
    EXPECT_FALSE(this->Solid.Modified);
  }
  this->Solid.PreviewProperties(TypeParam::ApplyTexts(), -1);
  EXPECT_EQ(TypeParam::Geometry(this->Solid), TypeParam::ApplyValues());
  EXPECT_TRUE(this->Solid.Modified);
  EXPECT_TRUE(this->Form.Visible);
  EXPECT_TRUE(SamePixels(this->Image, before));
}

TYPED_TEST(SolidTest, FailingRepaintLeavesThePenBlack) {
  this->Opt.Scale = std::ldexp(1.0L, 40);
  this->Form.Visible = true;
  EXPECT_THROW(this->Solid.ApplyDialog(TypeParam::FormTexts(), -1), InvalidOperationError);
  EXPECT_EQ(this->Image.GetCanvas().Pen.Color, clBlack);
  EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
  EXPECT_FALSE(this->Solid.Modified);
  EXPECT_TRUE(this->Form.Visible);
}
