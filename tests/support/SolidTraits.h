#pragma once
// The four solids given by a centre and sizes (sphere, cylinder, cone, ellipsoid), one traits
// struct each, for the typed suites that run the same cases over all four: the model's
// (tests/objects/SolidTest.cpp) and their properties forms' (tests/forms/CenterRadiusDialogTest.cpp,
// whose traits add each form's controls to these). Only model types here.
//
// Pixels are those of the main window's image at scale 20 (ObjectFixtures.h): the scene origin at
// pixel (226, 193), a unit 20 pixels, y to the right and z upwards.
//
// What each struct gives:
//   Shape, Name, Kind   the class, a name for test output and its kind code;
//   Make()              the menu's default object of that shape;
//   Geometry(s)         every field a drag or the form may change, in tab order;
//   SetGeometry(s, v)   puts such values in place;
//   DefaultTexts()      the properties form's texts for Make();
//   Outline()           pixels of Make()'s outline; with WholeOutline they are all its pixels, so
//                       a drawing of Make() alone leaves every other pixel white;
//   Handles()           every handle number;
//   PreviewFails()      handles whose preview at scale 2^40 leaves the 32-bit pixel range, and a
//                       pointer (PreviewX, PreviewY) for it;
//   FormTexts()         valid texts for the properties form: "1", "2", ... in tab order;
//   EditedValues()      a geometry with fractions and a negative value, and EditedTexts() for it;
//   ApplyTexts()        texts that ApplyDialog takes, ApplyValues() what they store and
//                       Repainted() pixels afterwards (with WholeOutline all black ones);
//   BadApplies()        texts that ApplyDialog refuses;
//   HitRay()            a ray that meets Make() twice, at Hit() with normal HitNormal();
//                       VerticalStart() a start for vertical rays.
#include "core/RayObject.h"
#include "core/SceneView.h"
#include "core/VecMath.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Sphere.h"
#include "platform/Bitmap.h"
#include "support/ObjectFixtures.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace solidfix {

using Values = std::vector<long double>;
using Texts = std::vector<std::string>;

// A pixel of the scene image and the colour it must have.
struct PixelIs {
  int X, Y;
  TColor Color;
};

// Every pixel of these columns of the scene image, top to bottom, in one colour.
inline std::vector<PixelIs> Columns(std::initializer_list<int> columns, TColor color) {
  std::vector<PixelIs> pixels;
  for (const int x : columns)
    for (int y = 0; y < SceneImageHeight; ++y) pixels.push_back({x, y, color});
  return pixels;
}

// How ApplyDialog refuses texts.
enum class Refusal {
  Field,  // a FieldError naming the field that is no number
  Range,  // a FieldRangeError naming the field beyond the largest size or coordinate
  Count,  // a VarIraError: not as many texts as the form has fields
};

struct BadApply {
  const char* Name;
  Texts Typed;
  Refusal By;
  int Field = -1;                 // for Refusal::Field and Refusal::Range
  const char* Message = nullptr;  // for Refusal::Range and Refusal::Count
};

// The unit sphere at the origin: outline box 206, 173, 246, 213.
struct SphereTraits {
  using Shape = tSphere;
  static constexpr const char* Name = "Sphere";
  static constexpr std::int32_t Kind = KindSphere;
  static Shape Make() { return Shape({0, 0, 0}, 1); }
  static Values Geometry(const Shape& s) { return {s.Center.x, s.Center.y, s.Center.z, s.Rad}; }
  static void SetGeometry(Shape& s, const Values& v) {
    s.Center = {v[0], v[1], v[2]};
    s.Rad = v[3];
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1"}; }
  static std::vector<PixelIs> Outline() { return {{206, 193, clBlack}}; }  // leftmost on the widest row
  static constexpr bool WholeOutline = false;

  static std::vector<std::int32_t> Handles() { return {Shape::RadiusHandle, Shape::CenterHandle}; }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;

  static Texts FormTexts() { return {"1", "2", "3", "4"}; }
  static Values EditedValues() { return {0.5L, -2, 100, 0.1L}; }
  static Texts EditedTexts() { return {"0.5", "-2", "100", "0.1"}; }
  static Texts ApplyTexts() { return {"5", "0", "0.5", "0.5"}; }
  static Values ApplyValues() { return {5, 0, 0.5L, 0.5L}; }
  // The old outline painted over; the new one: box 216, 173, 236, 193, widest row 183.
  static std::vector<PixelIs> Repainted() { return {{206, 193, clWhite}, {216, 183, clBlack}}; }
  static std::vector<BadApply> BadApplies() {
    return {{"not a number in YVal", {"1", "abc", "2", "3"}, Refusal::Field, 1},
            {"not a number in RadVal", {"1", "2", "3", "1,5,0"}, Refusal::Field, 3},
            // Sizes and coordinates end at 100000 (objects/Sizes.h), numbers too large for a Real
            // among them.
            {"too large for a Real",
             {"1", "2", "3", "1E300"},
             Refusal::Range,
             3,
             "'1E300' ist zu groß: höchstens 100000"},
            {"a radius past the largest",
             {"1", "2", "3", "100000,01"},
             Refusal::Range,
             3,
             "'100000,01' ist zu groß: höchstens 100000"},
            {"a centre past the largest",
             {"1", "-1e20", "3", "4"},
             Refusal::Range,
             1,
             "'-1e20' ist dem Betrag nach zu groß: höchstens 100000"}};
  }

  static tRay HitRay() { return {{0, 1, 0}, {0, -10, 0}}; }
  static tVector Hit() { return {0, -1, 0}; }
  static tVector HitNormal() { return {0, -1, 0}; }
  static tVector VerticalStart() { return {0, 0, 5}; }
};

// The cylinder with its axis through the origin, radius 1: two lines across the whole height.
struct CylinderTraits {
  using Shape = tCyl;
  static constexpr const char* Name = "Cylinder";
  static constexpr std::int32_t Kind = KindCylinder;
  static Shape Make() { return Shape({0, 0, 0}, 1); }
  static Values Geometry(const Shape& s) { return {s.Center.x, s.Center.y, s.Center.z, s.Rad}; }
  static void SetGeometry(Shape& s, const Values& v) {
    s.Center = {v[0], v[1], v[2]};
    s.Rad = v[3];
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1"}; }
  static std::vector<PixelIs> Outline() { return Columns({206, 246}, clBlack); }
  static constexpr bool WholeOutline = true;

  static std::vector<std::int32_t> Handles() { return {Shape::RadiusHandle, Shape::CenterHandle}; }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;

  static Texts FormTexts() { return {"1", "2", "3", "4"}; }
  static Values EditedValues() { return {0.5L, -2, 100, 0.1L}; }
  static Texts EditedTexts() { return {"0.5", "-2", "100", "0.1"}; }
  static Texts ApplyTexts() { return {"5", "1", "0.5", "0.5"}; }
  static Values ApplyValues() { return {5, 1, 0.5L, 0.5L}; }
  // The old lines painted over, the new ones at y = 0.5 and 1.5 drawn.
  static std::vector<PixelIs> Repainted() { return Columns({236, 256}, clBlack); }
  static std::vector<BadApply> BadApplies() { return SphereTraits::BadApplies(); }

  static tRay HitRay() { return {{0, 1, 0}, {0, -10, 0}}; }
  static tVector Hit() { return {0, -1, 0}; }
  static tVector HitNormal() { return {0, -1, 0}; }
  static tVector VerticalStart() { return {1, 0, 5}; }  // on the side itself
};

// The menu's default cone: centre at the origin, radius 1, height 1; an inverted V from the base
// 206 .. 246 on row 193 up to the apex (226, 173).
struct ConeTraits {
  using Shape = tCone;
  static constexpr const char* Name = "Cone";
  static constexpr std::int32_t Kind = KindCone;
  static Shape Make() { return Shape({0, 0, 0}, 1, 1); }
  static Values Geometry(const Shape& s) { return {s.Center.x, s.Center.y, s.Center.z, s.Rad, s.Height}; }
  static void SetGeometry(Shape& s, const Values& v) {
    s.Center = {v[0], v[1], v[2]};
    s.Rad = v[3];
    s.Height = v[4];
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1", "1"}; }
  static std::vector<PixelIs> Outline() { return {{206, 193, clBlack}, {226, 173, clBlack}}; }
  static constexpr bool WholeOutline = false;

  static std::vector<std::int32_t> Handles() {
    return {Shape::RadiusHandle, Shape::ApexHandle, Shape::CenterHandle};
  }
  static std::vector<std::int32_t> PreviewFails() { return Handles(); }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 190;

  static Texts FormTexts() { return {"1", "2", "3", "4", "5"}; }
  static Values EditedValues() { return {0.5L, -2, 100, 0.1L, -3}; }
  static Texts EditedTexts() { return {"0.5", "-2", "100", "0.1", "-3"}; }
  static Texts ApplyTexts() { return {"5", "0", "0.5", "0.5", "2"}; }
  static Values ApplyValues() { return {5, 0, 0.5L, 0.5L, 2}; }
  // The old outline painted over; the new one from (216, 183) up to the apex (226, 143).
  static std::vector<PixelIs> Repainted() {
    return {{206, 193, clWhite}, {225, 174, clWhite}, {216, 183, clBlack}, {226, 143, clBlack}};
  }
  static std::vector<BadApply> BadApplies() {
    return {{"not a number in YVal", {"1", "abc", "2", "3", "4"}, Refusal::Field, 1},
            {"not a number in HVal", {"1", "2", "3", "4", "1,5,0"}, Refusal::Field, 4},
            {"too large for a Real",
             {"1", "2", "3", "4", "1E300"},
             Refusal::Range,
             4,
             "'1E300' ist zu groß: höchstens 100000"},
            {"a height past the largest",
             {"1", "2", "3", "4", "1e15"},
             Refusal::Range,
             4,
             "'1e15' ist zu groß: höchstens 100000"},
            {"a text short",
             {"1", "2", "3", "4"},
             Refusal::Count,
             -1,
             "Der Kegel braucht fünf Werte: Mitte X, Y, Z, Radius und Höhe."}};
  }

  static tRay HitRay() { return {{-1, 0, 0}, {5, 0, 0.5L}}; }
  static tVector Hit() { return {0.5L, 0, 0.5L}; }
  static tVector HitNormal() { return objfix::Normalized({1, 0, 1}); }
  static tVector VerticalStart() { return {0, 0.5L, 5}; }
};

// The menu's ellipsoid: centre at the origin, semi-axes 1, 2, 1; outline box 186, 173, 266, 213.
struct EllipsoidTraits {
  using Shape = tEllips;
  static constexpr const char* Name = "Ellipsoid";
  static constexpr std::int32_t Kind = KindEllipsoid;
  static Shape Make() { return Shape({0, 0, 0}, 1, 2, 1); }
  static Values Geometry(const Shape& s) {
    return {s.Center.x, s.Center.y, s.Center.z, s.XRad, s.YRad, s.ZRad};
  }
  static void SetGeometry(Shape& s, const Values& v) {
    s.Center = {v[0], v[1], v[2]};
    s.XRad = v[3];
    s.YRad = v[4];
    s.ZRad = v[5];
  }
  static Texts DefaultTexts() { return {"0", "0", "0", "1", "2", "1"}; }
  static std::vector<PixelIs> Outline() { return {{186, 193, clBlack}}; }  // leftmost on the widest row
  static constexpr bool WholeOutline = false;

  static std::vector<std::int32_t> Handles() {
    return {Shape::CenterHandle, Shape::TopHandle, Shape::SideHandle};
  }
  static std::vector<std::int32_t> PreviewFails() { return {Shape::CenterHandle}; }
  static constexpr int PreviewX = 227;
  static constexpr int PreviewY = 193;

  static Texts FormTexts() { return {"1", "2", "3", "4", "5", "6"}; }
  static Values EditedValues() { return {0.5L, -2, 100, 0.1L, 2, 1}; }
  static Texts EditedTexts() { return {"0.5", "-2", "100", "0.1", "2", "1"}; }
  static Texts ApplyTexts() { return {"5", "0", "0.5", "3", "1", "0.5"}; }
  static Values ApplyValues() { return {5, 0, 0.5L, 3, 1, 0.5L}; }
  // The old outline painted over; the new one: box 206, 173, 246, 193, widest row 183.
  static std::vector<PixelIs> Repainted() { return {{186, 193, clWhite}, {206, 183, clBlack}}; }
  static std::vector<BadApply> BadApplies() {
    return {
        {"not a number in YVal", {"1", "abc", "2", "3", "4", "5"}, Refusal::Field, 1},
        {"not a number in ZRadVal, after all others", {"1", "2", "3", "4", "5", "1,5,0"}, Refusal::Field, 5},
        {"too large for a Real",
         {"1", "2", "3", "1E300", "4", "5"},
         Refusal::Range,
         3,
         "'1E300' ist zu groß: höchstens 100000"},
        {"a semi-axis past the largest",
         {"1", "2", "3", "4", "5", "2e5"},
         Refusal::Range,
         5,
         "'2e5' ist zu groß: höchstens 100000"}};
  }

  static tRay HitRay() { return {{-1, 0, 0}, {5, 0, 0}}; }
  static tVector Hit() { return {1, 0, 0}; }
  static tVector HitNormal() { return {1, 0, 0}; }
  static tVector VerticalStart() { return {0, 0, 5}; }
};

}  // namespace solidfix
