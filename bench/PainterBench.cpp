// The painters over a computed-looking 200 x 200 lattice: the picture laid out as a half ring on
// the paper (radius 5 to 15 scene units), as a cylinder mirror gives it, drawn at 72 dots per inch.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int Side = 200;

const tAnamorph& RingAnamorph() {
  static tcamera camera(NullVec, YAxis, XAxis, NullVec);
  static tPlane paper(NullVec, ZAxis);
  static const std::unique_ptr<tAnamorph> ana = [] {
    Bitmap picture(Side, Side);
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x)
        picture.SetPixel(x, y, TColor((x * 7) & 0xFF) | TColor((y * 5) & 0xFF) << 8 | 0x400000);
    auto a = std::make_unique<tAnamorph>(&camera, nullptr, &paper, picture, ModeReflection, 1.0L);
    for (int i = 0; i <= Side; ++i)
      for (int j = 0; j <= Side; ++j) {
        const long double angle = std::numbers::pi_v<long double> * i / Side;
        const long double radius = 5 + 10.0L * j / Side;
        a->PaperHit[i][j] = true;
        a->PaperU[i][j] = radius * std::cos(angle);
        a->PaperV[i][j] = radius * std::sin(angle);
      }
    return a;
  }();
  return *ana;
}

template <class Painter>
void PaintRing(benchmark::State& state) {
  const tAnamorph& ana = RingAnamorph();
  const Real scale = 72 / 2.54L;
  for (auto _ : state) {
    Painter painter(ana, scale);
    painter.Paint();
    benchmark::DoNotOptimize(painter.Bitmap.Bits());
  }
  state.SetItemsProcessed(state.iterations() * Side * Side);
}

}  // namespace

static void BM_PaintRechteck200(benchmark::State& state) { PaintRing<tRectPainter>(state); }
BENCHMARK(BM_PaintRechteck200)->Unit(benchmark::kMillisecond);

static void BM_PaintPlasma200(benchmark::State& state) { PaintRing<tPlasmaPainter>(state); }
BENCHMARK(BM_PaintPlasma200)->Unit(benchmark::kMillisecond);
