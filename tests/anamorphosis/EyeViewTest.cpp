#include "anamorphosis/EyeView.h"

#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/CellGaps.h"
#include "painting/PainterChoice.h"
#include "support/PainterFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return r | (g << 8) | (b << 16); }

// A picture whose neighbouring pixels differ by more than the score's tolerance on some channel.
Bitmap BlockPicture(int w, int h) {
  Bitmap picture(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      picture.SetPixel(x, y, Rgb((x * 37) % 256, (y * 23) % 256, ((x + y) * 11) % 256));
  return picture;
}

// The smallest distance between neighbouring lattice points that reached the paper: the side of
// the smallest cell, in scene units.
long double SmallestCellSide(const tAnamorph& ana) {
  long double least = INFINITY;
  const int w = ana.Picture.Width(), h = ana.Picture.Height();
  for (int i = 0; i <= w; ++i) {
    for (int j = 0; j <= h; ++j) {
      if (!ana.PaperHit[i][j]) continue;
      const auto side = [&](int i2, int j2) {
        if (i2 > w || j2 > h || !ana.PaperHit[i2][j2]) return;
        least = std::min(least, std::hypot((long double)ana.PaperU[i2][j2] - ana.PaperU[i][j],
                                           (long double)ana.PaperV[i2][j2] - ana.PaperV[i][j]));
      };
      side(i + 1, j);
      side(i, j + 1);
    }
  }
  return least;
}

// A flat mirror: the plane y = 0 facing the eye, which looks at it from y = −3, 6 above the paper
// z = 0 (where u = x and v = y). Seen in a flat mirror the paper lies where the eye mirrored in
// the plane, (0, 3, 6), sees it along the mirrored ray.
struct FlatMirror {
  explicit FlatMirror(const tVector& dir, int w = 16, int h = 12)
      : Camera({0, -3, 6}, dir, {1, 0, 0}, {0, 0, 0}),
        Ana(&Camera, &Mirror, &Paper, BlockPicture(w, h), ModeReflection, 1.0L) {}
  tcamera Camera;
  tPlane Mirror{{0, 0, 0}, {0, -1, 0}};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana;

  // The paper point that the centre of picture pixel (x, y) shows, by the mirrored eye; false
  // when the mirrored ray does not come down to the paper.
  bool PaperPoint(int x, int y, long double& u, long double& v) const {
    const int w = Ana.Picture.Width(), h = Ana.Picture.Height();
    const long double s = (x + 0.5L - w / 2.0L) * Ana.PixelSize;
    const long double t = (h / 2.0L - y - 0.5L) * Ana.PixelSize;
    const tcamera& c = Camera;
    long double d[3] = {s * c.Up.x + t * c.Side.x + c.Dir.x, s * c.Up.y + t * c.Side.y + c.Dir.y,
                        s * c.Up.z + t * c.Side.z + c.Dir.z};
    d[1] = -d[1];  // the mirrored direction
    if (!(d[2] < 0)) return false;
    const long double k = -6.0L / d[2];
    u = k * d[0];
    v = 3 + k * d[1];
    return true;
  }
};

// A frame of Width × Height pixels at scale pixels per cm, the paper's origin at (−left, top).
tPixelFrame Frame(long double scale, int left, int top, int width, int height) {
  tPixelFrame frame;
  frame.Scale = scale;
  frame.Left = left;
  frame.Top = top;
  frame.Width = width;
  frame.Height = height;
  return frame;
}

TEST(EyeViewTest, FrameSamplesHalfOpenPixels) {
  const tPixelFrame frame = Frame(2, -1, 2, 4, 3);  // (u, v) = (0, 0) at bitmap point (1, 2)
  struct Case {
    long double u, v;
    bool inside;
    int x, y;
  } cases[] = {
      {0, 0, true, 1, 2},           // a pixel's top-left corner belongs to it
      {-0.5L, 1, true, 0, 0},       // the bitmap's top-left corner
      {1.49L, -0.49L, true, 3, 2},  // just inside the bottom-right corner
      {1.5L, 0, false, 0, 0},       // the right edge is outside
      {0, -0.5L, false, 0, 0},      // so is the bottom edge
      {-0.51L, 0, false, 0, 0},    {0, 1.01L, false, 0, 0}, {NAN, 0, false, 0, 0},
  };
  for (const Case& c : cases) {
    int x = -1, y = -1;
    EXPECT_EQ(frame.PixelAt(c.u, c.v, x, y), c.inside) << c.u << ", " << c.v;
    if (c.inside) {
      EXPECT_EQ(x, c.x) << c.u << ", " << c.v;
      EXPECT_EQ(y, c.y) << c.u << ", " << c.v;
    }
  }
}

TEST(EyeViewTest, ScoreCountsPixelsWithinEightOnEveryChannel) {
  struct Case {
    TColor changed;  // pixel (1, 0) of a 2 × 2 grey picture
    double match, meanAbsDiff;
  } cases[] = {
      {Rgb(100, 100, 100), 1.0, 0.0},
      {Rgb(108, 92, 108), 1.0, 24.0 / 12},
      {Rgb(100, 100, 109), 0.75, 9.0 / 12},
      {Rgb(0, 255, 100), 0.75, 255.0 / 12},
  };
  Bitmap picture(2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) picture.SetPixel(x, y, Rgb(100, 100, 100));
  for (const Case& c : cases) {
    Bitmap view(picture);
    view.SetPixel(1, 0, c.changed);
    const tPreviewScore score = ScorePreview(picture, view);
    EXPECT_DOUBLE_EQ(score.Match, c.match) << std::hex << c.changed;
    EXPECT_DOUBLE_EQ(score.MeanAbsDiff, c.meanAbsDiff) << std::hex << c.changed;
  }
}

// Every picture pixel takes the drawing's pixel at the paper point the mirrored eye finds, or the
// checkerboard where that point lies off the drawing or the ray never comes down to the paper:
// here the picture's top rows look above the horizon, and the drawing covers only part of the
// rest, so it has a hole in the view on every side.
TEST(EyeViewTest, FlatMirrorShowsTheDrawingAndTheCheckerboardExactlyWhereTheRaysLand) {
  FlatMirror scene({0, 2, -0.3L});
  Bitmap pixels(60, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 60; ++x) pixels.SetPixel(x, y, Rgb(x * 4, y * 5, 200));
  const tPixelFrame frame = Frame(2, -30, -40, 60, 50);  // u from −15 to 15, v −45 to −20

  const Bitmap view = ViewInMirror(scene.Ana, pixels, frame);
  ASSERT_EQ(view.Width(), 16);
  ASSERT_EQ(view.Height(), 12);
  int onDrawing = 0, missed = 0, offDrawing = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      long double u = 0, v = 0;
      TColor expected = CheckerColor(x, y);
      if (!scene.PaperPoint(x, y, u, v)) {
        ++missed;
      } else {
        const long double fx = 30 + u * 2, fy = -40 - v * 2;
        // A point on a pixel edge is a tie the rounding of the light path may tip either way.
        ASSERT_GT(std::fabs(fx - std::round(fx)), 1e-6L);
        ASSERT_GT(std::fabs(fy - std::round(fy)), 1e-6L);
        if (fx >= 0 && fx < 60 && fy >= 0 && fy < 50) {
          expected = pixels.Pixel(int(std::floor(fx)), int(std::floor(fy)));
          ++onDrawing;
        } else {
          ++offDrawing;
        }
      }
      EXPECT_EQ(view.Pixel(x, y), expected) << x << ", " << y;
    }
  }
  // Each kind of pixel occurs, so each rule was tried.
  EXPECT_GT(onDrawing, 0);
  EXPECT_GT(missed, 0);
  EXPECT_GT(offDrawing, 0);
  EXPECT_EQ(view.Pixel(0, 0), CheckerLight);
  EXPECT_EQ(view.Pixel(8, 0), CheckerDark);
}

// Whether "Rechteck" draws the cell of picture pixel (i, picture row h − 1 − j): every corner
// reached the paper and the cell spans no gap.
bool Drawn(const tAnamorph& ana, const tCellGaps& gaps, int i, int j) {
  const auto& hit = ana.PaperHit;
  return hit[i][j] && hit[i + 1][j] && hit[i][j + 1] && hit[i + 1][j + 1] && !gaps.AcrossGap(i, j);
}

// Why a "Rechteck" drawing gives the picture back: a picture pixel samples the drawing at the
// paper point of its centre, and its cell is the quadrilateral through the paper points of its
// corners. Where the light path is smooth it is nearly linear over one cell, so with every cell
// side at least MinSide output pixels that point lies about MinSide / 2 pixels inside its cell.
// The painter moves each corner by at most half a pixel when it rounds it, and the outline a
// later cell draws reaches one pixel over the shared edge, so a sample more than 1.5 pixels
// inside keeps its own colour: with MinSide 6 every such cell comes back. The exceptions are
// counted from the lattice: cells not drawn (a corner missed the paper, or across a gap such as
// the mirror's outline), their neighbours (the path is not smooth there, and a neighbour may be
// drawn over them), and the last lattice column and row, which lie partly outside the drawing's
// extent (the extent is that of the lattice points the picture pixels start from). The share of
// the remaining cells is the bound.
void ExpectRechteckComesBack(tAnamorph& ana, double atLeast) {
  constexpr long double MinSide = 6;
  ana.Compute();
  const auto painter = MakePainter(PainterChoice::Rechteck, ana, MinSide / SmallestCellSide(ana));
  painter->Paint();
  const Bitmap view = ViewInMirror(ana, painter->Bitmap, painter->Frame());
  const tPreviewScore score = ScorePreview(ana.Picture, view);

  const int w = ana.Picture.Width(), h = ana.Picture.Height();
  const tCellGaps gaps(ana);
  int safe = 0;
  for (int i = 0; i + 1 < w; ++i) {
    for (int j = 0; j + 1 < h; ++j) {
      bool ok = true;
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
          if (i + di >= 0 && j + dj >= 0 && !Drawn(ana, gaps, i + di, j + dj)) ok = false;
      safe += ok ? 1 : 0;
    }
  }
  const double bound = double(safe) / (w * h);
  EXPECT_GE(score.Match, bound) << "mean abs diff " << score.MeanAbsDiff;
  EXPECT_GE(bound, atLeast);  // the bound itself says the picture comes back almost everywhere
}

TEST(EyeViewTest, RechteckDrawingComesBackInAFlatMirror) {
  FlatMirror scene({0, 2, -1.6L}, 32, 24);
  ExpectRechteckComesBack(scene.Ana, 0.9);
}

// The cylinder of examples/cylinder-mirror.json.
TEST(EyeViewTest, RechteckDrawingComesBackInACylinder) {
  tcamera camera({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
  tCyl mirror({0, 0, 0}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, BlockPicture(64, 48), ModeReflection, 1.0L);
  ExpectRechteckComesBack(ana, 0.85);
}

// "Szene" of a sphere mirror standing on the paper, seen in perspective: each pixel meets what an
// independent ray–sphere and ray–plane test says its ray meets first, the mirror's silhouette
// where the camera's projection puts it. The drawing lies nowhere near, so the paper is white;
// the sky above the horizon is the background (the view is widened 8 times to show it). Any
// number of threads gives the same view.
TEST(EyeViewTest, SceneShowsTheMirrorWhereTheCameraSeesIt) {
  tcamera camera({0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0});
  tSphere mirror({0, 0, 1}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, BlockPicture(40, 30), ModeReflection, 1.0L);
  const Bitmap noDrawing;
  const tPixelFrame nowhere{};

  std::vector<Sight> seen;
  const Bitmap view = ViewOfScene(ana, noDrawing, nowhere, 8, &seen, 1);
  ASSERT_EQ(view.Width(), 800);
  ASSERT_EQ(view.Height(), 600);
  const long double step = 8 * 40 * ana.PixelSize / 800;
  int mirrorPixels = 0, paperPixels = 0, nothing = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const long double s = (x + 0.5L - 400) * step, t = (300 - y - 0.5L) * step;
      long double d[3] = {s * camera.Up.x + t * camera.Side.x + camera.Dir.x,
                          s * camera.Up.y + t * camera.Side.y + camera.Dir.y,
                          s * camera.Up.z + t * camera.Side.z + camera.Dir.z};
      const long double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
      for (long double& c : d) c /= len;
      // The sphere: centre minus eye is m = (0, 8, −3).
      const long double along = 8 * d[1] - 3 * d[2];
      const long double miss2 = 64 + 9 - along * along;  // squared distance of the centre from the ray
      if (std::fabs(miss2 - 1) < 1e-9L) continue;        // grazing the rim: a tie
      const bool onMirror = along > 0 && miss2 < 1;
      const long double mirrorAt = onMirror ? along - std::sqrt(1 - miss2) : 0;
      const bool onPaper = d[2] < 0;
      const long double paperAt = onPaper ? -4 / d[2] : 0;
      Sight expected = Sight::Nothing;
      if (onMirror && !(onPaper && paperAt < mirrorAt)) expected = Sight::Mirror;
      else if (onPaper) expected = Sight::Paper;
      ASSERT_EQ(int(seen[std::size_t(y) * 800 + x]), int(expected)) << x << ", " << y;
      if (expected == Sight::Mirror) ++mirrorPixels;
      if (expected == Sight::Paper) {
        ++paperPixels;
        EXPECT_EQ(view.Pixel(x, y), PaperWhite) << x << ", " << y;
      }
      if (expected == Sight::Nothing) {
        ++nothing;
        EXPECT_EQ(view.Pixel(x, y), SceneBackground) << x << ", " << y;
      }
    }
  }
  EXPECT_GT(mirrorPixels, 10000);
  EXPECT_GT(paperPixels, 10000);
  EXPECT_GT(nothing, 1000);

  std::vector<Sight> seenByThree;
  const Bitmap byThree = ViewOfScene(ana, noDrawing, nowhere, 8, &seenByThree, 3);
  EXPECT_TRUE(seenByThree == seen);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) ASSERT_EQ(byThree.Pixel(x, y), view.Pixel(x, y)) << x << ", " << y;
}

TEST(EyeViewTest, InMirrorIsTheSameForAnyNumberOfThreads) {
  tcamera camera({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
  tCyl mirror({0, 0, 0}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, BlockPicture(64, 48), ModeReflection, 1.0L);
  ana.Compute();
  const auto painter = MakePainter(PainterChoice::Rechteck, ana, 40);
  painter->Paint();
  const Bitmap one = ViewInMirror(ana, painter->Bitmap, painter->Frame(), 1);
  const Bitmap four = ViewInMirror(ana, painter->Bitmap, painter->Frame(), 4);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) ASSERT_EQ(four.Pixel(x, y), one.Pixel(x, y)) << x << ", " << y;
}

// The progress window shows one step per finished row, and hides again.
TEST(EyeViewTest, ReportsRowsToTheProgressWindow) {
  FlatMirror scene({0, 2, -1.6L});
  paintfix::FakeProgress window;
  tProgress* const saved = Progress();
  Progress() = &window;
  ViewInMirror(scene.Ana, Bitmap(), tPixelFrame{}, 1);
  Progress() = saved;
  std::vector<std::string> expected{"Show", "Max 12"};
  for (int row = 1; row <= 12; ++row) expected.push_back("Pos " + std::to_string(row));
  expected.push_back("Hide");
  EXPECT_EQ(window.Calls, expected);
}

}  // namespace
