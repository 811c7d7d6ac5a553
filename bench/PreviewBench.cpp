// The eye-view simulation at full size: "Im Spiegel" (one light path per picture pixel, 1000 ×
// 1000) and "Szene" (800 × 800) of a 1000 × 1000 picture through a cylinder mirror onto a plane
// paper, drawn with "Rechteck" at 72 dpi. Both together should take under a second.
#include "anamorphosis/EyeView.h"
#include "objects/Camera.h"
#include "objects/Cylinder.h"
#include "objects/Plane.h"
#include "painting/PainterChoice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
struct Drawn {
  tcamera Camera{{0, -8, 5}, {0, 1, -0.6L}, {1, 0, 0}, {0, 0, 0}};
  tCyl Mirror{{0, 0, 0}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, Picture(), ModeReflection, 1.33L};
  std::unique_ptr<tPainter> Painter;

  Drawn() {
    Ana.Compute();
    Painter = MakePainter(PainterChoice::Rechteck, Ana, ScaleForDpi(72));
    Painter->Paint();
  }
  static Bitmap Picture() {
    Bitmap picture(1000, 1000);
    for (int y = 0; y < 1000; ++y)
      for (int x = 0; x < 1000; ++x) picture.SetPixel(x, y, TColor(x & 0xFF) | TColor(y & 0xFF) << 8);
    return picture;
  }
};

Drawn& TheDrawing() {
  static Drawn drawn;
  return drawn;
}
}  // namespace

static void BM_ViewInMirror1000(benchmark::State& state) {
  Drawn& d = TheDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(ViewInMirror(d.Ana, d.Painter->Bitmap, d.Painter->Frame()));
  state.SetItemsProcessed(state.iterations() * 1000 * 1000);
}
BENCHMARK(BM_ViewInMirror1000)->Unit(benchmark::kMillisecond);

static void BM_ViewOfScene1000(benchmark::State& state) {
  Drawn& d = TheDrawing();
  for (auto _ : state) benchmark::DoNotOptimize(ViewOfScene(d.Ana, d.Painter->Bitmap, d.Painter->Frame()));
  state.SetItemsProcessed(state.iterations() * 800 * 800);
}
BENCHMARK(BM_ViewOfScene1000)->Unit(benchmark::kMillisecond);

static void BM_BothViews1000(benchmark::State& state) {
  Drawn& d = TheDrawing();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ViewInMirror(d.Ana, d.Painter->Bitmap, d.Painter->Frame()));
    benchmark::DoNotOptimize(ViewOfScene(d.Ana, d.Painter->Bitmap, d.Painter->Frame()));
  }
}
BENCHMARK(BM_BothViews1000)->Unit(benchmark::kMillisecond);
