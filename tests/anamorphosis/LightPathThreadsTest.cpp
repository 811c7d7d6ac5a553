// The computation and the light paths split between threads: the same lattices, progress and
// errors as one thread.
#include "anamorphosis/LightPathThreads.h"

#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"
#include "support/MeshFixtures.h"
#include "support/RecordingProgress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Every lattice point, hits and coordinates, as exact values.
std::vector<long double> Lattices(const tAnamorph& a) {
  std::vector<long double> values;
  for (int i = 0; i <= a.Picture.Width(); ++i)
    for (int j = 0; j <= a.Picture.Height(); ++j)
      values.insert(values.end(), {a.PaperHit[i][j] ? 1.0L : 0.0L, a.PaperU[i][j], a.PaperV[i][j]});
  return values;
}

int Hits(const tAnamorph& a) {
  int hits = 0;
  for (int i = 0; i <= a.Picture.Width(); ++i)
    for (int j = 0; j <= a.Picture.Height(); ++j) hits += a.PaperHit[i][j] ? 1 : 0;
  return hits;
}

// A light path over a camera and a plane paper that ForEachLine can copy.
struct PlainPath {
  tcamera Camera{{0, 0, 10}, {0, 0, -1}, {1, 0, 0}, {0, 0, 0}};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tLightPath Path{&Camera, nullptr, &Paper, ModeReflection, 1.0L};
};

// A mirror of this kind in front of the camera of LatticesAndProgressAreThoseOfOneThread; null
// for "none".
std::unique_ptr<tRayObject> MirrorOf(const std::string& kind) {
  if (kind == "sphere") return std::make_unique<tSphere>(tVector{0, 0, 1}, 1);
  if (kind == "cylinder") return std::make_unique<tCyl>(tVector{0, 0, 0}, 1);
  if (kind == "cone") return std::make_unique<tCone>(tVector{0, 0, 0}, 1, 2);
  if (kind == "ellipsoid") return std::make_unique<tEllips>(tVector{0, 0, 1}, 1, 0.7L, 1.2L);
  if (kind == "mesh") return meshfix::MeshOf(meshfix::Ball(12, 24, 1), {0, 0, 1});
  if (kind == "plane") return std::make_unique<tPlane>(tVector{0, 1, 0}, tVector{0, -1, 1});
  return nullptr;
}

}  // namespace

// Every mirror kind, both projections and both modes: the lattices of any number of threads are
// those of one thread, bit for bit, and so are the progress reports (each position once, the
// maximum last).
TEST(LightPathThreads, LatticesAndProgressAreThoseOfOneThread) {
  for (const char* kind : {"sphere", "cylinder", "cone", "ellipsoid", "mesh", "plane", "none"}) {
    for (const std::int32_t projection : {ProjPerspective, ProjParallel}) {
      for (const std::int32_t mode : {ModeReflection, ModeRefraction}) {
        SCOPED_TRACE(std::string(kind) + (projection == ProjParallel ? " parallel" : " perspective") +
                     (mode == ModeRefraction ? " refraction" : " reflection"));
        tcamera cam({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
        cam.ProjType = projection;
        const std::unique_ptr<tRayObject> mirror = MirrorOf(kind);
        tPlane paper({0, 0, 0}, {0, 0, 1});
        tAnamorph a(&cam, mirror.get(), &paper, Bitmap(37, 23), mode, 1.5L);
        const tOwnPath own(a.Path());
        ASSERT_NE(own.Path.Camera, a.Camera) << "the threads must get copies";
        ASSERT_NE(own.Path.Paper, a.Paper);
        if (mirror) {
          ASSERT_NE(own.Path.Mirror, a.Mirror);
        }

        std::vector<std::vector<long double>> results;
        std::vector<std::vector<std::string>> reports;
        for (const int threads : {1, 2, 5}) {
          RecordingProgress progress;
          a.Compute(threads);
          results.push_back(Lattices(a));
          reports.push_back(progress.Calls);
        }
        EXPECT_GT(Hits(a), 0);
        EXPECT_EQ(results[1], results[0]);
        EXPECT_EQ(results[2], results[0]);
        std::vector<std::string> expected = {"show", "max 37"};
        for (int i = 0; i <= 37; ++i) expected.push_back("pos " + std::to_string(i));
        expected.push_back("hide");
        for (const auto& calls : reports) EXPECT_EQ(calls, expected);
      }
    }
  }
}

// The error raised is that of the lowest failing line, also when a higher line fails first: here
// line 3 waits until line 9 has failed. No count is reported beyond the finished lines.
TEST(LightPathThreads, TheLowestFailingLineGivesTheError) {
  for (const int threads : {2, 3, 8}) {
    SCOPED_TRACE(threads);
    PlainPath p;
    std::atomic<bool> higherFailed{false};
    std::vector<int> done;
    try {
      ForEachLine(
          p.Path, 40, threads,
          [&](int k, tLightPath&) {
            if (k == 3) {
              higherFailed.wait(false);
              throw DivisionByZeroError();
            }
            if (k == 9) {
              higherFailed = true;
              higherFailed.notify_all();
              throw OverflowError();
            }
            if (k > 9) throw InvalidOperationError();
          },
          [&](int n) { done.push_back(n); });
      ADD_FAILURE() << "no error raised";
    } catch (const DivisionByZeroError&) {}
    for (std::size_t n = 0; n < done.size(); ++n) EXPECT_EQ(done[n], int(n) + 1);
    EXPECT_LT(done.size(), 40u);
  }
}

// A camera of a class of its own that does not clone itself would be copied as a plain camera:
// several threads refuse it before any line runs, one thread follows the scene's own objects.
TEST(LightPathThreads, AnObjectThatCannotBeCopiedIsNotCutDown) {
  struct OwnCamera : tcamera {
    using tcamera::tcamera;
  };
  OwnCamera cam({0, 0, 10}, {0, 0, -1}, {1, 0, 0}, {0, 0, 0});
  tPlane paper({0, 0, 0}, {0, 0, 1});
  const tLightPath path{&cam, nullptr, &paper, ModeReflection, 1.0L};
  std::vector<int> order;
  const auto line = [&](int k, tLightPath& own) {
    EXPECT_EQ(own.Camera, &cam);
    order.push_back(k);
  };
  EXPECT_THROW(ForEachLine(path, 6, 4, line, [](int) {}), AbstractError);
  EXPECT_TRUE(order.empty());
  ForEachLine(path, 6, 1, line, [](int) {});
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// An error from the progress report (the user stopping the work) is the one raised, also when a
// later line fails meanwhile, and nothing is reported after it. The other threads' lines after the
// first three wait until the report fails, then race towards the failing line.
TEST(LightPathThreads, AnErrorFromTheReportIsTheOneRaised) {
  PlainPath p;
  std::atomic<bool> stopped{false};
  std::vector<int> done;
  try {
    ForEachLine(
        p.Path, 1000, 3,
        [&](int k, tLightPath& own) {
          if (own.Camera != &p.Camera && k > 2) stopped.wait(false);  // a thread of its own
          if (k == 999) throw OverflowError();
        },
        [&](int n) {
          done.push_back(n);
          if (n == 2) {
            stopped = true;
            stopped.notify_all();
            throw std::runtime_error("stopped");
          }
        });
    ADD_FAILURE() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "stopped");
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

// VARIRA_THREADS chooses the number of threads unless the caller asks for one.
TEST(LightPathThreads, TheEnvironmentChoosesTheThreads) {
  const char* saved = std::getenv("VARIRA_THREADS");
  const std::string old = saved != nullptr ? saved : "";
  setenv("VARIRA_THREADS", "1", 1);
  EXPECT_EQ(WorkThreads(), 1);
  EXPECT_EQ(WorkThreads(3), 3);
  setenv("VARIRA_THREADS", "7", 1);
  EXPECT_EQ(WorkThreads(), 7);
  for (const char* bad : {"0", "-2", "zwei", ""}) {
    setenv("VARIRA_THREADS", bad, 1);
    EXPECT_GE(WorkThreads(), 1) << bad;
  }
  if (saved != nullptr) {
    setenv("VARIRA_THREADS", old.c_str(), 1);
  } else {
    unsetenv("VARIRA_THREADS");
  }
}

// A computation that fails on its threads (a refractive index of 0 divides by 0 on every ray that
// meets the mirror) raises that error and leaves the previous lattices as they were.
TEST(LightPathThreads, AFailedComputationKeepsThePreviousLattices) {
  tcamera cam({0, -6, 4}, {0, 2, -1}, {1, 0, 0}, {0, 0, 0});
  tSphere mirror({0, 0, 1}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph a(&cam, &mirror, &paper, Bitmap(30, 20), ModeReflection, 1.5L);
  a.Compute(3);
  const std::vector<long double> before = Lattices(a);
  a.Mode = ModeRefraction;
  a.IoR = 0.0L;
  cam.Modified = true;
  EXPECT_THROW(a.Compute(3), DivisionByZeroError);
  EXPECT_EQ(Lattices(a), before);
  EXPECT_TRUE(cam.Modified);
}
