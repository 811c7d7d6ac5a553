// Cost of storing into a Real and of the vector operations built on it.
#include "core/VecMath.h"

#include <benchmark/benchmark.h>

static void BM_RealStore(benchmark::State& state) {
  long double x = 0.1L;
  for (auto _ : state) {
    Real r(x);
    benchmark::DoNotOptimize(r);
    x += 1e-7L;
  }
}
BENCHMARK(BM_RealStore);

static void BM_VecCross(benchmark::State& state) {
  tVector a{1.5L, -2, 0.25L}, b{0.1L, 3, -7};
  for (auto _ : state) {
    VecCross(a, b, a);
    benchmark::DoNotOptimize(a);
    a.x = 1.5L;
  }
}
BENCHMARK(BM_VecCross);

static void BM_VecNormalize(benchmark::State& state) {
  // The input goes through memory the compiler cannot see into: an inline normalisation of a
  // constant would otherwise be worked out while compiling.
  for (auto _ : state) {
    tVector v{3, 4, 12};
    benchmark::DoNotOptimize(v);
    VecNormalize(v);
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_VecNormalize);

static void BM_VecDot(benchmark::State& state) {
  tVector a{1.5L, -2, 0.25L}, b{0.1L, 3, -7};
  for (auto _ : state) {
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(VecDot(a, b));
  }
}
BENCHMARK(BM_VecDot);
