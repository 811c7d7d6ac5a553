/*
 * Paints a square grid of distortion values as a coloured map with axes, a colour legend and a
 * wrapped text summary below. The layout is settled first: the map's size fixes the width, the
 * width fixes how the summary wraps, and the number of lines fixes the bitmap's height. Squares,
 * outline, eyes and axes then go on in that order, each over the one before. The painters share
 * the canvas's pen and brush, so a colour or style left behind carries over to the next one.
 */
#include "print/ToleranceMap.h"

#include "platform/Canvas.h"
#include "print/GlyphFont.h"
#include "print/ToleranceText.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
constexpr int TextPixels = 14;  // two pixels a font cell
constexpr int LegendGap = 28;
constexpr int LegendWidth = 18;
// Holds the percent labels to the right of the bar and reaches to the picture's right edge.
constexpr int LegendLabelRoom = 100;
constexpr int MarginPixels = 16;
constexpr TColor TooLittleSeen = 0xA0A0A0;

// Red sits in the lowest byte, blue in the third.
TColor Rgb(int r, int g, int b) { return TColor(r) | TColor(g) << 8 | TColor(b) << 16; }

// The colour of a distortion of ratio times the limit: along the stops, red beyond the last.
TColor ScaleColour(double ratio) {
  // Must come before the clamp, which would turn infinity into plain red and let NaN through to
  // the rounding.
  if (!std::isfinite(ratio)) return TooLittleSeen;
  struct tStop {
    double At;
    int R, G, B;
  };
  // The positions must rise strictly, since each segment is divided by its length; MapScaleLimits
  // therefore has to stay above 2.
  static constexpr tStop stops[] = {{0, 0, 104, 55},
                                    {0.5, 102, 189, 99},
                                    {1, 255, 255, 191},
                                    {2, 253, 174, 97},
                                    {MapScaleLimits, 215, 48, 39}};
  ratio = std::clamp(ratio, 0.0, MapScaleLimits);
  for (std::size_t k = 1; k < std::size(stops); ++k) {
    const tStop &a = stops[k - 1], &b = stops[k];
    if (ratio > b.At) continue;
    // A ratio of 0.75 lies halfway between the stops at 0.5 and 1, so f is 0.5 and the colour is
    // 179, 222, 145.
    const double f = (ratio - a.At) / (b.At - a.At);
    const auto mix = [f](int x, int y) { return int(std::lround(x + (y - x) * f)); };
    return Rgb(mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
  }
  // The clamp keeps ratio at or below the last stop, so the loop has already returned for it.
  return Rgb(stops[std::size(stops) - 1].R, stops[std::size(stops) - 1].G, stops[std::size(stops) - 1].B);
}

// A number with up to one decimal, decimal comma and a real minus sign.
std::string Decimal(double value) {
  // Rounded to tenths before the sign is chosen, so −0.04 gives "0" without a minus, −2.5 gives
  // "−2,5" and 2.96 gives "3".
  const long long tenths = std::llround(std::fabs(value) * 10);
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) of "literal" + std::string.
  std::string text = value < 0 && tenths != 0 ? "\u2212" : "";
  text += std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += ',';
    text += std::to_string(tenths % 10);
  }
  return text;
}

// Left-aligned text with its top-left corner at (x, y).
void TextAt(Canvas& canvas, int x, int y, const std::string& text) {
  // The text is placed by its centre, hence half its size is added. The 0.5 taken off moves from
  // pixel edges to pixel centres: 14 rows from row 10 end at row 23, and their middle is 16.5.
  DrawGlyphText(canvas, x + GlyphTextWidth(text, TextPixels) / 2 - 0.5L, y + TextPixels / 2.0L - 0.5L, text,
                TextPixels);
}

// Centred on column cx, top at row y.
void TextCentred(Canvas& canvas, long double cx, int y, const std::string& text) {
  DrawGlyphText(canvas, cx, y + TextPixels / 2.0L - 0.5L, text, TextPixels);
}

// The summary's lines: its parts between "; ", each broken after its commas to width pixels (a
// phrase wider than that stands alone).
std::vector<std::string> SummaryLines(const std::string& summary, long double width) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  // An empty summary passes once and adds no line; the last part sets from beyond the size, which
  // ends the loop.
  while (from <= summary.size()) {
    std::size_t end = summary.find("; ", from);
    if (end == std::string::npos) end = summary.size();
    std::string line;
    for (std::size_t phrase = from; phrase < end;) {
      std::size_t comma = summary.find(", ", phrase);
      // The comma stays with its phrase and the blank after it is skipped: "a, b; c" yields the
      // phrases "a," and "b", joined again as "a, b", then "c" on a line of its own.
      comma = comma == std::string::npos || comma > end ? end : comma + 1;
      const std::string next = summary.substr(phrase, comma - phrase);
      const std::string joined = line.empty() ? next : line + " " + next;
      // Without the test for an empty line, a phrase wider than width would push an empty line
      // ahead of itself.
      if (!line.empty() && GlyphTextWidth(joined, TextPixels) > width) {
        lines.push_back(line);
        line = next;
      } else line = joined;
      phrase = comma + 1;
    }
    if (!line.empty()) lines.push_back(line);
    from = end + 2;
  }
  return lines;
}

// Where eye position x cm sideways (y cm up) lies on the picture: the centre of its square.
struct tMapGeometry {
  int Side;
  double HalfCm;
  long double X(double cm) const { return MapLeftPixels + Offset(cm); }
  // Negated because rows grow downwards while cm counts upwards.
  long double Y(double cm) const { return MapTopPixels + Offset(-cm); }
  // The outermost eye positions, −HalfCm and HalfCm, fall on the centres of the first and last
  // squares, so the range spans Side − 1 squares. With HalfCm 10 and Side 21, 0 cm lies 10 squares
  // in, plus half a square. HalfCm must not be 0.
  long double Offset(double cm) const {
    return (cm + HalfCm) / (2 * HalfCm) * (Side - 1) * MapCellPixels + (MapCellPixels - 1) / 2.0L;
  }
};

// A square within the distortion's limit but not within the tolerance failed by what it sees: it
// is grey like a place that sees nothing, not green.
void PaintCells(Canvas& canvas, const tToleranceMap& map, double limit) {
  for (int r = 0; r < map.Side; ++r)
    for (int c = 0; c < map.Side; ++c) {
      const std::size_t k = std::size_t(r) * map.Side + c;
      // A NaN distortion fails this comparison, but ScaleColour paints it the same grey.
      const bool seesTooLittle = !map.Within[k] && map.Distortion[k] <= limit;
      canvas.Brush.Color = seesTooLittle ? TooLittleSeen : ScaleColour(map.Distortion[k] / limit);
      const int x = MapLeftPixels + c * MapCellPixels, y = MapTopPixels + r * MapCellPixels;
      canvas.FillRect(x, y, x + MapCellPixels, y + MapCellPixels);
    }
}

// The edges between squares whose Within differs.
void PaintOutline(Canvas& canvas, const tToleranceMap& map) {
  canvas.Brush.Color = clBlack;
  const auto within = [&](int c, int r) { return bool(map.Within[std::size_t(r) * map.Side + c]); };
  for (int r = 0; r < map.Side; ++r)
    for (int c = 0; c < map.Side; ++c) {
      const int x = MapLeftPixels + c * MapCellPixels, y = MapTopPixels + r * MapCellPixels;
      // Looks only right and down, so each shared edge is drawn once. The strip is two pixels
      // wide, one on either side of the edge, and runs a pixel past both ends so that corners
      // close.
      if (c + 1 < map.Side && within(c, r) != within(c + 1, r))
        canvas.FillRect(x + MapCellPixels - 1, y - 1, x + MapCellPixels + 1, y + MapCellPixels + 1);
      if (r + 1 < map.Side && within(c, r) != within(c, r + 1))
        canvas.FillRect(x - 1, y + MapCellPixels - 1, x + MapCellPixels + 1, y + MapCellPixels + 1);
    }
}

// The outer ellipse's box is 2 · radius + 3 wide and the inner one's 2 · radius − 1, which leaves
// a ring two pixels wide on each side.
void Disc(Canvas& canvas, long double cx, long double cy, int radius, TColor ring, TColor inside) {
  const int x = int(std::lround(cx)), y = int(std::lround(cy));
  canvas.Pen.Color = ring;
  canvas.Brush.Color = ring;
  canvas.Ellipse(x - radius - 1, y - radius - 1, x + radius + 2, y + radius + 2);
  canvas.Pen.Color = inside;
  canvas.Brush.Color = inside;
  canvas.Ellipse(x - radius + 1, y - radius + 1, x + radius, y + radius);
  canvas.Pen.Color = clBlack;
}

void PaintEyes(Canvas& canvas, const tMapGeometry& at) {
  for (const double side : {-HalfEyeDistanceCm, HalfEyeDistanceCm})
    Disc(canvas, at.X(side), at.Y(0), 4, clWhite, clBlack);
  // Drawn after the eyes, so the mark midway between them stays whole where the discs overlap.
  Disc(canvas, at.X(0), at.Y(0), 6, clBlack, clWhite);
  canvas.Brush.Color = clBlack;
  const int x = int(std::lround(at.X(0))), y = int(std::lround(at.Y(0)));
  canvas.FillRect(x - 1, y - 1, x + 2, y + 2);
}

void PaintAxes(Canvas& canvas, const tMapGeometry& at, int mapPixels) {
  // With a clear brush the rectangle draws only its frame; a solid one would cover the squares. It
  // must be solid again before the ticks are filled.
  canvas.Brush.SetStyle(BrushStyle::Clear);
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(MapLeftPixels - 1, MapTopPixels - 1, MapLeftPixels + mapPixels + 1,
                   MapTopPixels + mapPixels + 1);
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  const int step = at.HalfCm >= 5 ? 5 : 1;
  const int bottom = MapTopPixels + mapPixels;
  // Integer division cuts towards zero, so the ticks start at a multiple of step inside the map:
  // HalfCm 12 gives −10, −5, 0, 5, 10. The same values serve both axes.
  for (int cm = -int(at.HalfCm) / step * step; cm <= at.HalfCm; cm += step) {
    const int x = int(std::lround(at.X(cm))), y = int(std::lround(at.Y(cm)));
    canvas.FillRect(x, bottom + 1, x + 1, bottom + 6);
    TextCentred(canvas, x, bottom + 9, Decimal(cm));
    canvas.FillRect(MapLeftPixels - 6, y, MapLeftPixels - 1, y + 1);
    const std::string label = Decimal(cm);
    // Takes off the label's width so that labels of any length end at the same column, left of the
    // ticks.
    TextAt(canvas, MapLeftPixels - 10 - int(std::ceil(GlyphTextWidth(label, TextPixels))), y - TextPixels / 2,
           label);
  }
  TextCentred(canvas, MapLeftPixels + mapPixels / 2.0L, bottom + 9 + TextPixels + 8, "seitlich (cm)");
  TextAt(canvas, MapLeftPixels - 10 - int(GlyphTextWidth("10", TextPixels)), MapTopPixels - TextPixels - 12,
         "Höhe (cm)");
}

// The bar from 0 (bottom) to MapScaleLimits times the limit (top), labelled at 0, the limit and
// its multiples in %.
void PaintLegend(Canvas& canvas, int left, int mapPixels, double limit) {
  for (int k = 0; k < mapPixels; ++k) {
    // The top row gets MapScaleLimits and the bottom row exactly 0. The divisor is never 0, since
    // PaintToleranceMap makes the bar at least 20 squares high.
    canvas.Brush.Color = ScaleColour(MapScaleLimits * (mapPixels - 1 - k) / (mapPixels - 1));
    canvas.FillRect(left, MapTopPixels + k, left + LegendWidth, MapTopPixels + k + 1);
  }
  canvas.Brush.SetStyle(BrushStyle::Clear);
  canvas.Rectangle(left - 1, MapTopPixels - 1, left + LegendWidth + 1, MapTopPixels + mapPixels + 1);
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clBlack;
  for (const double ratio : {0.0, 1.0, 2.0, MapScaleLimits}) {
    // Inverts the bar's row-to-ratio rule, so each tick meets its own colour. With a limit of
    // 0.05, the tick at ratio 2 reads "10 %".
    const int y = MapTopPixels + int(std::lround((mapPixels - 1) * (1 - ratio / MapScaleLimits)));
    canvas.FillRect(left + LegendWidth + 1, y, left + LegendWidth + 6, y + 1);
    TextAt(canvas, left + LegendWidth + 10, y - TextPixels / 2, Decimal(ratio * limit * 100) + " %");
  }
  const std::string title = "Verzerrung";
  // Right-aligned to end MarginPixels / 2 before the picture's edge, however wide the title is.
  TextAt(canvas,
         left + LegendWidth + LegendLabelRoom - MarginPixels / 2 -
             int(std::ceil(GlyphTextWidth(title, TextPixels))),
         MapTopPixels - TextPixels - 12, title);
}
}  // namespace

Bitmap PaintToleranceMap(const tToleranceMap& map, const tTolerance& tolerance) {
  const int side = std::max(map.Side, 0);
  // A small or empty map still gets the room of 20 squares, so that the legend and the summary
  // keep a usable size.
  const int mapPixels = std::max(side * MapCellPixels, 20 * MapCellPixels);
  const int legend = MapLeftPixels + mapPixels + LegendGap;
  const int width = legend + LegendWidth + LegendLabelRoom;
  const std::vector<std::string> lines = SummaryLines(ToleranceSummary(tolerance), width - 2 * MarginPixels);
  const int summaryTop = MapTopPixels + mapPixels + 9 + 2 * TextPixels + 28;
  const int height = summaryTop + int(lines.size()) * (TextPixels + 6) + MarginPixels;
  Bitmap picture(width, height);
  Canvas& canvas = picture.GetCanvas();
  canvas.Brush.Color = clWhite;
  canvas.FillRect(0, 0, width, height);
  // The painters index Side · Side entries unchecked and divide by HalfCm, so the map is painted
  // only when both vectors have that size and HalfCm is positive. Otherwise its area stays white,
  // and the legend and summary still appear.
  const bool complete = side > 1 && map.HalfCm > 0 && map.Distortion.size() == std::size_t(side) * side &&
                        map.Within.size() == std::size_t(side) * side;
  if (complete) {
    const tMapGeometry at{side, map.HalfCm};
    PaintCells(canvas, map, tolerance.Limit);
    PaintOutline(canvas, map);
    PaintEyes(canvas, at);
    PaintAxes(canvas, at, mapPixels);
  }
  PaintLegend(canvas, legend, mapPixels, tolerance.Limit);
  canvas.Brush.Color = clBlack;
  for (std::size_t k = 0; k < lines.size(); ++k)
    TextAt(canvas, MarginPixels, summaryTop + int(k) * (TextPixels + 6), lines[k]);
  return picture;
}
