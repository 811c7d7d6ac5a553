#include "anamorphosis/Anamorphosis.h"

#include "core/SceneView.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"
#include "support/ObjectFixtures.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace objfix;

// ---------------------------------------------------------------------------------------------
// An independent light path in long double: our own ray–sphere, ray–plane, reflection and
// refraction formulas, so the anamorphosis is checked against geometry, not against itself.

struct V3 {
  long double x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(long double k, V3 a) { return {k * a.x, k * a.y, k * a.z}; }
long double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Unit(V3 a) { return (1 / std::sqrt(Dot(a, a))) * a; }
V3 L(const tVector& v) { return {v.x, v.y, v.z}; }

struct LRay {
  V3 start, dir;
};

// The ray the camera gives for (s, t), from its stored vectors.
LRay CameraRayL(const tcamera& c, long double s, long double t) {
  if (c.ProjType == ProjParallel) return {L(c.Eye) + s * L(c.Up) + t * L(c.Side), Unit(L(c.Dir))};
  return {L(c.Eye), Unit(s * L(c.Up) + t * L(c.Side) + L(c.Dir))};
}

// Meets the sphere: the nearer root in front of the start, else the farther one.
bool SphereHitL(const LRay& r, V3 c, long double rad, V3& p, V3& n) {
  const V3 o = r.start - c;
  const long double a = Dot(r.dir, r.dir), b = 2 * Dot(o, r.dir), cc = Dot(o, o) - rad * rad;
  const long double disc = b * b - 4 * a * cc;
  if (disc < 0) return false;
  const long double t1 = (-b + std::sqrt(disc)) / (2 * a), t2 = (-b - std::sqrt(disc)) / (2 * a);
  const long double t = (t2 > 0 && t2 < t1) ? t2 : t1;
  p = r.start + t * r.dir;
  n = Unit(p - c);
  return true;
}

// The horizontal paper z = 0 (normal +z): its coordinates are u = x, v = y.
bool FloorHitL(const LRay& r, long double& u, long double& v) {
  if (r.dir.z == 0) return false;
  const long double t = -r.start.z / r.dir.z;
  if (t < 0) return false;
  u = r.start.x + t * r.dir.x;
  v = r.start.y + t * r.dir.y;
  return true;
}

V3 ReflectL(V3 d, V3 n) { return d - (2 * Dot(d, n)) * n; }

// Snell's law; n may face either way.
V3 SnellL(V3 d, V3 n, long double eta) {
  long double ci = Dot(d, n);
  if (ci > 0) {
    n = -1.0L * n;
  } else {
    ci = -ci;
  }
  const long double k = 1 + eta * eta * (ci * ci - 1);
  EXPECT_GE(k, 0) << "the reference path has no total internal reflection";
  return eta * d + (eta * ci - std::sqrt(k)) * n;
}

// The whole path through a sphere mirror to the floor; false when the paper is not reached.
// Fills the points that Draw shows: eye, mirror entry, mirror exit (refraction), paper.
struct PathL {
  bool mirrorHit = false;
  bool lands = false;
  V3 entry{}, exit{};
  long double u = 0, v = 0;
};
PathL FollowL(const LRay& cam, V3 center, long double rad, int mode, long double ior) {
  PathL path;
  LRay r = cam;
  V3 n{};
  if (SphereHitL(r, center, rad, path.entry, n)) {
    path.mirrorHit = true;
    if (mode == ModeReflection) {
      r = {path.entry, ReflectL(r.dir, n)};
    } else if (mode == ModeRefraction) {
      const V3 inside = SnellL(r.dir, n, AirIoR / ior);
      r = {path.entry + RefractStartOffset * inside, inside};
      SphereHitL(r, center, rad, path.exit, n);
      const V3 out = SnellL(r.dir, n, ior / AirIoR);
      r = {path.exit + RefractStartOffset * out, out};
    }
  }
  path.lands = FloorHitL(r, path.u, path.v);
  return path;
}

// One unit in the last place of a Real near x (40 significant bits).
long double RealUlp(long double x) {
  int e;
  std::frexp(std::max(std::fabs(x), 1e-30L), &e);
  return std::ldexp(1.0L, e - 40);
}

// ---------------------------------------------------------------------------------------------
// Test doubles.

class CountingSphere : public tSphere {
public:
  using tSphere::tSphere;
  std::int32_t Intersect(const tRay& ray) override {
    ++Calls;
    return tSphere::Intersect(ray);
  }
  int Calls = 0;
};

class CountingPlane : public tPlane {
public:
  using tPlane::tPlane;
  std::int32_t Intersect(const tRay& ray) override {
    ++Calls;
    return tPlane::Intersect(ray);
  }
  int Calls = 0;
};

// A refracting body that traps every ray: the first meeting (from the eye) faces the ray head-on,
// every later one meets the ray at a right angle, which is total internal reflection for any
// eta > 1. Its kind is the plane's, so the picture fit does not trace it.
class TrapMirror : public tRayObject {
public:
  explicit TrapMirror(const tVector& eye) : Eye(eye) { Kind = KindPlane; }
  std::int32_t Intersect(const tRay& ray) override {
    ++Calls;
    const V3 d = Unit(L(ray.Dir));
    const V3 p = L(ray.Start) + d;
    HitPoint = {p.x, p.y, p.z};
    const bool fromEye = ray.Start.x == Eye.x && ray.Start.y == Eye.y && ray.Start.z == Eye.z;
    const V3 n = fromEye ? -1.0L * d : Unit(V3{0, d.z, -d.y});  // (0, d.z, -d.y) ⊥ d
    HitNormal = {n.x, n.y, n.z};
    return 1;
  }
  tVector Eye;
  int Calls = 0;
};

// ---------------------------------------------------------------------------------------------
// Scenes.

// A camera 10 above the floor looking straight down: s runs along x, t along y.
tcamera DownCamera() { return tcamera({0, 0, 10}, {0, 0, -1}, {1, 0, 0}, {0, 0, 0}); }
// A camera in front of and above a unit sphere resting on the floor, aimed at its centre.
// Its Side, (0, 1, 2) / √5, lies in the view's plane, so the three drawn paths part.
tcamera ObliqueCamera() { return tcamera({0, -6, 4}, {0, 2, -1}, {1, 0, 0}, {0, 0, 0}); }
const tVector SphereCenter{0, 0, 1};

void ExpectNear(long double actual, long double expected, long double tol, const std::string& what) {
  EXPECT_LE(std::fabs(actual - expected), tol)
      << what << ": " << double(actual) << " vs " << double(expected);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The light path and the lattices.

TEST(AnamorphCompute, NoMirrorLandsWhereTheCameraSeesThePaper) {
  struct Case {
    int w, h;
  };
  for (const Case c : {Case{5, 4}, Case{4, 3}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    tcamera cam = DownCamera();
    tPlane paper(NullVec, ZAxis);
    tAnamorph a(&cam, nullptr, &paper, Bitmap(c.w, c.h), ModeReflection, 1.5L);
    // Values just beyond the picture: the computation fills new lattices, so they go.
    a.PaperU[c.w + 1][0] = 7;
    a.PaperU[0][c.h + 1] = 8;
    a.PaperV[c.w + 1][c.h + 1] = 9;
    RecordingProgress progress;
    a.Compute();

    EXPECT_EQ((long double)a.PixelSize, (long double)Real(1.0L / c.h));
    for (int i = 0; i <= c.w; ++i) {
      for (int j = 0; j <= c.h; ++j) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        // Similar triangles: the eye is 10 above the paper and 1 above the image plane.
        const long double s = Real((i - c.w * 0.5L) * a.PixelSize);
        const long double t = Real((j - c.h * 0.5L) * a.PixelSize);
        ASSERT_TRUE(a.PaperHit[i][j]);
        ExpectNear(a.PaperU[i][j], 10 * s, 4 * RealUlp(5), "u");
        ExpectNear(a.PaperV[i][j], 10 * t, 4 * RealUlp(5), "v");
      }
    }
    // Exactly (W + 1) × (H + 1) points: nothing beyond.
    EXPECT_EQ((long double)a.PaperU[c.w + 1][0], 0.0L);
    EXPECT_EQ((long double)a.PaperU[0][c.h + 1], 0.0L);
    EXPECT_EQ((long double)a.PaperV[c.w + 1][c.h + 1], 0.0L);
    EXPECT_FALSE(a.PaperHit[c.w + 1][0]);
    EXPECT_FALSE(a.PaperHit[0][c.h + 1]);

    std::vector<std::string> expected = {"show", "max " + std::to_string(c.w)};
    for (int i = 0; i <= c.w; ++i) expected.push_back("pos " + std::to_string(i));
    expected.push_back("hide");
    EXPECT_EQ(progress.Calls, expected);
  }
}

TEST(AnamorphCompute, SphereMirrorAgreesWithAnIndependentPath) {
  struct Case {
    const char* name;
    int mode;
    long double ior;
  };
  for (const Case c : {Case{"reflection", ModeReflection, 1.5L}, Case{"refraction", ModeRefraction, 1.5L},
                       Case{"glass of water", ModeRefraction, 1.33L}}) {
    SCOPED_TRACE(c.name);
    tcamera cam = ObliqueCamera();
    tSphere mirror(SphereCenter, 1);
    tPlane paper(NullVec, ZAxis);
    tAnamorph a(&cam, &mirror, &paper, Bitmap(6, 4), c.mode, c.ior);
    a.Compute();

    int landed = 0, missed = 0, throughMirror = 0;
    for (int i = 0; i <= 6; ++i) {
      for (int j = 0; j <= 4; ++j) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        const long double s = Real((i - 3) * a.PixelSize), t = Real((j - 2) * a.PixelSize);
        const PathL p = FollowL(CameraRayL(cam, s, t), L(SphereCenter), 1, c.mode, c.ior);
        ASSERT_EQ(a.PaperHit[i][j], p.lands);
        if (!p.lands) {
          ++missed;
          continue;
        }
        ++landed;
        throughMirror += p.mirrorHit;
        // Rays near the silhouette amplify the rounding of the stored steps.
        const long double tol = 5e-9L * std::max({1.0L, std::fabs(p.u), std::fabs(p.v)});
        ExpectNear(a.PaperU[i][j], p.u, tol, "u");
        ExpectNear(a.PaperV[i][j], p.v, tol, "v");
      }
    }
    // The scene really deflects light onto the paper.
    EXPECT_GE(throughMirror, 8);
    if (c.mode == ModeReflection) {
      EXPECT_GE(missed, 1);  // the upper part reflects to the sky
    }
    EXPECT_EQ(landed + missed, 35);
  }
}

// A tilted plane mirror y = (z - 5) / 4, seen from straight above: rays with t < -1/4 pass behind
// it and go straight on; the others reflect towards -y and land.
// Stopped after its second column, the computation leaves lattices, pixel size and flags as the
// previous one left them; it raises its own error, not an arithmetic one, and hides the window.
TEST(AnamorphCompute, AStoppedComputationKeepsThePreviousResult) {
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, nullptr, &paper, Bitmap(4, 3), ModeReflection, 1.0L);
  a.Compute();
  const auto snapshot = [&] {
    std::vector<long double> values{a.PixelSize};
    for (int i = 0; i <= 4; ++i)
      for (int j = 0; j <= 3; ++j)
        values.insert(values.end(), {a.PaperHit[i][j] ? 1.0L : 0.0L, a.PaperU[i][j], a.PaperV[i][j]});
    return values;
  };
  const std::vector<long double> before = snapshot();
  cam.Eye = {2, 1, 10};  // every point lands elsewhere
  cam.Modified = true;
  {
    RecordingProgress progress;
    progress.StopAt = 1;
    EXPECT_THROW(a.Compute(), CancelledError);
    EXPECT_EQ(progress.Calls, (std::vector<std::string>{"show", "max 4", "pos 0", "pos 1", "hide"}));
  }
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(a.Computed);
  EXPECT_TRUE(cam.Modified);
  EXPECT_TRUE(a.OutOfDate());
  a.Compute();  // not stopped: the new result
  EXPECT_NE(snapshot(), before);
  EXPECT_FALSE(cam.Modified);
}

// A picture that fits nowhere on its mirror (or, without one, on its paper) has shrunk to a point,
// where every light path would be the central ray. The computation refuses it with the cause
// before it follows any path, and keeps the previous result.
TEST(AnamorphCompute, APictureWithNoPlaceOnTheMirrorIsRefused) {
  tcamera oblique = ObliqueCamera();
  tSphere sphere(SphereCenter, 1);
  tPlane floor(NullVec, ZAxis);
  tcamera level({0, -8, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0});
  tCyl cylinder(NullVec, 1);
  struct Case {
    const char* what;
    tcamera* camera;
    tRayObject* mirror;
    tRayObject* paper;
    tVector* center;  // moved 1.5 to the side, past the central ray
    const char* message;
  };
  const Case cases[] = {
      {"sphere mirror", &oblique, &sphere, &floor, &sphere.Center,
       "Das Bild passt nicht auf den Spiegel: Der Mittelstrahl der Kamera verfehlt ihn."},
      {"cylinder paper", &level, nullptr, &cylinder, &cylinder.Center,
       "Das Bild passt nicht auf das Papier: Der Mittelstrahl der Kamera verfehlt es."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tAnamorph a(c.camera, c.mirror, c.paper, Bitmap(4, 3), ModeReflection, 1.0L);
    a.Compute();
    const auto snapshot = [&] {
      std::vector<long double> values{a.PixelSize};
      for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 3; ++j)
          values.insert(values.end(), {a.PaperHit[i][j] ? 1.0L : 0.0L, a.PaperU[i][j], a.PaperV[i][j]});
      return values;
    };
    const std::vector<long double> before = snapshot();
    EXPECT_GT(before[0], 0.0L);
    const tVector home = *c.center;
    c.center->x = home.x + 1.5L;
    c.camera->Modified = true;
    RecordingProgress progress;
    try {
      a.Compute();
      ADD_FAILURE() << "computed";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(c.camera->Modified);
    // No light path was followed: the progress was only shown.
    EXPECT_EQ(progress.Calls, (std::vector<std::string>{"show", "hide"}));
    // The picture fits nowhere at any size tried.
    EXPECT_FALSE(a.FitPicture());
    EXPECT_EQ((long double)a.PixelSize, 0.0L);
    *c.center = home;
    EXPECT_TRUE(a.FitPicture());
  }
}

// The computations reuse each other's lattices: whatever an earlier one (finished, stopped or with
// a larger picture) left in them, a result holds exactly its own hits and 0 everywhere else.
TEST(AnamorphCompute, ARecomputationLeavesNothingOfAnEarlierOne) {
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, nullptr, &paper, Bitmap(6, 5), ModeReflection, 1.0L);
  a.Compute();  // every point hits; the first lattices become the spare ones
  a.Compute();  // into the first lattices again
  {
    RecordingProgress progress;  // stopped half way: the spare lattices hold a part
    progress.StopAt = 2;
    EXPECT_THROW(a.Compute(), CancelledError);
  }
  a.SetPicture(Bitmap(3, 2));
  paper.Anchor = {0, 0, 20};  // above the eye: every point misses
  a.Compute();
  for (int i = 0; i <= 7; ++i) {
    for (int j = 0; j <= 6; ++j) {
      SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
      EXPECT_FALSE(a.PaperHit[i][j]);
      EXPECT_EQ((long double)a.PaperU[i][j], 0.0L);
      EXPECT_EQ((long double)a.PaperV[i][j], 0.0L);
    }
  }
  paper.Anchor = NullVec;
  a.Compute();
  for (int i = 0; i <= 7; ++i)
    for (int j = 0; j <= 6; ++j) EXPECT_EQ(a.PaperHit[i][j], i <= 3 && j <= 2) << i << "," << j;
  EXPECT_EQ((long double)a.PaperU[4][0], 0.0L);
  EXPECT_EQ((long double)a.PaperV[0][3], 0.0L);
}

TEST(AnamorphCompute, RaysThatMissTheMirrorGoOnToThePaper) {
  // Both orientations of the mirror's normal reflect alike.
  for (const long double sign : {1.0L, -1.0L}) {
    SCOPED_TRACE(double(sign));
    tcamera cam = DownCamera();
    tVector n{0, sign * 4, -sign};
    VecNormalize(n);
    tPlane mirror({0, 0, 5}, n);
    tPlane paper(NullVec, ZAxis);
    tAnamorph a(&cam, &mirror, &paper, Bitmap(5, 5), ModeReflection, 1.5L);
    a.Compute();
    ASSERT_EQ((long double)a.PixelSize, (long double)Real(1.0L / 5));
    int direct = 0, reflected = 0;
    for (int i = 0; i <= 5; ++i) {
      for (int j = 0; j <= 5; ++j) {
        SCOPED_TRACE(std::to_string(i) + "," + std::to_string(j));
        const long double s = Real((i - 2.5L) * a.PixelSize), t = Real((j - 2.5L) * a.PixelSize);
        const LRay r = CameraRayL(cam, s, t);
        long double u, v;
        LRay onward = r;
        // The plane's own rule: meeting behind the start is a miss.
        const V3 nl = L(mirror.HitNormal);
        const long double tau = Dot(L(mirror.Anchor) - r.start, nl) / Dot(r.dir, nl);
        if (tau >= 0) {
          onward = {r.start + tau * r.dir, ReflectL(r.dir, nl)};
          ++reflected;
        } else {
          ++direct;
        }
        ASSERT_TRUE(FloorHitL(onward, u, v));
        ASSERT_TRUE(a.PaperHit[i][j]);
        ExpectNear(a.PaperU[i][j], u, 1e-10L, "u");
        ExpectNear(a.PaperV[i][j], v, 1e-10L, "v");
      }
    }
    EXPECT_EQ(direct, 12);  // t = -0.5 and -0.3
    EXPECT_EQ(reflected, 24);
  }
}

TEST(AnamorphCompute, OtherModesPassTheMirrorUnchanged) {
  tcamera cam = DownCamera();
  CountingSphere mirror({0, 0, 0}, 2);
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, &mirror, &paper, Bitmap(4, 3), ModeNone, 1.5L);

  mirror.Calls = 0;
  a.FitPicture();
  const int fitCalls = mirror.Calls;
  mirror.Calls = 0;
  a.Compute(1);                               // one thread, over the counting mirror itself
  EXPECT_EQ(mirror.Calls - fitCalls, 5 * 4);  // the mirror is still asked for every point
  EXPECT_GT((long double)a.PixelSize, 0.0L);
  for (int i = 0; i <= 4; ++i) {
    for (int j = 0; j <= 3; ++j) {
      const long double s = Real((i - 2) * a.PixelSize), t = Real((j - 1.5L) * a.PixelSize);
      ASSERT_TRUE(a.PaperHit[i][j]);
      ExpectNear(a.PaperU[i][j], 10 * s, 8 * RealUlp(10 * s), "u");
      ExpectNear(a.PaperV[i][j], 10 * t, 8 * RealUlp(10 * t), "v");
    }
  }
}

TEST(AnamorphCompute, AnUndefinedProjectionReachesNothing) {
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, nullptr, &paper, Bitmap(2, 2), ModeReflection, 1.5L);
  a.PaperHit[1][1] = true;
  cam.ProjType = 7;
  a.Compute();
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) EXPECT_FALSE(a.PaperHit[i][j]);

  Bitmap image(SceneImageWidth, SceneImageHeight);
  tViewOpt opt;
  opt.Scale = 20;
  opt.Canvas = &image.GetCanvas();
  opt.Width = SceneImageWidth;
  opt.Height = SceneImageHeight;
  a.ViewOpt = &opt;
  a.Draw();
  EXPECT_TRUE(AllWhite(image));
}

TEST(AnamorphCompute, ARayCaughtInsideTheBodyDoesNotReachThePaper) {
  tcamera cam = DownCamera();
  TrapMirror mirror(cam.Eye);
  CountingPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, &mirror, &paper, Bitmap(2, 2), ModeRefraction, 1.5L);
  a.PaperHit[0][0] = true;
  a.Compute(1);  // the doubles do not copy themselves for other threads
  for (int i = 0; i <= 2; ++i)
    for (int j = 0; j <= 2; ++j) EXPECT_FALSE(a.PaperHit[i][j]);

  // Draw ends each path at the mirror: the paper is never asked.
  Bitmap image(SceneImageWidth, SceneImageHeight);
  tViewOpt opt;
  opt.Scale = 20;
  opt.Canvas = &image.GetCanvas();
  opt.Width = SceneImageWidth;
  opt.Height = SceneImageHeight;
  a.ViewOpt = &opt;
  paper.Calls = 0;
  a.Draw();
  EXPECT_EQ(paper.Calls, 0);
  EXPECT_FALSE(AllWhite(image));  // the lines from the eye to the mirror
}

// ---------------------------------------------------------------------------------------------
// Reflect and Refract.

TEST(AnamorphReflect, MirrorsWhicheverWayTheNormalPoints) {
  struct Case {
    tVector d, n, expected;
  };
  const Case cases[] = {
      {{0, 0, -1}, {0, 0, 1}, {0, 0, 1}},
      {{0, 0, -1}, {0, 0, -1}, {0, 0, 1}},  // the normal along the ray
      {{0.6L, 0, -0.8L}, {0, 0, 1}, {0.6L, 0, 0.8L}},
      {{0.6L, 0, -0.8L}, {0, 0, -1}, {0.6L, 0, 0.8L}},
      {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}},  // grazing: unchanged
  };
  for (const Case& c : cases) {
    tVector r;
    tAnamorph::Reflect(c.d, c.n, r);
    ExpectVec(r, c.expected);
    tVector inPlace = c.d;  // the result may be the input
    tAnamorph::Reflect(inPlace, c.n, inPlace);
    ExpectVec(inPlace, c.expected);
  }
}

namespace {
// A unit sphere at the origin as the mirror of an anamorphosis whose scene is otherwise plain.
class RefractTest : public ::testing::Test {
protected:
  RefractTest()
      : Cam(DownCamera()),
        Mirror({0, 0, 0}, 1),
        Paper({0, 0, -5}, ZAxis),
        Ana(&Cam, &Mirror, &Paper, Bitmap(2, 2), ModeRefraction, 1.5L) {}
  // Leaves the mirror's last hit at the sphere point where the ray meets it.
  void Meet(const tRay& r) { ASSERT_GT(Mirror.Intersect(r), 0); }

  tcamera Cam;
  CountingSphere Mirror;
  tPlane Paper;
  tAnamorph Ana;
};
}  // namespace

TEST_F(RefractTest, EtaOnePassesTheDirectionAndStartsJustBeyond) {
  tRay in;
  in.Dir = {0.3L, 0.4L, -1};
  VecNormalize(in.Dir);
  RayPoint({in.Dir, {0.1L, 0, 0}}, -4, in.Start);  // 4 before the sphere, aimed near its centre
  Meet(in);
  const tVector hit = Mirror.HitPoint;
  tRay out;
  ASSERT_TRUE(Ana.Refract(in, Mirror.HitNormal, 1.0L, out));
  ExpectNear(out.Dir.x, in.Dir.x, 4 * RealUlp(1), "x");
  ExpectNear(out.Dir.y, in.Dir.y, 4 * RealUlp(1), "y");
  ExpectNear(out.Dir.z, in.Dir.z, 4 * RealUlp(1), "z");
  const V3 moved = L(out.Start) - L(hit);
  ExpectNear(std::sqrt(Dot(moved, moved)), 1.0e-6L, 1e-12L, "offset");
  ExpectNear(Dot(moved, L(in.Dir)), 1.0e-6L, 1e-12L, "along the ray");

  // The result may be written over the input ray.
  tRay same = in;
  ASSERT_TRUE(Ana.Refract(same, Mirror.HitNormal, 1.0L, same));
  ExpectVec(same.Dir, out.Dir);
  ExpectVec(same.Start, out.Start);
}

TEST_F(RefractTest, SnellsLawEitherWayThroughTheSurface) {
  struct Case {
    const char* name;
    tVector dir;
    long double eta;
  };
  const Case cases[] = {
      {"into the body", {0.5L, 0.2L, -1}, 1 / 1.5L},
      {"steep", {0.05L, 0.01L, -1}, 1 / 1.33L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tRay in;
    in.Dir = c.dir;
    VecNormalize(in.Dir);
    RayPoint({in.Dir, {0.1L, 0, 0}}, -4, in.Start);
    Meet(in);
    tRay out;
    ASSERT_TRUE(Ana.Refract(in, Mirror.HitNormal, c.eta, out));
    const V3 expected = SnellL(L(in.Dir), L(Mirror.HitNormal), Real(c.eta));
    ExpectNear(out.Dir.x, expected.x, 1e-11L, "x");
    ExpectNear(out.Dir.y, expected.y, 1e-11L, "y");
    ExpectNear(out.Dir.z, expected.z, 1e-11L, "z");
  }
}

// A chord at distance p from the centre of the unit sphere meets the surface at sin θ = p.
TEST_F(RefractTest, TotalInternalReflectionRefractsAgainWithTheBodysIndex) {
  Ana.IoR = 1.2L;  // sin θ = 0.7: caught at eta 2, out at eta 1.2
  tRay in;
  in.Dir = {1, 0, 0};
  in.Start = {0, 0.7L, 0};
  Meet(in);
  const V3 p1 = L(Mirror.HitPoint);
  Mirror.Calls = 0;
  tRay out;
  ASSERT_TRUE(Ana.Refract(in, Mirror.HitNormal, 2.0L, out));
  EXPECT_EQ(Mirror.Calls, 1);  // one internal reflection

  const V3 r = ReflectL({1, 0, 0}, Unit(p1));
  const V3 p2 = p1 + (-2 * Dot(p1, r)) * r;  // the chord's other end
  const V3 d = SnellL(r, Unit(p2), 1.2L);
  const V3 start = p2 + RefractStartOffset * d;
  ExpectNear(out.Dir.x, d.x, 1e-10L, "dir x");
  ExpectNear(out.Dir.y, d.y, 1e-10L, "dir y");
  ExpectNear(out.Dir.z, d.z, 1e-10L, "dir z");
  ExpectNear(out.Start.x, start.x, 1e-10L, "start x");
  ExpectNear(out.Start.y, start.y, 1e-10L, "start y");
  ExpectNear(out.Start.z, start.z, 1e-10L, "start z");
}

TEST_F(RefractTest, ARayThatKeepsReflectingInsideIsLost) {
  // sin θ = 0.9 is beyond the critical angle at every meeting with the sphere.
  tRay in;
  in.Dir = {1, 0, 0};
  in.Start = {0, 0.9L, 0.1L};
  Meet(in);
  Mirror.Calls = 0;
  tRay out;
  EXPECT_FALSE(Ana.Refract(in, Mirror.HitNormal, Real(1.5L / AirIoR), out));
  EXPECT_EQ(Mirror.Calls, MaxInternalReflections);
}

// ---------------------------------------------------------------------------------------------
// The picture fit.

TEST(AnamorphFit, APlaneTargetMakesThePictureOneUnitHigh) {
  for (int h : {1, 3, 7, 1000}) {
    SCOPED_TRACE(h);
    tcamera cam = DownCamera();
    tPlane paper(NullVec, ZAxis);
    tPlane mirror({0, 0, 5}, {0, 1, -1});
    tAnamorph direct(&cam, nullptr, &paper, Bitmap(2, h), ModeReflection, 1.5L);
    EXPECT_EQ((long double)direct.PixelSize, (long double)Real(1.0L / h));
    tAnamorph mirrored(&cam, &mirror, &paper, Bitmap(5, h), ModeReflection, 1.5L);
    EXPECT_EQ((long double)mirrored.PixelSize, (long double)Real(1.0L / h));
    EXPECT_EQ((long double)cam.HalfHeight, (long double)Real(h * mirrored.PixelSize * 0.5L));
  }
}

namespace {
// The fit's rule, replayed with a corner test of our own: grow by 1/d while all corners meet the
// target, shrink otherwise, and d grows by one at every change. Returns the sizes after each pass.
template <class Hits>
std::vector<long double> ReplayFit(Hits hits) {
  Real size = 1.0L, d = 2.0L;
  bool previous = hits(size);
  std::vector<long double> sizes;
  for (int pass = 0; pass < 301; ++pass) {
    const bool hit = hits(size);
    size = hit ? size + size / d : size - size / d;
    if (hit != previous) d = d + 1;
    previous = hit;
    sizes.push_back(size);
  }
  return sizes;
}
}  // namespace

TEST(AnamorphFit, GrowsByHalvesWhileAllCornersMeetTheSphere) {
  // Parallel rays along +y at a sphere of radius 10: a 2 × 2 picture's corners (±p, ±p) hit
  // while 2p² ≤ 100.
  tcamera parallel({0, -20, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
  parallel.ProjType = ProjParallel;
  tSphere big({0, 0, 0}, 10);
  tPlane paper({0, 30, 0}, YAxis);
  tAnamorph a(&parallel, &big, &paper, Bitmap(2, 2), ModeReflection, 1.5L);

  const auto sizes = ReplayFit([](long double p) { return 2 * p * p <= 100; });
  // 1 → 1.5 → … while hitting; the miss at 7.59375 halves (d = 2) and makes d 3; the next hit
  // grows by a third and makes d 4.
  const std::vector<long double> first = {1.5L,     2.25L,     3.375L,  5.0625L,
                                          7.59375L, 3.796875L, 5.0625L, 6.328125L};
  EXPECT_EQ(std::vector<long double>(sizes.begin(), sizes.begin() + 8), first);
  EXPECT_EQ((long double)a.PixelSize, sizes.back());
  EXPECT_EQ((long double)parallel.HalfHeight, (long double)Real(2 * a.PixelSize * 0.5L));

  // Perspective: the oblique camera at a unit sphere off its axis (so no corner stands in for
  // another by symmetry), corners tested with our own ray; the fit stops asking at a corner that
  // misses.
  const tVector offCenter{-0.4L, -0.1L, 0.8L};
  tcamera cam = ObliqueCamera();
  CountingSphere mirror(offCenter, 1);
  tPlane floor(NullVec, ZAxis);
  tAnamorph b(&cam, &mirror, &floor, Bitmap(6, 4), ModeReflection, 1.5L);
  const int fitCalls = mirror.Calls;
  int asked = 0;
  const auto perspective = ReplayFit([&](long double p) {
    const long double corners[4][2] = {{-3, -2}, {-3, 2}, {3, -2}, {3, 2}};
    for (const auto& c : corners) {
      ++asked;
      V3 hit, n;
      if (!SphereHitL(CameraRayL(cam, Real(c[0] * p), Real(c[1] * p)), L(offCenter), 1, hit, n)) return false;
    }
    return true;
  });
  EXPECT_EQ((long double)b.PixelSize, perspective.back());
  EXPECT_EQ(fitCalls, asked);
  EXPECT_EQ((long double)cam.HalfHeight, (long double)Real(4 * b.PixelSize * 0.5L));
}

// ---------------------------------------------------------------------------------------------
// The computed flag and the view.

namespace {
class AnamorphDrawTest : public ViewOptTest {
protected:
  void Attach(tAnamorph& a) { a.ViewOpt = &Opt; }
};
}  // namespace

TEST_F(AnamorphDrawTest, FreshIsNotComputedUntilComputeAndRedrawsKeepIt) {
  tcamera cam = ObliqueCamera();
  tSphere mirror(SphereCenter, 1);
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, &mirror, &paper, Bitmap(3, 2), ModeReflection, 1.5L);
  EXPECT_FALSE(a.Computed);
  EXPECT_EQ(a.Kind, KindAnamorph);
  bool anyHit = false;
  for (int i = 0; i < LatticeSide; ++i)
    for (int j = 0; j < LatticeSide; ++j) anyHit = anyHit || a.PaperHit[i][j];
  EXPECT_FALSE(anyHit);

  Attach(a);
  for (int k = 0; k < 3; ++k) a.Draw();
  EXPECT_FALSE(a.Computed);

  cam.Modified = mirror.Modified = paper.Modified = true;
  a.Compute();
  EXPECT_TRUE(a.Computed);
  EXPECT_FALSE(cam.Modified);
  EXPECT_FALSE(mirror.Modified);
  EXPECT_FALSE(paper.Modified);
  a.Draw();
  EXPECT_TRUE(a.Computed);
}

TEST_F(AnamorphDrawTest, AModifiedObjectMakesItUncomputed) {
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    tcamera cam = ObliqueCamera();
    tSphere mirror(SphereCenter, 1);
    tPlane paper(NullVec, ZAxis);
    tAnamorph a(&cam, &mirror, &paper, Bitmap(3, 2), ModeReflection, 1.5L);
    Attach(a);
    a.Compute();
    tRayObject* objects[] = {&cam, &mirror, &paper};
    objects[which]->Modified = true;
    a.Draw();
    EXPECT_FALSE(a.Computed);
  }
}

// A mode without light paths draws nothing and keeps the picture's fit, but a changed camera,
// mirror or paper makes it out of date like every other mode.
TEST_F(AnamorphDrawTest, OtherModesWithAMirrorDrawNothingButNoticeAChange) {
  tcamera cam = ObliqueCamera();
  tSphere mirror(SphereCenter, 1);
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, &mirror, &paper, Bitmap(3, 2), ModeNone, 1.5L);
  Attach(a);
  a.Computed = true;
  a.PixelSize = 0.25L;
  cam.HalfHeight = 9;
  cam.Modified = true;
  a.Draw();
  EXPECT_TRUE(AllWhite(Image));
  EXPECT_FALSE(a.Computed);
  EXPECT_TRUE(a.OutOfDate());
  EXPECT_EQ((long double)a.PixelSize, 0.25L);
  EXPECT_EQ((long double)cam.HalfHeight, 9.0L);
}

// The three light paths, drawn again here from our own geometry.
TEST_F(AnamorphDrawTest, DrawsTheThreeLightPaths) {
  struct Case {
    const char* name;
    bool mirror;
    int mode;
  };
  for (const Case c : {Case{"straight", false, ModeReflection}, Case{"reflection", true, ModeReflection},
                       Case{"refraction", true, ModeRefraction}}) {
    SCOPED_TRACE(c.name);
    Clear();
    tcamera cam = c.mirror ? ObliqueCamera() : DownCamera();
    tSphere mirror(SphereCenter, 1);
    tPlane paper(NullVec, ZAxis);
    tAnamorph a(&cam, c.mirror ? &mirror : nullptr, &paper, Bitmap(3, 2), c.mode, 1.5L);
    Attach(a);
    cam.HalfHeight = 0;
    a.Draw();
    EXPECT_EQ((long double)cam.HalfHeight, (long double)Real(2 * a.PixelSize * 0.5L));

    Bitmap expected(SceneImageWidth, SceneImageHeight);
    int segments = 0;
    Canvas& canvas = expected.GetCanvas();
    tViewOpt opt = Opt;
    auto to = [&](V3 p) {
      canvas.LineTo(ToPixelX(opt, p.y), ToPixelY(opt, p.z));
      ++segments;
    };
    const long double half = 2 * a.PixelSize / 2;
    for (long double t : {0.0L, half, -half}) {
      const LRay r = CameraRayL(cam, 0, Real(t));
      canvas.MoveTo(ToPixelX(opt, r.start.y), ToPixelY(opt, r.start.z));
      long double u, v;
      if (!c.mirror) {
        if (FloorHitL(r, u, v)) to({u, v, 0});
        continue;
      }
      const PathL p = FollowL(r, L(SphereCenter), 1, c.mode, 1.5L);
      if (!p.mirrorHit) continue;  // the path ends at the camera
      to(p.entry);
      if (c.mode == ModeRefraction) to(p.exit);
      if (p.lands) to({p.u, p.v, 0});
    }
    EXPECT_GE(segments, c.mirror ? 4 : 3);  // a path that reflects to the sky ends at the mirror
    EXPECT_TRUE(SamePixels(Image, expected));
    EXPECT_FALSE(AllWhite(Image));
  }
}

// The tilted plane mirror y = (z - 5) / 4 seen from straight above: of the three paths (t = 0,
// ±0.5) the one at t = -0.5 passes behind the mirror and ends at the camera.
TEST_F(AnamorphDrawTest, APathThatMissesTheMirrorEndsAtTheCamera) {
  tcamera cam = DownCamera();
  tPlane mirror({0, 0, 5}, {0, 4 / std::sqrt(17.0L), -1 / std::sqrt(17.0L)});
  CountingPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, &mirror, &paper, Bitmap(3, 2), ModeReflection, 1.5L);
  Attach(a);
  paper.Calls = 0;
  a.Draw();
  EXPECT_EQ(paper.Calls, 2);  // only the two paths that met the mirror go on to the paper
  EXPECT_FALSE(AllWhite(Image));
}

TEST_F(AnamorphDrawTest, NeverSelected) {
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);
  tAnamorph a(&cam, nullptr, &paper, Bitmap(3, 2), ModeReflection, 1.5L);
  Attach(a);
  const int points[4][2] = {{0, 0}, {226, 193}, {226, 0}, {-5, 9999}};
  for (const auto& p : points) EXPECT_FALSE(a.HitTest(p[0], p[1]));
  a.DrawSelected();
  EXPECT_TRUE(AllWhite(Image));
}

// ---------------------------------------------------------------------------------------------
// Refusals.

TEST(AnamorphPicture, CheckRefusesWhatTheLatticesCannotHold) {
  struct Case {
    int w, h;
    const char* message;  // none: accepted
  };
  const Case cases[] = {
      {1001, 1, "Das Bild ist zu groß: höchstens 1000 × 1000 Pixel, dieses hat 1001 × 1 Pixel."},
      {1, 1001, "Das Bild ist zu groß: höchstens 1000 × 1000 Pixel, dieses hat 1 × 1001 Pixel."},
      {0, 0, "Das Bild ist leer."},
      {1000, 1000, nullptr},
      {1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const Bitmap picture(c.w, c.h);
    if (!c.message) {
      EXPECT_NO_THROW(CheckPicture(picture));
      continue;
    }
    try {
      CheckPicture(picture);
      ADD_FAILURE() << "accepted";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // The constructor refuses it before anything else.
    tcamera cam = DownCamera();
    tPlane paper(NullVec, ZAxis);
    cam.HalfHeight = 3;
    try {
      tAnamorph a(&cam, nullptr, &paper, picture, ModeReflection, 1.5L);
      ADD_FAILURE() << "created";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ((long double)cam.HalfHeight, 3.0L);
  }
}

TEST(AnamorphPicture, SetPictureKeepsTheOldOneOnRefusal) {
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);
  Bitmap first(3, 2);
  first.SetPixel(1, 1, 0x123456);
  tAnamorph a(&cam, nullptr, &paper, first, ModeReflection, 1.5L);
  EXPECT_THROW(a.SetPicture(Bitmap(1001, 1)), VarIraError);
  EXPECT_THROW(a.SetPicture(Bitmap()), VarIraError);
  EXPECT_TRUE(SamePixels(a.Picture, first));
  a.Compute();
  a.SetPicture(Bitmap(5, 4));
  EXPECT_EQ(a.Picture.Width(), 5);
  EXPECT_EQ(a.Picture.Height(), 4);
  EXPECT_FALSE(a.Computed);  // the lattices belong to the old picture
}

// The setup's checks answer with the first problem in the setup dialog's order; the mirror and
// the paper's kind are not theirs to judge.
TEST(AnamorphSetup, FirstProblemInTheDialogsOrder) {
  tcamera cam = DownCamera();
  tPlane plane(NullVec, ZAxis);
  tSphere sphere({0, 0, 0}, 1);
  struct Case {
    const char* name;
    tRayObject* camera;
    tRayObject* paper;
    bool picture;
    std::string message;  // empty: no problem
  };
  const Case cases[] = {
      {"nothing at all", nullptr, nullptr, false, "Keine Kamera gewählt!"},
      {"no camera, the rest there", nullptr, &plane, true, "Keine Kamera gewählt!"},
      {"no paper, no picture", &cam, nullptr, false, "Keine Papier gewählt!"},
      {"no paper and a camera that is none", &plane, nullptr, true, "Keine Papier gewählt!"},
      {"a camera that is none, no picture", &sphere, &plane, false,
       "Als Kamera eignet sich nur eine Kamera."},
      {"no picture", &cam, &plane, false, "Kein Bild geladen!"},
      {"a paper without surface coordinates", &cam, &sphere, true, ""},
      {"everything there", &cam, &plane, true, ""},
  };
  for (const Case& c : cases) {
    const char* problem = SetupProblem(c.camera, c.paper, c.picture);
    EXPECT_EQ(problem ? std::string(problem) : std::string(), c.message) << c.name;
  }
}

TEST(AnamorphPicture, PaperAndCameraMustBeWhatTheyAre) {
  for (std::int32_t kind = KindCone; kind <= KindEllipsoid; ++kind)
    EXPECT_EQ(CanBePaper(kind), kind == KindCylinder || kind == KindPlane) << kind;

  tcamera cam = DownCamera();
  tPlane plane(NullVec, ZAxis);
  tSphere sphere({0, 0, 0}, 1);
  struct Case {
    tRayObject* camera;
    tRayObject* paper;
    const char* message;
  };
  const Case cases[] = {
      {&cam, &sphere, "Als Papier eignen sich nur Ebene und Zylinder."},
      {&cam, &cam, "Als Papier eignen sich nur Ebene und Zylinder."},
      {&plane, &plane, "Als Kamera eignet sich nur eine Kamera."},
      {nullptr, &plane, "Als Kamera eignet sich nur eine Kamera."},
  };
  for (const Case& c : cases) {
    for (bool fromSource : {false, true}) {
      SCOPED_TRACE(std::string(c.message) + (fromSource ? " (file)" : ""));
      try {
        // The file does not exist: camera and paper are refused before it is read.
        if (fromSource) {
          tAnamorph a(c.camera, nullptr, c.paper, "/nonexistent/bild.bmp", ModeReflection, 1.5L);
        } else {
          tAnamorph a(c.camera, nullptr, c.paper, Bitmap(2, 2), ModeReflection, 1.5L);
        }
        ADD_FAILURE() << "created";
      } catch (const VarIraError& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
  EXPECT_THROW(tAnamorph(&cam, nullptr, &plane, "/nonexistent/bild.bmp", ModeReflection, 1.5L), PictureError);
}

// One object in two roles gives noise, not a drawing. The constructor refuses it before the picture
// is read, naming the object as the setup dialog labels it; SharedRoleProblem names the first pair
// in the dialog's order (the camera's pairs too, which the kinds' own checks reach first today).
TEST(AnamorphPicture, OneObjectInTwoRolesIsRefused) {
  tcamera cam = DownCamera();
  tPlane plane(NullVec, ZAxis);
  tCyl cyl({0, 0, 0}, 2);
  cam.Id = 1;
  plane.Id = 3;
  cyl.Id = 12;
  struct Made {
    tRayObject* mirror;
    tRayObject* paper;
    const char* message;
  };
  const Made made[] = {{&plane, &plane, "Ebene 3 kann nicht zugleich Spiegel und Papier sein."},
                       {&cyl, &cyl, "Zylinder 12 kann nicht zugleich Spiegel und Papier sein."}};
  for (const Made& m : made) {
    for (bool fromSource : {false, true}) {
      SCOPED_TRACE(std::string(m.message) + (fromSource ? " (file)" : ""));
      try {
        if (fromSource) {
          tAnamorph a(&cam, m.mirror, m.paper, "/nonexistent/bild.bmp", ModeReflection, 1.5L);
        } else {
          tAnamorph a(&cam, m.mirror, m.paper, Bitmap(2, 2), ModeReflection, 1.5L);
        }
        ADD_FAILURE() << "created";
      } catch (const VarIraError& e) {
        EXPECT_STREQ(e.what(), m.message);
      }
    }
  }

  const auto quoted = [](const tRayObject& obj) { return "„" + ObjectLabel(obj) + "“"; };
  struct Shared {
    tRayObject* camera;
    tRayObject* mirror;
    tRayObject* paper;
    std::string message;
  };
  const Shared shared[] = {
      {&cam, &cam, &plane, "„Kamera 1“ kann nicht zugleich Kamera und Spiegel sein."},
      {&cam, &plane, &cam, "„Kamera 1“ kann nicht zugleich Kamera und Papier sein."},
      {&cam, nullptr, &cam, "„Kamera 1“ kann nicht zugleich Kamera und Papier sein."},
      {&cam, &cam, &cam, "„Kamera 1“ kann nicht zugleich Kamera und Spiegel sein."},
      {&cam, &plane, &plane, "„Ebene 3“ kann nicht zugleich Spiegel und Papier sein."},
      {&cam, &cyl, &plane, ""},
      {&cam, nullptr, &plane, ""},
      {nullptr, nullptr, &plane, ""},
  };
  for (const Shared& c : shared) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(SharedRoleProblem(c.camera, c.mirror, c.paper, quoted), c.message);
  }
}

TEST(AnamorphPicture, TheClipboardSourceCopiesTheClipboardsBitmap) {
  DialogsService saved = Dialogs();
  std::optional<Bitmap> clip;
  Dialogs().ClipboardBitmap = [&] { return clip; };
  tcamera cam = DownCamera();
  tPlane paper(NullVec, ZAxis);

  try {
    tAnamorph a(&cam, nullptr, &paper, ClipboardSource, ModeReflection, 1.5L);
    ADD_FAILURE() << "created";
  } catch (const VarIraError& e) {
    EXPECT_STREQ(e.what(), "Das Bild ist leer.");
  }

  clip = Bitmap(4, 3);
  clip->SetPixel(0, 0, 0x00FF00);
  tAnamorph a(&cam, nullptr, &paper, ClipboardSource, ModeReflection, 1.5L);
  clip->SetPixel(0, 0, 0x0000FF);
  EXPECT_EQ(a.Picture.Width(), 4);
  EXPECT_EQ(a.Picture.Pixel(0, 0), TColor(0x00FF00));
  EXPECT_EQ((long double)a.PixelSize, (long double)Real(1.0L / 3));
  EXPECT_EQ((long double)cam.HalfHeight, (long double)Real(3 * a.PixelSize * 0.5L));
  EXPECT_EQ(a.Mode, ModeReflection);
  EXPECT_EQ((long double)a.IoR, (long double)Real(1.5L));
  Dialogs() = saved;
}

// ---------------------------------------------------------------------------------------------
// The scene.

TEST(AnamorphScene, UsesItsThreeObjects) {
  tcamera cam = DownCamera();
  tSphere mirror({0, 0, 0}, 2);
  tPlane paper(NullVec, ZAxis);
  cam.Id = 1;
  mirror.Id = 2;
  paper.Id = 3;
  tAnamorph with(&cam, &mirror, &paper, Bitmap(2, 2), ModeReflection, 1.5L);
  tAnamorph without(&cam, nullptr, &paper, Bitmap(2, 2), ModeReflection, 1.5L);
  for (int id : {1, 2, 3}) EXPECT_TRUE(with.Uses(id)) << id;
  EXPECT_FALSE(with.Uses(0));
  EXPECT_FALSE(with.Uses(4));
  EXPECT_FALSE(without.Uses(2));
  EXPECT_TRUE(without.Uses(3));
}

TEST(AnamorphScene, RemovingAnObjectRemovesEveryAnamorphosisUsingIt) {
  Bitmap image(SceneImageWidth, SceneImageHeight);
  tView view(image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
  auto* cam = new tcamera(DownCamera());
  auto* mirror = new tSphere({0, 0, 0}, 2);
  auto* paper = new tPlane(NullVec, ZAxis);
  auto* otherPaper = new tPlane({0, 0, -1}, ZAxis);
  for (tRayObject* o : std::vector<tRayObject*>{cam, mirror, paper, otherPaper}) view.Add(o);
  auto add = [&](tRayObject* m, tRayObject* p) {
    auto* a = new tAnamorph(cam, m, p, Bitmap(2, 2), ModeReflection, 1.5L);
    view.CurrentAna = a;
    view.Add(a);
    return a->Id;
  };
  add(mirror, paper);
  const int other = add(nullptr, otherPaper);
  add(mirror, otherPaper);  // current

  RemoveAnamorphosesUsing(view, mirror->Id);
  std::vector<int> left;
  for (tRayObject* o = view.First; o; o = o->Next) left.push_back(o->Id);
  EXPECT_EQ(left, (std::vector<int>{cam->Id, mirror->Id, paper->Id, otherPaper->Id, other}));
  EXPECT_EQ(view.CurrentAna, nullptr);

  RemoveAnamorphosesUsing(view, cam->Id);
  left.clear();
  for (tRayObject* o = view.First; o; o = o->Next) left.push_back(o->Id);
  EXPECT_EQ(left, (std::vector<int>{cam->Id, mirror->Id, paper->Id, otherPaper->Id}));
}

// "Löschen" -> "Anamorphose": the current anamorphosis goes, and with it every one the scene cannot
// draw (a refractive index of 0 divides by 0 in every drawing, so such a one would stop every
// redraw for good); one that draws stays. The scene is redrawn without them.
TEST(AnamorphScene, DeletingTheCurrentOneTakesEveryBrokenOneAlong) {
  struct Case {
    const char* what;
    std::vector<bool> broken;  // the anamorphoses in the order they are added
    int current;               // index of the current one, -1: none
    std::vector<int> left;     // indexes of those that stay
  };
  const Case cases[] = {
      {"the current one is broken", {true}, 0, {}},
      {"a broken earlier one and a good current one", {true, false}, 1, {}},
      {"two broken ones around a good one, none current", {true, false, true}, -1, {1}},
      {"a good earlier one stays", {false, true}, 1, {0}},
      {"nothing current and nothing broken", {false}, -1, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bitmap image(SceneImageWidth, SceneImageHeight);
    tView view(image.GetCanvas(), 0, 0, 20, SceneImageWidth, SceneImageHeight);
    auto* cam = new tcamera(ObliqueCamera());
    auto* mirror = new tSphere(SphereCenter, 1);
    auto* paper = new tPlane(NullVec, ZAxis);
    for (tRayObject* o : std::vector<tRayObject*>{cam, mirror, paper}) view.Add(o);
    std::vector<tRayObject*> anas;
    for (const bool broken : c.broken) {
      auto* a = new tAnamorph(cam, mirror, paper, Bitmap(4, 3), broken ? ModeRefraction : ModeReflection,
                              broken ? 0.0L : 1.5L);
      anas.push_back(a);
      try {
        view.Add(a);  // its redraw fails while a broken one is in the scene
      } catch (const DivisionByZeroError&) {}
    }
    view.CurrentAna = c.current < 0 ? nullptr : anas[std::size_t(c.current)];

    ASSERT_NO_THROW(RemoveCurrentAndBrokenAnamorphoses(view));
    std::vector<tRayObject*> expected{cam, mirror, paper};
    for (int i : c.left) expected.push_back(anas[std::size_t(i)]);
    std::vector<tRayObject*> left;
    for (tRayObject* o = view.First; o; o = o->Next) left.push_back(o);
    EXPECT_EQ(left, expected);
    EXPECT_EQ(view.CurrentAna, nullptr);
    // The image shows the scene without them: a fresh redraw changes nothing.
    const Bitmap shown = image;
    ASSERT_NO_THROW(view.Redraw());
    EXPECT_TRUE(SamePixels(image, shown));
  }
}

TEST(AnamorphCylinderPaper, PictureWidthRunsAlongTheArc) {
  // The eye 8 units in front of a unit cylinder sees the arc between its two tangent points,
  // 2·acos(1/8) ≈ 2.89 radians wide, while the chord between them is 2·sin(acos(1/8)) ≈ 1.98.
  tcamera eye({0, -8, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0});
  tCyl paper({0, 0, 0}, 1);
  tAnamorph ana(&eye, nullptr, &paper, Bitmap(20, 10), ModeReflection, 1.0L);
  ana.Compute();
  const int middle = 5;
  ASSERT_TRUE(ana.PaperHit[0][middle]);
  ASSERT_TRUE(ana.PaperHit[20][middle]);
  const long double width = std::fabs(ana.PaperU[20][middle] - ana.PaperU[0][middle]);
  EXPECT_GT(width, 2.5L);
  EXPECT_LE(width, 2.0L * std::acos(1.0L / 8) + 1e-9L);
  // Along a row the height stays 0; along a column only the height changes.
  EXPECT_NEAR(ana.PaperV[0][middle], 0, 1e-12);
  EXPECT_EQ(ana.PaperU[10][0], ana.PaperU[10][10]);
}
