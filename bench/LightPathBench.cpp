// Light paths per second of the computation at full size: 1001 × 1001 paths through a cylinder
// mirror onto a plane paper, on one thread and on every core (VARIRA_THREADS, which the
// computation reads each time it runs), computed again and again. The scene is
// examples/cylinder-mirror.json's.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace {
void RunCylinderPaths(benchmark::State& state, unsigned threads) {
  setenv("VARIRA_THREADS", std::to_string(threads).c_str(), 1);
  tcamera camera({0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0});
  tCyl mirror({0, 0, 0}, 1);
  tPlane paper({0, 0, 0}, {0, 0, 1});
  tAnamorph ana(&camera, &mirror, &paper, Bitmap(1000, 1000), ModeReflection, 1.33L);
  // Once before timing: the first computation also makes the lattices it reuses from then on, as
  // when a scene is changed and computed again.
  ana.Compute();
  for (auto _ : state) {
    ana.Compute();
    benchmark::DoNotOptimize(ana.PaperU[500][500]);
  }
  unsetenv("VARIRA_THREADS");
  state.SetItemsProcessed(state.iterations() * 1001 * 1001);
  state.SetLabel(std::to_string(threads) + " threads");
}
}  // namespace

static void BM_CylinderPathsOneThread(benchmark::State& state) { RunCylinderPaths(state, 1); }
BENCHMARK(BM_CylinderPathsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_CylinderPathsAllThreads(benchmark::State& state) {
  RunCylinderPaths(state, std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_CylinderPathsAllThreads)->Unit(benchmark::kMillisecond)->UseRealTime();
