// The drawing primitives the painters lean on hardest: many small cells and long lines.
#include "platform/Canvas.h"

#include <benchmark/benchmark.h>

#include <array>

// One cell of a painted picture: a 3 x 3 pixel quadrilateral, moved about a 500 x 500 bitmap.
static void BM_PolygonSmallCell(benchmark::State& state) {
  Bitmap bm(500, 500);
  Canvas& canvas = bm.GetCanvas();
  canvas.Brush.Color = 0x3366CC;
  canvas.Pen.Color = 0x3366CC;
  int x = 0, y = 0;
  for (auto _ : state) {
    const std::array<TPoint, 4> cell = {{{x, y}, {x + 3, y}, {x + 3, y + 3}, {x, y + 3}}};
    canvas.Polygon(cell);
    x += 3;
    if (x >= 497) {
      x = 0;
      y = y >= 494 ? 0 : y + 3;
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PolygonSmallCell);

// A line across the whole bitmap, alternately shallow and steep.
static void BM_LineAcross(benchmark::State& state) {
  Bitmap bm(500, 500);
  Canvas& canvas = bm.GetCanvas();
  bool steep = false;
  for (auto _ : state) {
    if (steep) {
      canvas.MoveTo(10, 0);
      canvas.LineTo(489, 499);
    } else {
      canvas.MoveTo(0, 17);
      canvas.LineTo(499, 311);
    }
    steep = !steep;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineAcross);
