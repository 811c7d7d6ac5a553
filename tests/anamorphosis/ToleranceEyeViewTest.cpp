// The tolerance measured a second way: by looking. The drawing of a picture of coloured dots is
// painted, the eye-view simulation renders what an eye moved sideways sees of it in the mirror,
// and the dots' centres in that rendering give the distortion, fitted as the tolerance fits it.
// It must agree with the probe's distortion over the same dots, lie within the limit for an eye
// inside the sideways interval and beyond it for one outside.
#include "anamorphosis/EyeView.h"
#include "anamorphosis/Tolerance.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "print/Drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using Point = std::complex<double>;

constexpr int PictureSide = 224;
// The dots sit on every fourth point of the tolerance's grid, the border's points left out (a dot
// there would be cut by the picture's edge): 7 × 7 of them.
constexpr int DotStep = 4;
constexpr int DotsAcross = (ToleranceGridSide - 1) / DotStep - 1;
constexpr int DotRadius = 5;

constexpr TColor DotColor(int k) { return TColor(10 + 4 * k) | (200u << 8) | TColor(30 + 3 * k) << 16; }

// The grid index (0 .. ToleranceGridSide − 1) of dot column or row d.
int GridIndexOfDot(int d) { return (d + 1) * DotStep; }
double GridCoordinate(int index) { return double(index) * PictureSide / (ToleranceGridSide - 1); }

Bitmap DotPicture() {
  Bitmap picture(PictureSide, PictureSide);
  for (int row = 0; row < DotsAcross; ++row) {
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

// The largest residual of the best proper similarity from `from` to `to`, over the fitted width
// of the picture.
double FittedDistortion(const std::vector<Point>& from, const std::vector<Point>& to) {
  Point meanFrom, meanTo;
  for (std::size_t k = 0; k < from.size(); ++k) {
    meanFrom += from[k];
    meanTo += to[k];
  }
  meanFrom /= double(from.size());
  meanTo /= double(from.size());
  Point num;
  double den = 0;
  for (std::size_t k = 0; k < from.size(); ++k) {
    num += (to[k] - meanTo) * std::conj(from[k] - meanFrom);
    den += std::norm(from[k] - meanFrom);
  }
  const Point a = num / den;
  double worst = 0;
  for (std::size_t k = 0; k < from.size(); ++k)
    worst = std::max(worst, std::abs(a * (from[k] - meanFrom) + meanTo - to[k]));
  return worst / (std::abs(a) * PictureSide);
}

// The dots' places in the picture, x to the right and y downwards.
std::vector<Point> DotPlaces() {
  std::vector<Point> places;
  for (int row = 0; row < DotsAcross; ++row)
    for (int col = 0; col < DotsAcross; ++col)
      places.emplace_back(GridCoordinate(GridIndexOfDot(col)), GridCoordinate(GridIndexOfDot(row)));
  return places;
}

// The centre of each dot's pixels in a rendered view (x to the right, y downwards); false when a
// dot is not seen whole enough to find.
bool DotCentres(const Bitmap& view, std::vector<Point>& centres) {
  const int dots = DotsAcross * DotsAcross;
  std::vector<Point> sum(dots);
  std::vector<int> count(dots, 0);
  for (int y = 0; y < view.Height(); ++y) {
    for (int x = 0; x < view.Width(); ++x) {
      const TColor c = view.Pixel(x, y);
      const int k = int(c & 0xFF) - 10;
      if (k < 0 || k % 4 != 0 || k / 4 >= dots || c != DotColor(k / 4)) continue;
      sum[k / 4] += Point(x + 0.5, y + 0.5);
      ++count[k / 4];
    }
  }
  centres.clear();
  for (int k = 0; k < dots; ++k) {
    if (count[k] < 50) return false;
    centres.push_back(sum[k] / double(count[k]));
  }
  return true;
}

// The probe's view points of the dots' grid points, in the orientation in which the design eye
// sees the picture undistorted (the similarity has no mirroring, so the other one is far off).
std::vector<Point> ProbeDots(const tGridView& view, bool flip) {
  std::vector<Point> dots;
  for (int row = 0; row < DotsAcross; ++row) {
    for (int col = 0; col < DotsAcross; ++col) {
      const Point p = view.Points[std::size_t(GridIndexOfDot(row)) * ToleranceGridSide +
                                  std::size_t(GridIndexOfDot(col))];
      dots.push_back(flip ? std::conj(p) : p);
    }
  }
  return dots;
}

// The sphere of examples/sphere-on-plane.json, at a resolution where a dot spans many pixels.
struct DotsInASphere {
  tcamera Camera{{0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0}};
  tSphere Mirror{{0, 0, 1}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, DotPicture(), ModeReflection, 1.0L};
};

TEST(ToleranceEyeViewTest, RenderedEyeViewsAgreeWithTheProbe) {
  DotsInASphere scene;
  scene.Ana.Compute();
  tDrawingSettings settings;
  settings.Dpi = 600;
  tDrawing drawing(scene.Ana, settings);
  drawing.Paint();
  const Bitmap& pixels = drawing.Painter().Bitmap;
  const tToleranceProbe probe(scene.Ana, drawing.Frame());
  const tTolerance tolerance = probe.Find(DefaultToleranceLimit);
  const tVector sideways = probe.Axes().Sideways;
  const std::vector<Point> places = DotPlaces();
  const tGridView design = probe.View({});
  const bool flip =
      FittedDistortion(places, ProbeDots(design, true)) < FittedDistortion(places, ProbeDots(design, false));
  ASSERT_LT(FittedDistortion(places, ProbeDots(design, flip)), 1e-6);

  struct Case {
    const char* Name;
    double OffsetCm;
    bool Within;
  };
  const Case cases[] = {
      {"the design eye", 0, true},
      {"inside, half the interval", 0.5 * tolerance.SidewaysCm.High, true},
      {"outside, three times the interval", 3 * tolerance.SidewaysCm.High, false},
      {"outside to the left", 3 * tolerance.SidewaysCm.Low, false},
  };
  const tVector eye = scene.Camera.Eye;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tToleranceChange change;
    change.EyeShift = {sideways.x * c.OffsetCm, sideways.y * c.OffsetCm, sideways.z * c.OffsetCm};
    scene.Camera.Eye = {eye.x + change.EyeShift.x, eye.y + change.EyeShift.y, eye.z + change.EyeShift.z};
    const Bitmap view = ViewOfScene(scene.Ana, pixels, drawing.Frame(), 1.6L, nullptr, 0, 1400);
    scene.Camera.Eye = eye;
    std::vector<Point> centres;
    ASSERT_TRUE(DotCentres(view, centres));
    const double seen = FittedDistortion(places, centres);
    const double probed = FittedDistortion(places, ProbeDots(probe.View(change), flip));
    // The rendering samples a drawing of finite resolution with pixels of the view: its dots'
    // centres carry a few hundredths of a view pixel of noise.
    EXPECT_NEAR(seen, probed, 0.002) << "offset " << c.OffsetCm << " cm";
    if (c.Within) EXPECT_LE(seen, DefaultToleranceLimit);
    else EXPECT_GT(seen, DefaultToleranceLimit);
    RecordProperty(std::string(c.Name) + " seen", std::to_string(seen));
    RecordProperty(std::string(c.Name) + " probed", std::to_string(probed));
  }
}

}  // namespace
