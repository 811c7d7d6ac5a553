// The anamorphosis computation: one light path per pixel corner, here 101 × 101 of them through a
// sphere mirror onto a plane paper, with the picture fit that starts every computation.
#include "anamorphosis/Anamorphosis.h"

#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"

#include <benchmark/benchmark.h>

namespace {
void RunCompute(benchmark::State& state, std::int32_t mode) {
  tcamera camera({0, -6, 4}, {0, 2, -1}, {1, 0, 0}, {0, 0, 0});
  tSphere mirror({0, 0, 1}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, Bitmap(100, 100), mode, 1.5L);
  for (auto _ : state) {
    ana.Compute();
    benchmark::DoNotOptimize(ana.PaperU[50][50]);
  }
  state.SetItemsProcessed(state.iterations() * 101 * 101);
}
}  // namespace

static void BM_ComputeReflection100(benchmark::State& state) { RunCompute(state, ModeReflection); }
BENCHMARK(BM_ComputeReflection100)->Unit(benchmark::kMillisecond);

static void BM_ComputeRefraction100(benchmark::State& state) { RunCompute(state, ModeRefraction); }
BENCHMARK(BM_ComputeRefraction100)->Unit(benchmark::kMillisecond);
