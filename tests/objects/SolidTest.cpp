// What the four solids (sphere, cylinder, cone, ellipsoid) do alike when dragged or edited, as one
// typed suite over a table of traits. The checks that depend on a shape's outline stay in its own
// file.
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Sphere.h"

#include "core/PropertiesForm.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {
using namespace objfix;

// One traits struct per shape:
//   Shape, Kind       the class and its kind code;
//   Make()            the menu's default object of that shape;
//   Geometry(s)       every field a drag or the form may change, in declaration order;
//   Handles           every handle number;
//   PreviewFails      handles whose preview at scale 2^40 leaves the 32-bit pixel range, and a
//                     pointer (PreviewX, PreviewY) for it;
//   FormTexts         valid texts for the properties form.
struct SphereTraits {
  using Shape = tSphere;
  static constexpr std::int32_t Kind = KindSphere;
  static Shape Make() { return Shape({0, 0, 0}, 1); }
  static std::vector<long double> Geometry(const Shape& s) {
    return {s.Center.x, s.Center.y, s.Center.z, s.Rad};
  }
  static std::vector<std::int32_t> Handles() { return {Shape::RadiusHandle, Shape::CenterHandle}; }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;
  static std::vector<std::string> FormTexts() { return {"1", "2", "3", "4"}; }
};

struct CylinderTraits {
  using Shape = tCyl;
  static constexpr std::int32_t Kind = KindCylinder;
  static Shape Make() { return Shape({0, 0, 0}, 1); }
  static std::vector<long double> Geometry(const Shape& s) {
    return {s.Center.x, s.Center.y, s.Center.z, s.Rad};
  }
  static std::vector<std::int32_t> Handles() { return {Shape::RadiusHandle, Shape::CenterHandle}; }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;
  static std::vector<std::string> FormTexts() { return {"1", "2", "3", "4"}; }
};

struct ConeTraits {
  using Shape = tCone;
  static constexpr std::int32_t Kind = KindCone;
  static Shape Make() { return Shape({0, 0, 0}, 1, 1); }
  static std::vector<long double> Geometry(const Shape& s) {
    return {s.Center.x, s.Center.y, s.Center.z, s.Rad, s.Height};
  }
  static std::vector<std::int32_t> Handles() {
    return {Shape::RadiusHandle, Shape::ApexHandle, Shape::CenterHandle};
  }
  static std::vector<std::int32_t> PreviewFails() { return Handles(); }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 190;
  static std::vector<std::string> FormTexts() { return {"1", "2", "3", "4", "5"}; }
};

struct EllipsoidTraits {
  using Shape = tEllips;
  static constexpr std::int32_t Kind = KindEllipsoid;
  static Shape Make() { return Shape({0, 0, 0}, 1, 2, 1); }
  static std::vector<long double> Geometry(const Shape& s) {
    return {s.Center.x, s.Center.y, s.Center.z, s.XRad, s.YRad, s.ZRad};
  }
  static std::vector<std::int32_t> Handles() {
    return {Shape::CenterHandle, Shape::TopHandle, Shape::SideHandle};
  }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;
  static std::vector<std::string> FormTexts() { return {"1", "2", "3", "4", "5", "6"}; }
};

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
  static std::vector<long double> Made() { return Traits::Geometry(Traits::Make()); }

  typename Traits::Shape Solid;
};

using Solids = ::testing::Types<SphereTraits, CylinderTraits, ConeTraits, EllipsoidTraits>;
TYPED_TEST_SUITE(SolidTest, Solids);
}  // namespace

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

TYPED_TEST(SolidTest, FailingRepaintLeavesThePenBlack) {
  this->Opt.Scale = std::ldexp(1.0L, 40);
  this->Form.Visible = true;
  EXPECT_THROW(this->Solid.ApplyDialog(TypeParam::FormTexts(), -1), InvalidOperationError);
  EXPECT_EQ(this->Image.GetCanvas().Pen.Color, clBlack);
  EXPECT_EQ(TypeParam::Geometry(this->Solid), this->Made());
  EXPECT_FALSE(this->Solid.Modified);
  EXPECT_TRUE(this->Form.Visible);
}
