#pragma once
// What the scene objects' model tests share: a properties form that only records what it is asked,
// the main window's 453 x 386 image at scale 20 as view settings, and ways to look at its pixels.
//
// Everything is inline so that each test file can include it without a library of its own.
#include "core/PropertiesForm.h"
#include "core/RayObject.h"
#include "core/SceneView.h"
#include "core/VecMath.h"
#include "platform/Bitmap.h"
#include "support/SamePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace objfix {

inline void ExpectVec(const tVector& v, long double x, long double y, long double z) {
  EXPECT_EQ((long double)v.x, x);
  EXPECT_EQ((long double)v.y, y);
  EXPECT_EQ((long double)v.z, z);
}
inline void ExpectVec(const tVector& actual, const tVector& expected) {
  ExpectVec(actual, (long double)expected.x, (long double)expected.y, (long double)expected.z);
}

// v scaled to length 1.
inline tVector Normalized(tVector v) {
  VecNormalize(v);
  return v;
}

inline bool AllWhite(const Bitmap& image) { return SamePixels(image, Bitmap(image.Width(), image.Height())); }

// The black pixels of a bitmap, as "x,y" in row order.
inline std::vector<std::string> BlackPixels(const Bitmap& image) {
  std::vector<std::string> black;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) == clBlack) black.push_back(std::to_string(x) + "," + std::to_string(y));
  return black;
}

// A properties form without a display: records what the object asks of it.
class FakeForm : public tPropertiesForm {
public:
  void Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice,
            ApplyFn apply) override {
    Bound = objectId;
    Texts = texts;
    Choice = choice;
    Apply = std::move(apply);
    Visible = true;
  }
  void Dismiss() override { Visible = false; }
  bool IsOpen() const override { return Visible; }
  std::int32_t BoundId() const override { return Bound; }
  void Unbind() override {
    Bound = -1;
    Apply = nullptr;
  }

  std::int32_t Bound = -1;
  std::vector<std::string> Texts;
  int Choice = -2;  // neither a choice nor -1 (none) until Open
  ApplyFn Apply;
  bool Visible = false;
};

// The main window's 453 x 386 image, white, as the view settings at scale 20 with the scene
// origin at the image centre.
class ViewOptTest : public ::testing::Test {
protected:
  ViewOptTest() : Image(SceneImageWidth, SceneImageHeight) {
    Opt.Scale = StartScale;
    Opt.CenterY = 0;
    Opt.CenterZ = 0;
    Opt.Canvas = &Image.GetCanvas();
    Opt.Width = SceneImageWidth;
    Opt.Height = SceneImageHeight;
  }

  // White again, at the same size.
  void Clear() { Image.SetSize(SceneImageWidth, SceneImageHeight); }

  Bitmap Image;
  tViewOpt Opt;
};

// Base with a FakeForm installed as the properties form of Kind for the whole test; whatever was
// installed before comes back afterwards.
template <class Base, std::int32_t Kind>
class WithFakeForm : public Base {
protected:
  WithFakeForm() : Saved(PropertiesFormOf(Kind)) { PropertiesFormOf(Kind) = &Form; }
  ~WithFakeForm() override { PropertiesFormOf(Kind) = Saved; }

  FakeForm Form;
  tPropertiesForm* Saved;
};

}  // namespace objfix
