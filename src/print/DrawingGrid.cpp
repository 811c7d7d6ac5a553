#include "print/DrawingGrid.h"

#include "platform/Errors.h"
#include "print/GlyphFont.h"
#include "print/Marks.h"

#include <algorithm>
#include <cmath>
#include <optional>

const char* const GridSizeMessage = "Das Raster braucht 1 bis 200 Spalten und Zeilen.";

void CheckGridSettings(const tGridSettings& grid) {
  if (grid.Columns < 1 || grid.Columns > MaxGridCells || grid.Rows < 1 || grid.Rows > MaxGridCells)
    throw VarIraError(GridSizeMessage);
}

std::vector<int> GridPositions(int pixels, int n) {
  std::vector<int> at;
  for (int k = 0; k <= n; ++k) at.push_back(Round((long double)k * pixels / n));
  return at;
}

std::string ColumnLabel(int k) {
  std::string label;
  for (++k; k > 0; k = (k - 1) / 26) label.insert(label.begin(), char('A' + (k - 1) % 26));
  return label;
}

namespace {
// Deeper than this a segment is not split again: 2^10 parts between two lattice points.
constexpr int MaxSplits = 10;
// A label stands this many of its heights beyond the picture's edge, centre to edge.
constexpr long double LabelDistance = 0.9L;

class tGridTracer {
public:
  tGridTracer(const tAnamorph& anamorph, const tPixelFrame& frame)
      : Anamorph(anamorph),
        Frame(frame),
        Path(anamorph.Path()),
        Live(!anamorph.OutOfDate() && anamorph.Camera != nullptr && anamorph.Paper != nullptr) {}

  // The paper point of lattice position (i, j) as the lattices hold it.
  std::optional<tFramePoint> Lattice(int i, int j) const {
    if (!Anamorph.PaperHit[i][j]) return std::nullopt;
    return At(Anamorph.PaperU[i][j], Anamorph.PaperV[i][j]);
  }
  // The paper point of a position between lattice points, followed now; none when the light
  // misses the paper or its path fails.
  std::optional<tFramePoint> Follow(long double i, long double j) {
    if (!Live) return std::nullopt;
    try {
      tRay ray{};
      if (!Path.FollowToPaper(Anamorph.LatticeS(i), Anamorph.LatticeT(j), ray)) return std::nullopt;
      Real u, v;
      Path.Paper->GetSurfaceCoords(u, v);
      return At(u, v);
    } catch (const VarIraError&) {
      return std::nullopt;
    }
  }
  // Whether points between lattice points can be followed: the lattices are up to date.
  bool Traces() const { return Live; }

private:
  tFramePoint At(Real u, Real v) const { return {Frame.X(u), Frame.Y(v)}; }
  const tAnamorph& Anamorph;
  const tPixelFrame& Frame;
  tLightPath Path;
  bool Live;
};

long double Distance(const tFramePoint& a, const tFramePoint& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

// Distance of p from the straight segment a–b.
long double OffChord(const tFramePoint& a, const tFramePoint& b, const tFramePoint& p) {
  const long double dx = b.X - a.X, dy = b.Y - a.Y, len2 = dx * dx + dy * dy;
  if (len2 == 0) return Distance(a, p);
  const long double t = std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2, 0.0L, 1.0L);
  return Distance({a.X + t * dx, a.Y + t * dy}, p);
}

// Builds the polylines of one grid line.
class tLineBuilder {
public:
  tLineBuilder(tGridTracer& tracer, std::vector<std::vector<tFramePoint>>& lines)
      : Tracer(tracer), Lines(lines) {}

  // Walks lattice positions at(0) .. at(n); at(k) gives (i, j).
  template <class At>
  void Walk(int n, At at) {
    std::optional<tFramePoint> last;
    long double lastI = 0, lastJ = 0;
    for (int k = 0; k <= n; ++k) {
      const auto [i, j] = at(k);
      const std::optional<tFramePoint> p = Tracer.Lattice(i, j);
      if (!p) {
        Flush();
        last.reset();
        continue;
      }
      // Line ends at last here, unless the light missed the paper between the two.
      if (last) Between(*last, lastI, lastJ, *p, i, j, 0);
      Line.push_back(*p);
      last = p;
      lastI = i;
      lastJ = j;
    }
    Flush();
  }

private:
  // Adds the points strictly between a and b that keep the line within a pixel of its path.
  void Between(const tFramePoint& a, long double ai, long double aj, const tFramePoint& b, long double bi,
               long double bj, int depth) {
    if (depth >= MaxSplits || Distance(a, b) <= 1 || !Tracer.Traces()) return;
    const long double mi = (ai + bi) / 2, mj = (aj + bj) / 2;
    const std::optional<tFramePoint> m = Tracer.Follow(mi, mj);
    if (!m) {
      // The light misses the paper between the two: the line breaks there.
      Flush();
      return;
    }
    if (OffChord(a, b, *m) <= 1) return;
    Between(a, ai, aj, *m, mi, mj, depth + 1);
    Line.push_back(*m);
    Between(*m, mi, mj, b, bi, bj, depth + 1);
  }
  void Flush() {
    if (Line.size() >= 2) Lines.push_back(Line);
    Line.clear();
  }

  tGridTracer& Tracer;
  std::vector<std::vector<tFramePoint>>& Lines;
  std::vector<tFramePoint> Line;
};

// The label's centre: beyond the edge point, away from the picture's inside.
std::optional<tFramePoint> LabelCentre(tGridTracer& tracer, long double i, long double j, long double inI,
                                       long double inJ, long double height) {
  const std::optional<tFramePoint> edge = tracer.Follow(i, j), inside = tracer.Follow(inI, inJ);
  if (!edge || !inside) return std::nullopt;
  const long double len = Distance(*edge, *inside);
  if (!(len > 0)) return std::nullopt;
  const long double reach = LabelDistance * height / len;
  return tFramePoint{edge->X + (edge->X - inside->X) * reach, edge->Y + (edge->Y - inside->Y) * reach};
}
}  // namespace

tGridDrawing GridDrawing(const tAnamorph& anamorph, const tPixelFrame& frame, const tGridSettings& grid) {
  CheckGridSettings(grid);
  tGridDrawing out;
  const long double scale = frame.Scale;
  out.HalfLine = std::max(GridLineCm * scale / 2, 0.5L);
  out.LabelHeight = std::max(GridLabelCm * scale, 7.0L);
  const int w = anamorph.Picture.Width(), h = anamorph.Picture.Height();
  if (w <= 0 || h <= 0) return out;
  tGridTracer tracer(anamorph, frame);
  tLineBuilder builder(tracer, out.Lines);
  const std::vector<int> columns = GridPositions(w, grid.Columns);
  const std::vector<int> rows = GridPositions(h, grid.Rows);
  for (const int i : columns) builder.Walk(h, [i](int k) { return std::pair{i, k}; });
  for (const int r : rows) builder.Walk(w, [j = h - r](int k) { return std::pair{k, j}; });
  // A step into the picture, to see which way is out at its edge.
  const long double inward = std::max(1.0L, std::min(w, h) / 50.0L);
  for (int c = 0; c < grid.Columns; ++c) {
    const long double i = (columns[std::size_t(c)] + columns[std::size_t(c) + 1]) / 2.0L;
    if (const auto at = LabelCentre(tracer, i, h, i, h - inward, out.LabelHeight))
      out.Labels.push_back({*at, ColumnLabel(c)});
  }
  for (int r = 0; r < grid.Rows; ++r) {
    const long double j = h - (rows[std::size_t(r)] + rows[std::size_t(r) + 1]) / 2.0L;
    if (const auto at = LabelCentre(tracer, 0, j, inward, j, out.LabelHeight))
      out.Labels.push_back({*at, std::to_string(r + 1)});
  }
  return out;
}

void DrawGrid(Canvas& canvas, const tGridDrawing& grid) {
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = GridColor;
  for (const auto& line : grid.Lines)
    for (std::size_t n = 1; n < line.size(); ++n)
      ThickSegment(canvas, line[n - 1].X, line[n - 1].Y, line[n].X, line[n].Y, grid.HalfLine);
  for (const tGridLabel& label : grid.Labels)
    DrawGlyphText(canvas, label.Centre.X, label.Centre.Y, label.Text, grid.LabelHeight);
}
