// The painters over a computed-looking 200 x 200 lattice: the picture laid out as a half ring on
// the paper (radius 5 to 15 scene units), as a cylinder mirror gives it, drawn at 72 dots per inch.
// And the painters on the same drawing as varira-render paints it: the examples' sphere scene on an
// A4 sheet at 600 DPI, in bands for a file.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "painting/PainterChoice.h"
#include "painting/PlasmaPainter.h"
#include "painting/RectPainter.h"
#include "print/Footprint.h"
#include "print/Placement.h"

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

// examples/sphere-on-plane.json with a picture of the same size (64 × 48): the picture reaches the
// sphere's rim, so the cells grow towards its far edge up to the largest "Plasma" fills (one scene
// unit, 236 pixels at 600 DPI), and many of them reach across several bands.
struct SphereScene {
  tcamera Camera{{0, -8, 4}, {0, 1, -0.4L}, {1, 0, 0}, {0, 0, 0}};
  tSphere Mirror{{0, 0, 1}, 1};
  tPlane Paper{{0, 0, 0}, {0, 0, 1}};
  tAnamorph Ana{&Camera, &Mirror, &Paper, Picture(), ModeReflection, 1.33L};
  tSheet Sheet;

  SphereScene() {
    Ana.Compute();
    const tSheetSize a4 = *FormatSize(SheetFormat::A4Portrait);
    Sheet = MakeSheet(a4, PlaceSheet(Ana, a4, MirrorFootprint(Ana)), 600);
  }

  static Bitmap Picture() {
    Bitmap picture(64, 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) picture.SetPixel(x, y, TColor(x * 4) | TColor(y * 5) << 8 | 0x800000);
    return picture;
  }
};

void PaintSphereOnA4(benchmark::State& state, PainterChoice choice) {
  static SphereScene scene;
  std::int64_t pixels = 0;
  for (auto _ : state) {
    const tPixelFrame frame = SheetFrame(scene.Sheet, ScaleForDpi(600));
    const auto painter = MakePainter(choice, scene.Ana, ScaleForDpi(600), &frame, false);
    painter->PaintInBands(FileBandRows(painter->OutWidth, painter->OutHeight), true,
                          [](Bitmap& band, int) { benchmark::DoNotOptimize(band.Bits()); });
    pixels += std::int64_t(painter->OutWidth) * painter->OutHeight;
  }
  state.counters["pixels_per_second"] = benchmark::Counter(double(pixels), benchmark::Counter::kIsRate);
}

}  // namespace

static void BM_PaintRechteck200(benchmark::State& state) { PaintRing<tRectPainter>(state); }
BENCHMARK(BM_PaintRechteck200)->Unit(benchmark::kMillisecond);

static void BM_PaintPlasma200(benchmark::State& state) { PaintRing<tPlasmaPainter>(state); }
BENCHMARK(BM_PaintPlasma200)->Unit(benchmark::kMillisecond);

static void BM_PaintRechteckSphereA4At600(benchmark::State& state) {
  PaintSphereOnA4(state, PainterChoice::Rechteck);
}
BENCHMARK(BM_PaintRechteckSphereA4At600)->Unit(benchmark::kMillisecond);

static void BM_PaintPlasmaSphereA4At600(benchmark::State& state) {
  PaintSphereOnA4(state, PainterChoice::Plasma);
}
BENCHMARK(BM_PaintPlasmaSphereA4At600)->Unit(benchmark::kMillisecond);
