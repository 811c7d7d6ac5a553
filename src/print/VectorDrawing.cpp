/*
 * Turns a picture's border, the marks and the drawing grid into polylines and labels for an SVG
 * page. Positions from each source pass through Cm, so the parts line up. DrawingLines sends the
 * four sides of the lattice through Edge and appends what MarkPolylines gives, while AddGridLines
 * and AddMarkTexts append to a page the caller holds.
 */
#include "print/VectorDrawing.h"

#include "print/Marks.h"

namespace {
// Frame position (x, y) in cm from the drawing's top-left corner.
SvgPoint Cm(const tPixelFrame& frame, long double x, long double y) {
  // A whole frame position is the middle of its pixel, hence the half: at Scale 40, position 0
  // lies at 0.0125 cm.
  return {double((x + 0.5L) / frame.Scale), double((y + 0.5L) / frame.Scale)};
}

// Walks n + 1 lattice points, starting a new polyline after every point that missed the paper.
template <class At>
void Edge(const tAnamorph& anamorph, const tPixelFrame& frame, int n, At at,
          std::vector<SvgPolyline>& lines) {
  SvgPolyline line;
  const auto flush = [&] {
    // A run of one point has no length to draw and is dropped. Clearing in both cases keeps the
    // next run from joining across the gap.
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
    line.push_back(Cm(frame, frame.X(u), frame.Y(v)));
  }
  flush();
}
}  // namespace

std::vector<SvgPolyline> DrawingLines(const tAnamorph& anamorph, const tPixelFrame& frame,
                                      const std::vector<tMarkLine>& marks) {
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
  for (SvgPolyline& line : MarkPolylines(frame, marks)) lines.push_back(std::move(line));
  return lines;
}

std::vector<SvgPolyline> MarkPolylines(const tPixelFrame& frame, const std::vector<tMarkLine>& marks) {
  std::vector<SvgPolyline> lines;
  for (const tMarkLine& m : marks) lines.push_back({Cm(frame, m.X0, m.Y0), Cm(frame, m.X1, m.Y1)});
  return lines;
}

// Height is a length, not a position, so it gets no half pixel: 20 pixels at Scale 40 make 0.5 cm.
void AddMarkTexts(const tPixelFrame& frame, const std::vector<tMarkText>& texts, tVectorPage& page) {
  for (const tMarkText& row : texts)
    page.Labels.push_back({Cm(frame, row.X, row.Y), double(row.Height / frame.Scale), row.Text});
}

void AddGridLines(const tGridDrawing& grid, const tPixelFrame& frame, tVectorPage& page) {
  for (const auto& line : grid.Lines) {
    SvgPolyline& out = page.Lines.emplace_back();
    for (const tFramePoint& p : line) out.push_back(Cm(frame, p.X, p.Y));
  }
  // The label height is already in cm and, unlike that of the marks' texts, does not depend on
  // Scale.
  for (const tGridLabel& label : grid.Labels)
    page.Labels.push_back({Cm(frame, label.Centre.X, label.Centre.Y), double(GridLabelCm), label.Text});
}
