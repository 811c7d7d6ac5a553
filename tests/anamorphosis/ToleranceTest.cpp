#include "anamorphosis/Tolerance.h"

#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "print/Drawing.h"
#include "scene/SceneFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// A frame that holds every paper point within a metre of the origin: the whole drawing.
tPixelFrame Everywhere() {
  tPixelFrame frame;
  frame.Scale = 1;
  frame.Left = -100;
  frame.Top = 100;
  frame.Width = 200;
  frame.Height = 200;
  return frame;
}

// Camera, mirror and plane paper z = 0 with a computed anamorphosis of a blank picture.
struct Scene {
  Scene(tcamera camera, std::unique_ptr<tRayObject> mirror, int w, int h)
      : Camera(std::move(camera)),
        Mirror(std::move(mirror)),
        Ana(&Camera, Mirror.get(), &Paper, Bitmap(w, h), ModeReflection, 1.0L) {
    Ana.Compute(1);
  }
  tcamera Camera;
  std::unique_ptr<tRayObject> Mirror;
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana;
};

// The first anamorphosis of the README: a sphere on the paper seen from 8 cm in front, 4 cm up.
std::unique_ptr<Scene> ReadmeSphere(int w = 64, int h = 48) {
  return std::make_unique<Scene>(tcamera({0, -8, 4}, {0, 1, -0.4}, {1, 0, 0}, {0, 0, 0}),
                                 std::make_unique<tSphere>(tVector{0, 0, 1}, 1), w, h);
}

std::unique_ptr<Scene> HeadOnCylinder(int w = 64, int h = 48) {
  return std::make_unique<Scene>(tcamera({0, -8, 5}, {0, 1, -0.6}, {1, 0, 0}, {0, 0, 0}),
                                 std::make_unique<tCyl>(tVector{0, 0, 0}, 1), w, h);
}

tToleranceChange EyeMoved(const tVector& shift) {
  tToleranceChange c;
  c.EyeShift = shift;
  return c;
}

bool SameInterval(const tInterval& a, const tInterval& b) { return a.Low == b.Low && a.High == b.High; }

}  // namespace

TEST(Tolerance, TheDesignEyeSeesThePictureUndistortedInEveryExample) {
  int anamorphoses = 0;
  for (const auto& entry : std::filesystem::directory_iterator(VARIRA_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto scene = LoadScene(entry.path().string());
    if (scene->Anamorph == nullptr) continue;
    ++anamorphoses;
    tAnamorph& ana = *scene->Anamorph;
    ana.Compute();
    const tDrawing drawing(ana, scene->Drawing);
    const tToleranceProbe probe(ana, drawing.Frame());
    const tToleranceSample design = probe.Sample({});
    EXPECT_LE(design.Distortion, 1e-6);
    EXPECT_GT(design.VisibleShare, 0.1);
  }
  EXPECT_GT(anamorphoses, 0);
}

TEST(Tolerance, ASolidSeenHeadOnToleratesTheSameSidewaysBothWays) {
  const std::unique_ptr<Scene> scenes[] = {ReadmeSphere(), HeadOnCylinder()};
  for (const auto& scene : scenes) {
    SCOPED_TRACE(KindWord(scene->Mirror->Kind));
    const tToleranceProbe probe(scene->Ana, Everywhere());
    const tTolerance t = probe.Find(DefaultToleranceLimit);
    EXPECT_LT(t.SidewaysCm.Low, 0);
    EXPECT_GT(t.SidewaysCm.High, 0);
    EXPECT_NEAR(-t.SidewaysCm.Low, t.SidewaysCm.High, ToleranceStepCm + 1e-9);
    // Moving the eye sideways by x is the mirror moving by −x; the mirror's interval is the eye's
    // as seen from the mirror, so it is symmetric too.
    EXPECT_NEAR(-t.MirrorSidewaysMm.Low, t.MirrorSidewaysMm.High, 1 + 1e-9);
  }
}

// A flat mirror y = 0 facing the eye, and the paper z = 0. Seen in a flat mirror the drawing is
// the paper seen from the eye mirrored in the plane, so what a moved eye sees is a perspective
// view of the drawing, itself a perspective image of the picture: the view point of grid point q
// is the mirrored direction from the moved eye's mirror image to q's place on the paper.
TEST(Tolerance, AFlatMirrorShowsAPerspectiveViewOfTheDrawing) {
  const int w = 64, h = 32;  // every grid point a lattice point: its printed place is exact
  const tVector eye{0, -3, 6};
  Scene scene(tcamera(eye, {0, 2, -1}, {1, 0, 0}, {0, 0, 0}),
              std::make_unique<tPlane>(tVector{0, 0, 0}, tVector{0, -1, 0}), w, h);
  const tcamera& cam = scene.Camera;
  const long double ps = scene.Ana.PixelSize;
  const auto dot = [](const long double a[3], const tVector& b) {
    return a[0] * b.x + a[1] * b.y + a[2] * b.z;
  };
  const long double dirLen = std::sqrt((long double)VecDot(cam.Dir, cam.Dir));

  // The distortion of the perspective, worked out directly.
  const auto closedForm = [&](const tVector& shift) {
    std::vector<std::complex<double>> z, view;
    for (int row = 0; row < ToleranceGridSide; ++row) {
      for (int col = 0; col < ToleranceGridSide; ++col) {
        const int i = w * col / (ToleranceGridSide - 1),
                  j = h * (ToleranceGridSide - 1 - row) / (ToleranceGridSide - 1);
        const long double s = (i - w / 2.0L) * ps, t = (j - h / 2.0L) * ps;
        // The design's ray, mirrored: from the eye's image (x, 3, 6) down to the paper.
        long double d[3] = {s * cam.Up.x + t * cam.Side.x + cam.Dir.x,
                            s * cam.Up.y + t * cam.Side.y + cam.Dir.y,
                            s * cam.Up.z + t * cam.Side.z + cam.Dir.z};
        d[1] = -d[1];
        const long double k = -(long double)eye.z / d[2];
        const long double p[3] = {eye.x + k * d[0], -eye.y + k * d[1], 0};
        // From the moved eye's image to that point, mirrored back: the direction the eye looks in.
        long double e[3] = {p[0] - (eye.x + shift.x), p[1] + (eye.y + shift.y), p[2] - (eye.z + shift.z)};
        e[1] = -e[1];
        const long double along = dot(e, cam.Dir) / dirLen;
        z.emplace_back(double(i), double(j));
        view.emplace_back(double(dot(e, cam.Up) / along), double(dot(e, cam.Side) / along));
      }
    }
    std::complex<double> zc = 0, vc = 0;
    for (std::size_t k = 0; k < z.size(); ++k) {
      zc += z[k] / double(z.size());
      vc += view[k] / double(z.size());
    }
    std::complex<double> num = 0;
    double den = 0;
    for (std::size_t k = 0; k < z.size(); ++k) {
      num += std::conj(z[k] - zc) * (view[k] - vc);
      den += std::norm(z[k] - zc);
    }
    const std::complex<double> a = num / den;
    double worst = 0;
    for (std::size_t k = 0; k < z.size(); ++k)
      worst = std::max(worst, std::abs(a * (z[k] - zc) + vc - view[k]));
    return worst / (std::abs(a) * w);
  };

  const tToleranceProbe probe(scene.Ana, Everywhere());
  const tVector shifts[] = {{1, 0, 0}, {0, 0, 2}, {0.5, -1, -0.5}};
  for (const tVector& shift : shifts) {
    SCOPED_TRACE(std::to_string(double(shift.x)) + " " + std::to_string(double(shift.y)) + " " +
                 std::to_string(double(shift.z)));
    const tToleranceSample sample = probe.Sample(EyeMoved(shift));
    const double expected = closedForm(shift);
    EXPECT_GT(expected, 1e-4);
    EXPECT_NEAR(sample.Distortion, expected, 1e-7);
    EXPECT_EQ(sample.VisibleShare, 1);
  }
}

TEST(Tolerance, ALargerLimitNeverGivesASmallerInterval) {
  const auto scene = ReadmeSphere();
  const tToleranceProbe probe(scene->Ana, Everywhere());
  const double limits[] = {MinToleranceLimit, 0.01, DefaultToleranceLimit, 0.05, MaxToleranceLimit};
  std::vector<tTolerance> found;
  for (double limit : limits) found.push_back(probe.Find(limit));
  const auto within = [](const tInterval& small, const tInterval& large) {
    return large.Low <= small.Low && large.High >= small.High;
  };
  for (std::size_t k = 1; k < found.size(); ++k) {
    SCOPED_TRACE(limits[k]);
    const tTolerance &a = found[k - 1], &b = found[k];
    EXPECT_TRUE(within(a.SidewaysCm, b.SidewaysCm));
    EXPECT_TRUE(within(a.HeightCm, b.HeightCm));
    EXPECT_TRUE(within(a.DistanceCm, b.DistanceCm));
    EXPECT_TRUE(within(a.MirrorSidewaysMm, b.MirrorSidewaysMm));
    EXPECT_TRUE(within(a.MirrorTowardsMm, b.MirrorTowardsMm));
    ASSERT_TRUE(a.MirrorSizePercent && b.MirrorSizePercent);
    EXPECT_TRUE(within(*a.MirrorSizePercent, *b.MirrorSizePercent));
  }
  // The smallest limit is passed somewhere within the bounds, the largest not along the sideways.
  EXPECT_LT(found.front().SidewaysCm.High, MaxEyeOffsetCm);
}

TEST(Tolerance, OneThreadAndSeveralFindTheSame) {
  const auto scene = HeadOnCylinder();
  const tToleranceProbe one(scene->Ana, Everywhere(), 1);
  const tToleranceProbe three(scene->Ana, Everywhere(), 3);
  const tTolerance a = one.Find(DefaultToleranceLimit);
  const tTolerance b = three.Find(DefaultToleranceLimit);
  EXPECT_EQ(a.DesignDistortion, b.DesignDistortion);
  EXPECT_TRUE(SameInterval(a.SidewaysCm, b.SidewaysCm));
  EXPECT_TRUE(SameInterval(a.HeightCm, b.HeightCm));
  EXPECT_TRUE(SameInterval(a.DistanceCm, b.DistanceCm));
  EXPECT_TRUE(SameInterval(a.MirrorSidewaysMm, b.MirrorSidewaysMm));
  EXPECT_TRUE(SameInterval(a.MirrorTowardsMm, b.MirrorTowardsMm));
  ASSERT_TRUE(a.MirrorSizePercent && b.MirrorSizePercent);
  EXPECT_TRUE(SameInterval(*a.MirrorSizePercent, *b.MirrorSizePercent));
  EXPECT_EQ(a.EyesResidualArcmin, b.EyesResidualArcmin);
  EXPECT_EQ(a.EyesVerticalArcmin, b.EyesVerticalArcmin);

  const tToleranceMap ma = one.Map(DefaultToleranceLimit, 9, 4);
  const tToleranceMap mb = three.Map(DefaultToleranceLimit, 9, 4);
  EXPECT_EQ(ma.Distortion, mb.Distortion);
  EXPECT_EQ(ma.Within, mb.Within);

  const tToleranceChange change = EyeMoved({0.7, 0, -0.3});
  const tGridView va = one.View(change), vb = three.View(change);
  EXPECT_EQ(va.Points, vb.Points);
  EXPECT_EQ(va.Visible, vb.Visible);
}
