// The tolerance of an anamorphosis: the intervals and the 41 × 41 map for a 1000 × 1000 picture
// on a cylinder mirror, printed at 300 DPI, from lattices computed once beforehand.
#include "anamorphosis/Tolerance.h"

#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "print/Drawing.h"

#include <benchmark/benchmark.h>

namespace {
struct CylinderPrint {
  CylinderPrint() {
    Ana.Compute();
    tDrawingSettings settings;
    settings.Dpi = 300;
    Drawing = std::make_unique<tDrawing>(Ana, settings);
  }
  tcamera Camera{{0, -8, 5}, {0, 1, -0.6}, {1, 0, 0}, {0, 0, 0}};
  tCyl Mirror{{0, 0, 0}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, Bitmap(1000, 1000), ModeReflection, 1.0L};
  std::unique_ptr<tDrawing> Drawing;
};
}  // namespace

static void BM_ToleranceCylinder1000(benchmark::State& state) {
  static CylinderPrint print;
  for (auto _ : state) {
    const tToleranceProbe probe(print.Ana, print.Drawing->Frame());
    const tTolerance found = probe.Find(DefaultToleranceLimit);
    const tToleranceMap map = probe.Map(DefaultToleranceLimit);
    benchmark::DoNotOptimize(found.SidewaysCm.High);
    benchmark::DoNotOptimize(map.Distortion.data());
  }
}
BENCHMARK(BM_ToleranceCylinder1000)->Unit(benchmark::kMillisecond);
