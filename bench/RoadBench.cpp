// The whole road at full size: a 1000 × 1000 picture through a sphere mirror onto a plane paper.
// Reports light paths per second for the computation and painted output pixels per second for
// each painter. A picture fitted to the sphere reaches its rim, whose reflections land kilometres
// away, so the scale is chosen to give a bitmap of about four million pixels.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/PainterChoice.h"

#include <benchmark/benchmark.h>

namespace {
struct Road {
  tcamera Camera{{0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0}};
  tSphere Mirror{{0, 0, 1}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, Picture(), ModeReflection, 1.33L};

  static Bitmap Picture() {
    Bitmap picture(1000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1000; ++x) picture.SetPixel(x, y, TColor(x & 0xFF) | TColor(y & 0xFF) << 8);
    return picture;
  }
};

Road& ComputedRoad() {
  static Road road;
  if (!road.Ana.Computed) road.Ana.Compute();
  return road;
}

// Output pixels per scene unit for a bitmap of about four million pixels.
Real BenchScale(const tAnamorph& ana) {
  const auto probe = MakePainter(PainterChoice::Punkt, ana, 1e-6L);
  const long double area = (probe->MaxU - probe->MinU) * (probe->MaxV - probe->MinV);
  return Sqrt(4e6L / area);
}

void PaintRoad(benchmark::State& state, PainterChoice choice) {
  Road& road = ComputedRoad();
  const Real scale = BenchScale(road.Ana);
  std::int64_t pixels = 0;
  for (auto _ : state) {
    auto painter = MakePainter(choice, road.Ana, scale);
    painter->Paint();
    pixels += std::int64_t(painter->OutWidth) * painter->OutHeight;
  }
  state.counters["pixels_per_second"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}
}  // namespace

static void BM_Compute1000(benchmark::State& state) {
  Road road;
  for (auto _ : state) road.Ana.Compute();
  state.counters["light_paths_per_second"] =
      benchmark::Counter(double(state.iterations()) * 1001 * 1001, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Compute1000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PaintPlasma1000(benchmark::State& state) { PaintRoad(state, PainterChoice::Plasma); }
BENCHMARK(BM_PaintPlasma1000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PaintRechteck1000(benchmark::State& state) { PaintRoad(state, PainterChoice::Rechteck); }
BENCHMARK(BM_PaintRechteck1000)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_PaintPunkt1000(benchmark::State& state) { PaintRoad(state, PainterChoice::Punkt); }
BENCHMARK(BM_PaintPunkt1000)->Unit(benchmark::kMillisecond)->Iterations(1);
