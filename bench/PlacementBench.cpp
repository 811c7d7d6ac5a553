// The sheet's automatic placement over a full 1001 × 1001 lattice (a 1000 × 1000 picture) laid out
// as a ring around a sphere's footprint, as a sphere mirror spreads it: one pass over the cells
// into the summed-area table over the 1 mm grid of corners, and the coverage of the corner chosen.
// And a whole A4 drawing at 300 DPI of that lattice, most of which lies off the sheet.
#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "print/Drawing.h"
#include "print/Placement.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr int Side = 1000;

const tAnamorph& RingAroundSphere() {
  static tcamera camera(NullVec, YAxis, XAxis, NullVec);
  static tPlane paper(NullVec, ZAxis);
  static tSphere sphere(tVector{0, 0, 1}, 1);
  static const std::unique_ptr<tAnamorph> ana = [] {
    Bitmap picture(Side, Side);
    for (int y = 0; y < Side; ++y)
      for (int x = 0; x < Side; ++x)
        picture.SetPixel(x, y, TColor(x & 0xFF) | TColor(y & 0xFF) << 8 | 0x400000);
    auto a = std::make_unique<tAnamorph>(&camera, nullptr, &paper, picture, ModeReflection, 1.0L);
    a->Mirror = &sphere;
    // Radii from 1 cm out to 600 cm, growing fast toward the rim as a sphere's reflections do.
    for (int i = 0; i <= Side; ++i)
      for (int j = 0; j <= Side; ++j) {
        const long double angle = 2 * std::numbers::pi_v<long double> * i / Side;
        const long double radius = 1 + 600 * std::pow(j / (long double)Side, 4);
        a->PaperHit[i][j] = true;
        a->PaperU[i][j] = radius * std::cos(angle);
        a->PaperV[i][j] = radius * std::sin(angle) - 5;
      }
    return a;
  }();
  return *ana;
}

void PlaceOnA3(benchmark::State& state) {
  const tAnamorph& ana = RingAroundSphere();
  const auto footprint = MirrorFootprint(ana);
  const tSheetSize a3{29.7L, 42};
  for (auto _ : state) {
    const tPaperPoint corner = PlaceSheet(ana, a3, footprint);
    benchmark::DoNotOptimize(SheetCoverage(ana, tSheet{corner, a3, 0, 0}));
  }
  state.SetItemsProcessed(state.iterations() * Side * Side);
}
BENCHMARK(PlaceOnA3)->Unit(benchmark::kMillisecond);

void DrawA4At300Dpi(benchmark::State& state) {
  const tAnamorph& ana = RingAroundSphere();
  tDrawingSettings settings;
  settings.Dpi = 300;
  settings.Sheet = tSheetSize{21, 29.7L};
  for (auto _ : state) {
    tDrawing drawing(ana, settings);
    drawing.Paint();
    benchmark::DoNotOptimize(drawing.Painter().Bitmap.Bits());
  }
}
BENCHMARK(DrawA4At300Dpi)->Unit(benchmark::kMillisecond);

}  // namespace
