#pragma once
// What the painter tests share: an anamorphosis over a small picture whose lattice the test fills
// by hand, a progress window that records what it is told, and ways to look at a bitmap.
//
// Place(i, j, x, y) puts lattice point (i, j) where the painter's OutPixel comes out as (x, y):
// with all x and y at 0 or more the extent starts at u = 0 and ends at v = 0, so u = x / Scale
// and v = −y / Scale map straight onto pixels. The default scale 16 keeps those values exact.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "painting/Painter.h"
#include "platform/Bitmap.h"
#include "support/SamePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace paintfix {

constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// Records the calls, as "Show", "Max 3", "Pos 0", "Hide".
class FakeProgress : public tProgress {
public:
  void Start() override { Calls.push_back("Show"); }
  void SetMax(int max) override { Calls.push_back("Max " + std::to_string(max)); }
  void SetPosition(int position) override { Calls.push_back("Pos " + std::to_string(position)); }
  void Finish() override { Calls.push_back("Hide"); }

  std::vector<std::string> Calls;
};

// The non-white pixels of a bitmap.
inline int CountSet(const Bitmap& image) {
  int n = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.Pixel(x, y) != clWhite) ++n;
  return n;
}

class PaintingTest : public ::testing::Test {
protected:
  // A w × h picture in which every pixel has its own colour, none of them white.
  void MakePicture(int w, int h) {
    Bitmap picture(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) picture.SetPixel(x, y, Rgb(10 + x, 20 + y, 30));
    Ana = std::make_unique<tAnamorph>(&Camera, nullptr, &Paper, picture, ModeReflection, 1.0L);
  }

  // Lattice point (i, j) on the paper at (u, v).
  void Hit(int i, int j, long double u, long double v) {
    Ana->PaperHit[i][j] = true;
    Ana->PaperU[i][j] = u;
    Ana->PaperV[i][j] = v;
  }
  // Lattice point (i, j) on the paper where it comes out as output pixel (x, y) at Scale.
  void Place(int i, int j, int x, int y) { Hit(i, j, x / (long double)Scale, -y / (long double)Scale); }
  // The colour of the picture pixel that lattice point (i, j) stands for.
  void SetSourceColor(int i, int j, TColor color) {
    Ana->Picture.SetPixel(i, Ana->Picture.Height() - 1 - j, color);
  }
  TColor SourceColorOf(int i, int j) const { return Ana->Picture.Pixel(i, Ana->Picture.Height() - 1 - j); }

  tcamera Camera{NullVec, YAxis, XAxis, NullVec};
  tPlane Paper{NullVec, ZAxis};
  std::unique_ptr<tAnamorph> Ana;
  Real Scale = 16;
};

// A PaintingTest with FakeProgress installed as the progress window for the test.
class PaintingWithProgressTest : public PaintingTest {
protected:
  PaintingWithProgressTest() : Saved(Progress()) { Progress() = &Window; }
  ~PaintingWithProgressTest() override { Progress() = Saved; }

  FakeProgress Window;
  tProgress* Saved;
};

}  // namespace paintfix
