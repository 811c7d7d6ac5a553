#include "print/Marks.h"

#include "print/GlyphFont.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The x (as a closed interval) where a·x + b lies in [lo, hi]; false when none.
bool Between(long double a, long double b, long double lo, long double hi, long double& x0, long double& x1) {
  if (a == 0) {
    x0 = -INFINITY;
    x1 = INFINITY;
    return b >= lo && b <= hi;
  }
  x0 = (lo - b) / a;
  x1 = (hi - b) / a;
  if (x0 > x1) std::swap(x0, x1);
  return true;
}

// The x of row y within half of the segment: the union of the band along it and the two end
// discs, which is one interval since the figure is convex.
bool RowSpan(long double x0, long double y0, long double x1, long double y1, long double half, long double y,
             long double& from, long double& to) {
  from = INFINITY;
  to = -INFINITY;
  const auto take = [&](long double a, long double b) {
    from = std::min(from, a);
    to = std::max(to, b);
  };
  for (const auto& [px, py] : {std::pair{x0, y0}, std::pair{x1, y1}}) {
    const long double dy = y - py;
    if (std::fabs(dy) <= half) {
      const long double s = std::sqrt(half * half - dy * dy);
      take(px - s, px + s);
    }
  }
  const long double dx = x1 - x0, dy = y1 - y0;
  const long double len2 = dx * dx + dy * dy;
  if (len2 > 0) {
    // Across: dx·(y − y0) − dy·(x − x0) within half·len; along: dx·(x − x0) + dy·(y − y0) in [0, len²].
    const long double reach = half * std::sqrt(len2);
    long double a0, a1, b0, b1;
    if (Between(-dy, dx * (y - y0) + dy * x0, -reach, reach, a0, a1) &&
        Between(dx, dy * (y - y0) - dx * x0, 0, len2, b0, b1) && std::max(a0, b0) <= std::min(a1, b1))
      take(std::max(a0, b0), std::min(a1, b1));
  }
  return from <= to;
}

// A line of a mark between two paper points.
struct tPaperSegment {
  long double U0, V0, U1, V1;
};

// The footprint's marks: the outline and the cross at its centre.
std::vector<tPaperSegment> FootprintSegments(const tFootprint& f) {
  std::vector<tPaperSegment> lines;
  for (const std::vector<tPaperPoint>& line : f.Polylines())
    for (std::size_t k = 1; k < line.size(); ++k)
      lines.push_back({line[k - 1].U, line[k - 1].V, line[k].U, line[k].V});
  const tPaperPoint& c = f.Center;
  lines.push_back({c.U - CrossArmCm, c.V, c.U + CrossArmCm, c.V});
  lines.push_back({c.U, c.V - CrossArmCm, c.U, c.V + CrossArmCm});
  return lines;
}

// An arrow from (u, v) along the unit direction d, length long: the shaft and the head, two
// strokes back from the tip, 30° either side of the shaft.
std::vector<tPaperSegment> Arrow(long double u, long double v, const tPaperPoint& d, long double length) {
  const long double tipU = u + d.U * length, tipV = v + d.V * length;
  std::vector<tPaperSegment> lines{{u, v, tipU, tipV}};
  const long double cs = std::cos(std::numbers::pi_v<long double> / 6), sn = 0.5L;
  for (const long double side : {1.0L, -1.0L}) {
    const long double bu = -d.U * cs - side * d.V * sn;
    const long double bv = -d.V * cs + side * d.U * sn;
    lines.push_back({tipU, tipV, tipU + bu * ArrowHeadCm, tipV + bv * ArrowHeadCm});
  }
  return lines;
}

// The arrow from the footprint's centre toward the viewer, reaching ArrowBeyondCm past the
// outline; empty when the viewer's side is not known.
std::vector<tPaperSegment> StandingArrow(const tAnamorph& anamorph, const tFootprint& f) {
  const auto d = ViewerDirection(anamorph, f.Center);
  if (!d) return {};
  return Arrow(f.Center.U, f.Center.V, *d, f.Reach(d->U, d->V) + ArrowBeyondCm);
}

// The arrow on its own, from the paper's origin, LooseArrowCm to its tip; empty when the viewer's side is not
// known.
std::vector<tPaperSegment> LooseArrow(const tAnamorph& anamorph, const tFootprint& f) {
  const auto d = ViewerDirection(anamorph, f.Center);
  if (!d) return {};
  return Arrow(0, 0, *d, LooseArrowCm);
}

// The scale bar with its left end at (x0, y0) in frame positions, s pixels per cm.
std::vector<tMarkLine> ScaleBar(long double s, long double x0, long double y0) {
  std::vector<tMarkLine> lines{{x0, y0, x0 + ScaleBarCm * s, y0}};
  for (int cm = 0; cm <= int(ScaleBarCm); ++cm) {
    const long double tick = (cm == 0 || cm == int(ScaleBarCm)) ? EndTickCm : TickCm;
    lines.push_back({x0 + cm * s, y0, x0 + cm * s, y0 - tick * s});
  }
  return lines;
}

// The extent of some lines, relative to a point of them (their anchor).
struct tExtent {
  long double Left, Right, Top, Bottom;
};

tExtent ExtentOf(const std::vector<tMarkLine>& lines, long double ax, long double ay) {
  tExtent e{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const tMarkLine& l : lines)
    for (const auto& [x, y] : {std::pair{l.X0, l.Y0}, std::pair{l.X1, l.Y1}}) {
      e.Left = std::min(e.Left, x - ax);
      e.Right = std::max(e.Right, x - ax);
      e.Top = std::min(e.Top, y - ay);
      e.Bottom = std::max(e.Bottom, y - ay);
    }
  return e;
}

// The box of lines of that extent at anchor (ax, ay), widened by half; a pixel more on each side
// than the pixels they cover, whatever the rounding.
tPixelBox BoxAt(const tExtent& e, long double ax, long double ay, long double half) {
  return {std::int64_t(std::floor(ax + e.Left - half)), std::int64_t(std::floor(ay + e.Top - half)),
          std::int64_t(std::ceil(ax + e.Right + half)), std::int64_t(std::ceil(ay + e.Bottom + half))};
}

bool OnFrame(const tPixelBox& b, const tPixelFrame& frame) {
  return b.X0 >= 0 && b.Y0 >= 0 && b.X1 < frame.Width && b.Y1 < frame.Height;
}

bool Meet(const tPixelBox& a, const tPixelBox& b, std::int64_t gap) {
  return a.X0 <= b.X1 + gap && b.X0 <= a.X1 + gap && a.Y0 <= b.Y1 + gap && b.Y0 <= a.Y1 + gap;
}

// Calls accept(ax, ay) at the anchors of lines of extent e in the order of Places() (Marks.h)
// until it returns true; false when it never does.
// Without the corners (corners false) only the raster's places.
template <class Accept>
bool FirstPlace(const tPixelFrame& frame, const tExtent& e, Accept&& accept, bool corners = true) {
  const long double s = frame.Scale, inset = ScaleBarInsetCm * s;
  const long double left = -0.5L + inset - e.Left;
  const long double right = frame.Width - 0.5L - inset - e.Right;
  const long double top = -0.5L + inset - e.Top;
  const long double bottom = frame.Height - 0.5L - inset - e.Bottom;
  for (const auto& [x, y] :
       {std::pair{left, bottom}, std::pair{right, bottom}, std::pair{left, top}, std::pair{right, top}})
    if (corners && accept(x, y)) return true;
  if (!(right >= left && bottom >= top)) return false;
  long double step = MarkStepCm * s;
  std::int64_t nx, ny;
  for (;; step *= 2) {
    nx = std::int64_t(std::ceil((right - left) / step));
    ny = std::int64_t(std::ceil((bottom - top) / step));
    if ((nx + 1) * (ny + 1) <= MaxMarkPlaces) break;
  }
  for (std::int64_t k = 0; k <= ny; ++k)
    for (std::int64_t m = 0; m <= nx; ++m) {
      const long double x = nx == 0 ? left : left + (right - left) * m / nx;
      const long double y = ny == 0 ? bottom : bottom - (bottom - top) * k / ny;
      if (accept(x, y)) return true;
    }
  return false;
}

std::vector<tMarkLine> OnFrame(const tPixelFrame& frame, const std::vector<tPaperSegment>& lines,
                               long double du = 0, long double dv = 0) {
  std::vector<tMarkLine> out;
  for (const tPaperSegment& l : lines)
    out.push_back({frame.X(l.U0 + du), frame.Y(l.V0 + dv), frame.X(l.U1 + du), frame.Y(l.V1 + dv)});
  return out;
}

// Places the mark made by at(ax, ay) (lines of extent e about its anchor) at the first free place
// clear of the boxes in keep, or over the picture where none is free; adds its box to keep. The
// print line (line true) tries no corner and is left out where no place is free: false then.
template <class At>
bool Place(tMarks& marks, const tPixelFrame& frame, const tPictureArea& area, const tExtent& e, At&& at,
           std::vector<tPixelBox>& keep, bool line = false) {
  const long double half = HalfLinePixels(frame);
  const std::int64_t gap = std::int64_t(std::ceil(MarkGapCm * frame.Scale));
  const auto clear = [&](const tPixelBox& box) {
    return OnFrame(box, frame) &&
           std::none_of(keep.begin(), keep.end(), [&](const tPixelBox& k) { return Meet(box, k, gap); });
  };
  long double px = 0, py = 0;
  const auto free = [&](long double x, long double y) {
    const tPixelBox box = BoxAt(e, x, y, half);
    if (!clear(box) || !area.Free(box.X0, box.Y0, box.X1, box.Y1)) return false;
    px = x;
    py = y;
    return true;
  };
  if (FirstPlace(frame, e, free, !line)) {
    marks.Placed.push_back(at(px, py));
    marks.Placed.back().Box = BoxAt(e, px, py, half);
    keep.push_back(marks.Placed.back().Box);
    return true;
  }
  if (line) return false;
  // No free place: the first clear one, or the lower-left corner, over the picture.
  bool first = true;
  const auto fallback = [&](long double x, long double y) {
    if (first) {
      px = x;
      py = y;
      first = false;
    }
    if (!clear(BoxAt(e, x, y, half))) return false;
    px = x;
    py = y;
    return true;
  };
  FirstPlace(frame, e, fallback);
  marks.Placed.push_back(at(px, py));
  marks.Placed.back().Box = BoxAt(e, px, py, half);
  marks.Placed.back().Over = true;
  keep.push_back(marks.Placed.back().Box);
  return true;
}

// The rows of the print line on frame, centred on (0, 0): one, or two broken at " · " when one
// is wider than the frame within its insets.
std::vector<tMarkText> PrintLineRows(const tPixelFrame& frame, const std::string& line) {
  const long double height = 7 * std::max(std::round(PrintLineCm * frame.Scale / 7), 1.0L);
  const long double room = frame.Width - 2 * ScaleBarInsetCm * frame.Scale;
  const std::string separator = " \u00b7 ";
  const std::size_t cut = line.find(separator);
  if (GlyphTextWidth(line, height) <= room || cut == std::string::npos) return {{0, 0, height, line}};
  const long double apart = height * 1.5L / 2;
  return {{0, -apart, height, line.substr(0, cut)}, {0, apart, height, line.substr(cut + separator.size())}};
}

// The extent of rows of text, from their first cell's edge to their last's.
tExtent TextExtent(const std::vector<tMarkText>& rows) {
  tExtent e{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const tMarkText& row : rows) {
    const long double w = GlyphTextWidth(row.Text, row.Height) / 2;
    e.Left = std::min(e.Left, row.X - w);
    e.Right = std::max(e.Right, row.X + w);
    e.Top = std::min(e.Top, row.Y - row.Height / 2);
    e.Bottom = std::max(e.Bottom, row.Y + row.Height / 2);
  }
  return e;
}

tPaperBox PaperExtent(const std::vector<tPaperSegment>& lines, long double half) {
  tPaperBox box{INFINITY, -INFINITY, INFINITY, -INFINITY};
  for (const tPaperSegment& line : lines)
    for (const auto& [u, v] : {std::pair{line.U0, line.V0}, std::pair{line.U1, line.V1}}) {
      box.MinU = std::min(box.MinU, u - half);
      box.MaxU = std::max(box.MaxU, u + half);
      box.MinV = std::min(box.MinV, v - half);
      box.MaxV = std::max(box.MaxV, v + half);
    }
  return box;
}

}  // namespace

long double HalfLinePixels(const tPixelFrame& frame) {
  return std::max(MarkLineCm * frame.Scale / 2, MinHalfLinePixels);
}

long double HalfLineCm(long double scale) { return std::max(MarkLineCm / 2, MinHalfLinePixels / scale); }

tMarkRoom MarkRoom(const tAnamorph& anamorph, const tFootprint& footprint, long double scale,
                   std::int32_t blockPixels) {
  tMarkRoom room;
  room.HalfLineCm = HalfLineCm(scale);
  const long double half = room.HalfLineCm;
  room.Footprint = PaperExtent(FootprintSegments(footprint), half);
  for (const tPaperSegment& line : StandingArrow(anamorph, footprint))
    room.ArrowLines.push_back(PaperExtent({line}, half));
  room.BarWidth = ScaleBarCm + 2 * half;
  room.BarHeight = EndTickCm + 2 * half;
  const std::vector<tPaperSegment> loose = LooseArrow(anamorph, footprint);
  if (!loose.empty()) {
    const tPaperBox b = PaperExtent(loose, half);
    room.ArrowWidth = b.MaxU - b.MinU;
    room.ArrowHeight = b.MaxV - b.MinV;
  }
  room.ClearCm = (blockPixels + 1) / scale;
  return room;
}

std::vector<tMarkLine> tMarks::Beneath() const {
  std::vector<tMarkLine> lines = Outline;
  for (const tPlacedMark& mark : Placed)
    if (!mark.Over) lines.insert(lines.end(), mark.Lines.begin(), mark.Lines.end());
  return lines;
}

std::vector<tMarkText> tMarks::Texts() const {
  std::vector<tMarkText> texts;
  for (const tPlacedMark& mark : Placed) texts.insert(texts.end(), mark.Texts.begin(), mark.Texts.end());
  return texts;
}

std::vector<tMarkLine> tMarks::Lines() const {
  std::vector<tMarkLine> lines = Outline;
  for (const tPlacedMark& mark : Placed) lines.insert(lines.end(), mark.Lines.begin(), mark.Lines.end());
  return lines;
}

tMarks LayMarks(const tPixelFrame& frame, const tAnamorph& anamorph,
                const std::optional<tFootprint>& footprint, const tPictureArea& area,
                const std::string& line) {
  tMarks marks;
  const long double s = frame.Scale, half = HalfLinePixels(frame);
  std::vector<tPixelBox> keep;
  const bool onPlane = footprint && anamorph.Paper && anamorph.Paper->Kind == KindPlane;
  bool arrowPlaced = true;
  std::vector<tMarkLine> standing;
  if (onPlane) {
    marks.Outline = OnFrame(frame, FootprintSegments(*footprint));
    standing = OnFrame(frame, StandingArrow(anamorph, *footprint));
    // The arrow at the footprint when every line of it is free and on the frame.
    std::vector<tPixelBox> boxes;
    for (const tMarkLine& line : standing) {
      const tPixelBox box = BoxAt(ExtentOf({line}, 0, 0), 0, 0, half);
      if (!OnFrame(box, frame) || !area.Free(box.X0, box.Y0, box.X1, box.Y1)) arrowPlaced = false;
      boxes.push_back(box);
    }
    if (standing.empty() || arrowPlaced) {
      if (!standing.empty())
        marks.Placed.push_back({standing, {}, BoxAt(ExtentOf(standing, 0, 0), 0, 0, half), false});
      keep = boxes;
    }
    keep.push_back(BoxAt(ExtentOf(marks.Outline, 0, 0), 0, 0, half));
  }

  const std::vector<tMarkLine> bar = ScaleBar(s, 0, 0);
  Place(
      marks, frame, area, ExtentOf(bar, 0, 0),
      [s](long double x, long double y) {
        return tPlacedMark{ScaleBar(s, x, y), {}, {}, false};
      },
      keep);

  if (onPlane && !arrowPlaced) {
    const std::vector<tPaperSegment> loose = LooseArrow(anamorph, *footprint);
    // Frame positions relative to its tail at the paper's origin.
    const auto at = [&frame, &loose](long double x, long double y) {
      std::vector<tMarkLine> lines;
      for (const tPaperSegment& l : loose)
        lines.push_back(
            {x + l.U0 * frame.Scale, y - l.V0 * frame.Scale, x + l.U1 * frame.Scale, y - l.V1 * frame.Scale});
      return lines;
    };
    if (!loose.empty())
      Place(
          marks, frame, area, ExtentOf(at(0, 0), 0, 0),
          [&at](long double x, long double y) {
            return tPlacedMark{at(x, y), {}, {}, false};
          },
          keep);
  }

  if (!line.empty()) {
    const std::vector<tMarkText> rows = PrintLineRows(frame, line);
    const auto text = [&rows](long double x, long double y) {
      tPlacedMark mark;
      for (const tMarkText& row : rows) mark.Texts.push_back({row.X + x, row.Y + y, row.Height, row.Text});
      return mark;
    };
    Place(marks, frame, area, TextExtent(rows), text, keep, true);
  }
  return marks;
}

void ThickSegment(Canvas& canvas, long double x0, long double y0, long double x1, long double y1,
                  long double half) {
  // Only the rows the canvas holds (a band holds a part of the frame's).
  const long double top = std::max(std::ceil(std::min(y0, y1) - half), (long double)canvas.BandTop());
  const long double bottom =
      std::min(std::floor(std::max(y0, y1) + half), (long double)canvas.BandTop() + canvas.Height() - 1);
  for (long double y = top; y <= bottom; ++y) {
    long double from, to;
    if (!RowSpan(x0, y0, x1, y1, half, y, from, to)) continue;
    // Clamped before the conversion: a segment may reach far beyond the canvas.
    const long double left = std::max(std::ceil(from), -1.0L);
    const long double right = std::min(std::floor(to), (long double)canvas.Width());
    if (left > right) continue;
    canvas.FillRect(int(left), int(y), int(right) + 1, int(y) + 1);
  }
}

void DrawMarkLines(Canvas& canvas, const tPixelFrame& frame, const std::vector<tMarkLine>& lines) {
  if (frame.Width == 0 || frame.Height == 0) return;
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  const long double half = HalfLinePixels(frame);
  for (const tMarkLine& line : lines) ThickSegment(canvas, line.X0, line.Y0, line.X1, line.Y1, half);
}

void DrawMarkTexts(Canvas& canvas, const std::vector<tMarkText>& texts) {
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  for (const tMarkText& row : texts) DrawGlyphText(canvas, row.X, row.Y, row.Text, row.Height);
}

bool HasMarksOver(const tMarks& marks) {
  return std::any_of(marks.Placed.begin(), marks.Placed.end(), [](const tPlacedMark& m) { return m.Over; });
}

bool DrawMarksOver(Canvas& canvas, const tPixelFrame& frame, const tMarks& marks) {
  bool any = false;
  for (const tPlacedMark& over : marks.Placed) {
    if (!over.Over) continue;
    any = true;
    // Clamped to the canvas' rows and columns, which it clips to anyway.
    const std::int64_t top = canvas.BandTop(), bottom = top + canvas.Height();
    const auto clamp = [](std::int64_t x, std::int64_t lo, std::int64_t hi) { return std::clamp(x, lo, hi); };
    canvas.Brush.SetStyle(BrushStyle::Solid);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(int(clamp(over.Box.X0, -1, canvas.Width())), int(clamp(over.Box.Y0, top - 1, bottom)),
                    int(clamp(over.Box.X1 + 1, -1, canvas.Width())),
                    int(clamp(over.Box.Y1 + 1, top - 1, bottom)));
    DrawMarkLines(canvas, frame, over.Lines);
  }
  return any;
}

void DrawMarks(Canvas& canvas, const tPixelFrame& frame, const tAnamorph& anamorph,
               const std::optional<tFootprint>& footprint) {
  const tMarks marks = LayMarks(frame, anamorph, footprint, tPictureArea());
  DrawMarkLines(canvas, frame, marks.Lines());
}
