// The lattices of every mirror kind (and none) on both papers, through both projections, reflected
// and refracted, pinned bit for bit: a change of the light path's code that moves a single stored
// value, or the error a computation raises, fails here. The example scenes pin the usual cases
// through whole renders; this table covers the combinations they leave out.
#include "anamorphosis/Anamorphosis.h"

#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

enum class MirrorKind { None, Sphere, Cylinder, Cone, Ellipsoid, Plane };
enum class PaperKind { Plane, Cylinder };

struct PinnedPath {
  MirrorKind Mirror;
  PaperKind Paper;
  std::int32_t Projection;
  std::int32_t Mode;
  const char* Expected;  // "hits <n> size <PixelSize %a> hash <FNV-1a>" or "error <message>"
};

// FNV-1a, 64 bits, over the bytes of one value.
template <class T>
void Mix(std::uint64_t& h, const T& value) {
  const auto bytes = std::bit_cast<std::array<unsigned char, sizeof(T)>>(value);
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
}

std::unique_ptr<tRayObject> MakeMirror(MirrorKind kind) {
  switch (kind) {
    case MirrorKind::None:
      return nullptr;
    case MirrorKind::Sphere:
      return std::make_unique<tSphere>(tVector{0, 0, 1.5L}, 1);
    case MirrorKind::Cylinder:
      return std::make_unique<tCyl>(tVector{0, 0.5L, 0}, 1);
    case MirrorKind::Cone:
      return std::make_unique<tCone>(tVector{0, 0, 0}, 1, 2);
    case MirrorKind::Ellipsoid:
      return std::make_unique<tEllips>(tVector{0, 0, 1}, 1, 2, 1);
    case MirrorKind::Plane:
      return std::make_unique<tPlane>(tVector{0, 1, 0}, tVector{0, -0.6L, 0.8L});
  }
  return nullptr;
}

std::unique_ptr<tRayObject> MakePaper(PaperKind kind) {
  // The cylinder paper stands around the whole scene, the eye outside it.
  if (kind == PaperKind::Cylinder) return std::make_unique<tCyl>(tVector{0, 0, 0}, 6);
  return std::make_unique<tPlane>(tVector{0, 0, 0}, tVector{0, 0, 1});
}

// The lattices of a 24 × 18 picture, computed on one thread, as the pinned text.
std::string Fingerprint(const PinnedPath& p) {
  tcamera camera({0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0});
  camera.ProjType = p.Projection;
  const auto mirror = MakeMirror(p.Mirror);
  const auto paper = MakePaper(p.Paper);
  tAnamorph ana(&camera, mirror.get(), paper.get(), Bitmap(24, 18), p.Mode, 1.5L);
  try {
    ana.Compute(1);
  } catch (const VarIraError& e) {
    return std::string("error ") + e.what();
  }
  std::uint64_t h = 0xcbf29ce484222325ull;
  int hits = 0;
  for (int i = 0; i <= 24; ++i) {
    for (int j = 0; j <= 18; ++j) {
      hits += ana.PaperHit[i][j] ? 1 : 0;
      Mix(h, ana.PaperHit[i][j]);
      Mix(h, double(ana.PaperU[i][j]));
      Mix(h, double(ana.PaperV[i][j]));
    }
  }
  char text[128];
  std::snprintf(text, sizeof text, "hits %d size %a hash 0x%016llx", hits, double(ana.PixelSize),
                static_cast<unsigned long long>(h));
  return text;
}

const PinnedPath PinnedPaths[] = {
#include "LightPathPinned.inc"
};

class LightPathPinnedTest : public ::testing::TestWithParam<PinnedPath> {};

TEST_P(LightPathPinnedTest, LatticesAreUnchanged) { EXPECT_EQ(Fingerprint(GetParam()), GetParam().Expected); }

const char* const MirrorNames[] = {"None", "Sphere", "Cylinder", "Cone", "Ellipsoid", "Plane"};

INSTANTIATE_TEST_SUITE_P(AllKinds, LightPathPinnedTest, ::testing::ValuesIn(PinnedPaths),
                         [](const ::testing::TestParamInfo<PinnedPath>& info) {
                           const PinnedPath& p = info.param;
                           return std::string(MirrorNames[int(p.Mirror)]) +
                                  (p.Paper == PaperKind::Plane ? "_OnPlane" : "_OnCylinder") +
                                  (p.Projection == ProjPerspective ? "_Perspective" : "_Parallel") +
                                  (p.Mode == ModeReflection ? "_Reflection" : "_Refraction");
                         });

}  // namespace
