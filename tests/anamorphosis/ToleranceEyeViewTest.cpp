// The tolerance measured a second way: by looking. The drawing of a picture of coloured dots is
// painted, the eye-view simulation renders what an eye moved sideways sees of it in the mirror,
// and the dots' centres in that rendering give the distortion, fitted as the tolerance fits it.
// It must agree with the probe's distortion over the same dots, for the design eye, an eye inside
// the sideways interval and eyes outside it on either side.
#include "anamorphosis/EyeView.h"
#include "anamorphosis/Tolerance.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "print/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace {

using Point = std::complex<double>;

constexpr int PictureSide = 224;
// The dots sit on every fourth point of the tolerance's grid, the border's points left out (a dot
// there would be cut by the picture's edge): 7 across, 5 down from the top.
constexpr int DotStep = 4;
constexpr int DotsAcross = (ToleranceGridSide - 1) / DotStep - 1;
constexpr int DotsDown = 5;
constexpr int DotRadius = 5;

constexpr TColor DotColor(int k) { return TColor(10 + 4 * k) | (200u << 8) | TColor(30 + 3 * k) << 16; }

// The grid index (0 .. ToleranceGridSide − 1) of dot column or row d.
int GridIndexOfDot(int d) { return (d + 1) * DotStep; }
double GridCoordinate(int index) { return double(index) * PictureSide / (ToleranceGridSide - 1); }

Bitmap DotPicture() {
  Bitmap picture(PictureSide, PictureSide);
  for (int row = 0; row < DotsDown; ++row) {
    for (int col = 0; col < DotsAcross; ++col) {
      const double cx = GridCoordinate(GridIndexOfDot(col)), cy = GridCoordinate(GridIndexOfDot(row));
      for (int y = 0; y < PictureSide; ++y)
        for (int x = 0; x < PictureSide; ++x)
          if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= DotRadius)
            picture.SetPixel(x, y, DotColor(row * DotsAcross + col));
    }
  }
  return picture;
}

// The largest residual of the best proper similarity from `from` to `to` over the pairs where use
// holds, over the fitted width of the picture.
double FittedDistortion(const std::vector<Point>& from, const std::vector<Point>& to,
                        const std::vector<bool>& use) {
  Point meanFrom, meanTo;
  int n = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    if (!use[k]) continue;
    meanFrom += from[k];
    meanTo += to[k];
    ++n;
  }
  meanFrom /= double(n);
  meanTo /= double(n);
  Point num;
  double den = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    if (!use[k]) continue;
    num += (to[k] - meanTo) * std::conj(from[k] - meanFrom);
    den += std::norm(from[k] - meanFrom);
  }
  const Point a = num / den;
  double worst = 0;
  for (std::size_t k = 0; k < from.size(); ++k)
    if (use[k]) worst = std::max(worst, std::abs(a * (from[k] - meanFrom) + meanTo - to[k]));
  return worst / (std::abs(a) * PictureSide);
}

// The dots' places in the picture, x to the right and y downwards.
std::vector<Point> DotPlaces() {
  std::vector<Point> places;
  for (int row = 0; row < DotsDown; ++row)
    for (int col = 0; col < DotsAcross; ++col)
      places.emplace_back(GridCoordinate(GridIndexOfDot(col)), GridCoordinate(GridIndexOfDot(row)));
  return places;
}

// Each dot as a rendered view shows it in the mirror (the drawing seen on the paper beside the
// mirror does not count): the centre of its pixels (x to the right, y downwards) and how many.
struct tSeenDots {
  std::vector<Point> Centres;
  std::vector<int> Pixels;
};

tSeenDots DotsSeen(const Bitmap& view, const std::vector<Sight>& sights) {
  const int dots = DotsAcross * DotsDown;
  tSeenDots seen{std::vector<Point>(dots), std::vector<int>(dots, 0)};
  for (int y = 0; y < view.Height(); ++y) {
    for (int x = 0; x < view.Width(); ++x) {
      if (sights[std::size_t(y) * view.Width() + x] != Sight::Mirror) continue;
      const TColor c = view.Pixel(x, y);
      const int k = int(c & 0xFF) - 10;
      if (k < 0 || k % 4 != 0 || k / 4 >= dots || c != DotColor(k / 4)) continue;
      seen.Centres[k / 4] += Point(x + 0.5, y + 0.5);
      ++seen.Pixels[k / 4];
    }
  }
  for (int k = 0; k < dots; ++k)
    if (seen.Pixels[k] > 0) seen.Centres[k] /= double(seen.Pixels[k]);
  return seen;
}

// The probe's view points of the dots' grid points, in the orientation in which the design eye
// sees the picture undistorted (the similarity has no mirroring, so the other one is far off),
// and whether each is visible.
struct tProbedDots {
  std::vector<Point> Points;
  std::vector<bool> Visible;
};

tProbedDots ProbeDots(const tGridView& view, bool flip) {
  tProbedDots dots;
  for (int row = 0; row < DotsDown; ++row) {
    for (int col = 0; col < DotsAcross; ++col) {
      const std::size_t k =
          std::size_t(GridIndexOfDot(row)) * ToleranceGridSide + std::size_t(GridIndexOfDot(col));
      dots.Points.push_back(flip ? std::conj(view.Points[k]) : view.Points[k]);
      dots.Visible.push_back(view.Visible[k]);
    }
  }
  return dots;
}

// The cylinder of examples/cylinder-mirror.json, at a resolution where a dot spans many pixels.
// Its lattice misses the paper in the picture's lowest sixth and at its top corners, so the dots
// stay above.
struct DotsInACylinder {
  tcamera Camera{{0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0}};
  tCyl Mirror{{0, 0, 0}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, DotPicture(), ModeReflection, 1.0L};
};

// What the eye at offset (cm, along the sideways axis) sees of the dots in the rendered eye view
// ("Szene" around the picture's frame, 1400 pixels wide).
tSeenDots RenderedDots(DotsInACylinder& scene, const tDrawing& drawing, const tVector& shift) {
  const tVector eye = scene.Camera.Eye;
  scene.Camera.Eye = {eye.x + shift.x, eye.y + shift.y, eye.z + shift.z};
  std::vector<Sight> sights;
  const Bitmap view =
      ViewOfScene(scene.Ana, drawing.Painter().Bitmap, drawing.Frame(), 1.6L, &sights, 0, 1400);
  scene.Camera.Eye = eye;
  return DotsSeen(view, sights);
}

TEST(ToleranceEyeViewTest, RenderedEyeViewsAgreeWithTheProbe) {
  DotsInACylinder scene;
  scene.Ana.Compute();
  tDrawingSettings settings;
  settings.Dpi = 600;
  tDrawing drawing(scene.Ana, settings);
  drawing.Paint();
  const tToleranceProbe probe(scene.Ana, drawing.Frame());
  const tTolerance tolerance = probe.Find(DefaultToleranceLimit);
  const std::vector<Point> places = DotPlaces();
  const std::vector<bool> all(places.size(), true);
  const tGridView design = probe.View({});
  const bool flip = FittedDistortion(places, ProbeDots(design, true).Points, all) <
                    FittedDistortion(places, ProbeDots(design, false).Points, all);
  ASSERT_LT(FittedDistortion(places, ProbeDots(design, flip).Points, all), 1e-6);
  const tSeenDots designSeen = RenderedDots(scene, drawing, {0, 0, 0});

  struct Case {
    const char* Name;
    double OffsetCm;
    bool Within;
  };
  const Case cases[] = {
      {"the design eye", 0, true},
      {"inside, half the interval", 0.5 * tolerance.SidewaysCm.High, true},
      {"outside, twice the interval", 2 * tolerance.SidewaysCm.High, false},
      {"outside to the left", 2 * tolerance.SidewaysCm.Low, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tToleranceChange change;
    const tVector sideways = probe.Axes().Sideways;
    change.EyeShift = {sideways.x * c.OffsetCm, sideways.y * c.OffsetCm, sideways.z * c.OffsetCm};
    const tSeenDots seen = RenderedDots(scene, drawing, change.EyeShift);
    const tProbedDots probed = ProbeDots(probe.View(change), flip);
    // A dot counts where the probe sees its centre and the rendering shows most of it (a dot cut
    // by the mirror's edge would have its centre pulled away).
    std::vector<bool> use(places.size());
    int used = 0;
    for (std::size_t k = 0; k < use.size(); ++k) {
      use[k] = probed.Visible[k] && seen.Pixels[k] >= 0.7 * designSeen.Pixels[k];
      used += use[k] ? 1 : 0;
    }
    ASSERT_GE(used, 20);
    const double measured = FittedDistortion(places, seen.Centres, use);
    const double predicted = FittedDistortion(places, probed.Points, use);
    // The rendering samples a drawing of finite resolution with pixels of the view: its dots'
    // centres carry a few hundredths of a view pixel of noise.
    EXPECT_NEAR(measured, predicted, 0.002) << "offset " << c.OffsetCm << " cm";
    // The whole grid's distortion says inside or outside; the dots are a part of that grid.
    const tToleranceSample sample = probe.Sample(change);
    if (c.Within) EXPECT_LE(sample.Distortion, DefaultToleranceLimit);
    else EXPECT_GT(sample.Distortion, DefaultToleranceLimit);
    RecordProperty(std::string(c.Name) + ": dots measured, probed, whole grid",
                   std::to_string(measured) + ", " + std::to_string(predicted) + ", " +
                       std::to_string(sample.Distortion));
  }
}

}  // namespace
