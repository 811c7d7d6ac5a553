/*
 * Turns the picture's outline on the paper, and on request the mark lines, into polylines.
 * DrawingLines sends the four picture edges through Edge, which appends its runs to one shared
 * list, then adds each mark as a line of two points. Both divide frame positions by the same
 * scale, so outline and marks fit together.
 */
#include "painting/VectorDrawing.h"

#include "painting/Marks.h"

namespace {
// Walks n + 1 lattice points, starting a new polyline after every point that missed the paper.
template <class At>
void Edge(const tAnamorph& anamorph, const tPixelFrame& frame, int n, At at,
          std::vector<SvgPolyline>& lines) {
  SvgPolyline line;
  const auto flush = [&] {
    // A run of a single point has no segment to draw and is dropped.
    if (line.size() >= 2) lines.push_back(line);
    line.clear();
  };
  for (int k = 0; k <= n; ++k) {
    const auto [i, j] = at(k);
    if (!anamorph.PaperHit[i][j]) {
      flush();
      continue;
    }
    const long double u = (long double)anamorph.PaperU[i][j], v = (long double)anamorph.PaperV[i][j];
    line.push_back({double((frame.X(u) + 0.5L) / frame.Scale), double((frame.Y(v) + 0.5L) / frame.Scale)});
  }
  // The last run has no miss after it to end it.
  flush();
}
}  // namespace

std::vector<SvgPolyline> DrawingLines(const tAnamorph& anamorph, const tPixelFrame& frame, bool marks,
                                      const std::optional<tFootprint>& footprint) {
  std::vector<SvgPolyline> lines;
  const int w = anamorph.Picture.Width(), h = anamorph.Picture.Height();
  if (w > 0 && h > 0) {
    // Bottom, right, top and left edge of the picture, each from its lattice corner.
    Edge(
        anamorph, frame, w,
        [](int k) {
          return std::pair{k, 0};
        },
        lines);
    Edge(
        anamorph, frame, h,
        [w](int k) {
          return std::pair{w, k};
        },
        lines);
    Edge(
        anamorph, frame, w,
        [h, w](int k) {
          // Counts down so that the edges follow one another round the picture: (0, 0), (w, 0),
          // (w, h), (0, h) and back.
          return std::pair{w - k, h};
        },
        lines);
    Edge(
        anamorph, frame, h,
        [h](int k) {
          return std::pair{0, h - k};
        },
        lines);
  }
  if (marks)
    for (const tMarkLine& m : MarkLines(frame, anamorph, footprint))
      lines.push_back({{double((m.X0 + 0.5L) / frame.Scale), double((m.Y0 + 0.5L) / frame.Scale)},
                       {double((m.X1 + 0.5L) / frame.Scale), double((m.Y1 + 0.5L) / frame.Scale)}});
  return lines;
}
