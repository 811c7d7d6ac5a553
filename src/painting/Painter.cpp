#include "painting/Painter.h"

#include "anamorphosis/LightPathThreads.h"
#include "painting/ColumnChunks.h"
#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <thread>

const char* const ScaleNotPositiveMessage = "Die Auflösung muss größer als 0 sein.";

namespace {

// A whole number of pixels as the message shows it, however large.
std::string PixelCount(long double n) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0Lf", n);
  return text;
}

// The memory of a drawing's bitmap in MB of 1024 × 1024 bytes, rounded up: 4 bytes a pixel.
std::string Megabytes(std::int64_t width, std::int64_t height) {
  return std::to_string((width * height * 4 + 1048575) / 1048576);
}

}  // namespace

std::string DrawingPixelsText(std::int32_t width, std::int32_t height) {
  return std::to_string(width) + " × " + std::to_string(height) + " Pixeln (" + Megabytes(width, height) +
         " MB)";
}

std::string OutOfMemoryForDrawing(std::int32_t width, std::int32_t height) {
  return "Für die Zeichnung mit " + DrawingPixelsText(width, height) + " ist nicht genug Speicher frei.";
}

tPainter::tPainter(const tAnamorph& anamorph, Real scale, const tSheet* sheet, bool wholeBitmap)
    : Source(anamorph) {
  if (!(scale > 0)) throw VarIraError(ScaleNotPositiveMessage);
  ScaleX = scale;
  ScaleY = scale;
  // The picture is a public field of the anamorphosis: one larger than the lattices is refused
  // before they are read. A picture without pixels gives an empty drawing.
  if (!Source.Picture.Empty()) CheckPicture(Source.Picture);

  // The extent of the lattice points that reached the paper; the last lattice column and row
  // belong to no picture pixel of their own and are left out.
  const int w = PictureWidth();
  const int h = PictureHeight();
  for (int i = 0; i < w; ++i) {
    const bool* hit = Source.PaperHit[i];
    const Real* us = Source.PaperU[i];
    const Real* vs = Source.PaperV[i];
    for (int j = 0; j < h; ++j) {
      if (!hit[j]) continue;
      const Real u = us[j];
      if (u < MinU) MinU = u;
      if (u > MaxU) MaxU = u;
      const Real v = vs[j];
      if (v < MinV) MinV = v;
      if (v > MaxV) MaxV = v;
    }
  }

  // The sizes are checked in extended precision first: a size past the limits is refused with
  // its own message and never reaches Round or the allocation.
  const long double width = sheet ? sheet->Width : std::fabs((long double)MaxU - MinU) * ScaleX;
  const long double height = sheet ? sheet->Height : std::fabs((long double)MaxV - MinV) * ScaleY;
  const long double roundedWidth = std::nearbyint(width);  // to nearest, halves to even, as Round
  const long double roundedHeight = std::nearbyint(height);
  if (roundedWidth > MaxBitmapSide || roundedHeight > MaxBitmapSide ||
      std::int64_t(roundedWidth) * std::int64_t(roundedHeight) > MaxBitmapPixels)
    throw VarIraError("Die Zeichnung wäre mit " + PixelCount(roundedWidth) + " × " +
                      PixelCount(roundedHeight) + " Pixeln zu groß.");

  if (sheet) {
    PixelFrame = SheetFrame(*sheet, ScaleX);
  } else {
    PixelFrame.Scale = ScaleX;
    PixelFrame.Left = Round(MinU * ScaleX);
    PixelFrame.Top = Round(MaxV * ScaleY);
    PixelFrame.Width = Round(width);
    PixelFrame.Height = Round(height);
  }
  OutHeight = PixelFrame.Height;
  OutWidth = PixelFrame.Width;
  if (wholeBitmap) AllocateBitmap();
}

void tPainter::AllocateBitmap() {
  try {
    Bitmap.SetSize(OutWidth, OutHeight);
  } catch (const std::bad_alloc&) {
    throw VarIraError(OutOfMemoryForDrawing(OutWidth, OutHeight));
  }
}

tPainter::~tPainter() = default;

namespace {
// Whole drawings are painted in at least this many bands, so the progress window moves and the
// user can stop the work while it runs ...
constexpr int WholeBands = 16;
// ... of at least this many rows, since every band costs a pass over its cells' list.
constexpr int MinBandRows = 32;
}  // namespace

int FileBandRows(int width, int height) {
  constexpr std::int64_t bandBytes = 8 << 20;
  const std::int64_t byBytes = std::max<std::int64_t>(1, bandBytes / (std::max(width, 1) * std::int64_t(4)));
  const std::int64_t byThreads =
      std::max<std::int64_t>(1, (height + 4 * WorkThreads() - 1) / (4 * WorkThreads()));
  return int(std::min(byBytes, byThreads));
}

void tPainter::Paint() {
  const int bandRows = std::max(MinBandRows, (OutHeight + WholeBands - 1) / WholeBands);
  const std::size_t width = std::size_t(OutWidth);
  if (Bitmap.Width() != OutWidth || Bitmap.Height() != OutHeight) AllocateBitmap();  // made for bands only
  PaintInBands(bandRows, false, [&](::Bitmap& band, int top) {
    std::memcpy(Bitmap.Bits() + std::size_t(top) * width, band.Bits(),
                std::size_t(band.Height()) * width * sizeof(std::uint32_t));
  });
}

void tPainter::PaintInBands(int bandRows, bool bottomUp, const tBandSink& deliver) {
  ProgressFrame frame(PictureWidth());
  const int lastColumn = LastColumn();
  const tCornerPixels corners(*this);
  // The cells of each thread's columns, then all in order.
  const int columns = std::max(PictureWidth(), 0);
  const std::size_t rows = std::size_t(std::max(PictureHeight(), 0));
  const int chunks = ChunkCount(columns);
  std::vector<tCellList> parts(static_cast<std::size_t>(chunks));
  std::vector<std::int64_t> leftOut(static_cast<std::size_t>(chunks), 0);
  ForEachChunk(columns, chunks, [&](int k, int first, int end) {
    tCellList& part = parts[std::size_t(k)];
    part.reserve(std::size_t(end - first) * rows);  // at most one cell per picture pixel
    ListCells(corners, first, end, part, leftOut[std::size_t(k)]);
  });
  tCellList cells;
  if (chunks == 1) {
    cells.swap(parts[0]);
  } else {
    std::size_t total = 0;
    for (const tCellList& part : parts) total += part.size();
    cells.reserve(total);
    for (tCellList& part : parts) {
      cells.insert(cells.end(), part.begin(), part.end());
      tCellList().swap(part);
    }
  }
  for (const std::int64_t n : leftOut) CellsLeftOut += n;

  // The cells of each band, in painting order: a cell is listed for every band it reaches into.
  bandRows = std::max(1, bandRows);
  const int bands = OutWidth > 0 ? (OutHeight + bandRows - 1) / bandRows : 0;
  std::vector<std::int64_t> start(std::size_t(bands) + 1, 0);
  const auto bandsOf = [&](const tCell& c) {
    return std::pair{std::max(c.Top, 0) / bandRows, std::min(c.Bottom, OutHeight - 1) / bandRows};
  };
  for (const tCell& c : cells) {
    const auto [first, last] = bandsOf(c);
    for (int b = first; b <= last; ++b) ++start[std::size_t(b) + 1];
  }
  for (int b = 0; b < bands; ++b) start[std::size_t(b) + 1] += start[std::size_t(b)];
  tIndexList order(static_cast<std::size_t>(start[std::size_t(bands)]));
  {
    std::vector<std::int64_t> next(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const auto [first, last] = bandsOf(cells[k]);
      for (int b = first; b <= last; ++b) order[std::size_t(next[std::size_t(b)]++)] = std::int32_t(k);
    }
  }

  // The rows a filled cell reaches beyond any row it touches, for a painter that reads back.
  std::int64_t margin = 0;
  if (ReadsBack())
    for (const tCell& c : cells)
      if (c.Use == CellUse::Whole) margin = std::max(margin, std::int64_t(c.Bottom) - c.Top);
  margin = std::min<std::int64_t>(margin, OutHeight);

  // Groups of one band per thread; the group's bands are handed on in order once all are done.
  const int threads = std::max(1, std::min(WorkThreads(), bands));
  int reported = 0;  // columns reported to the progress window
  for (int first = 0; first < bands; first += threads) {
    const int count = std::min(threads, bands - first);
    std::vector<::Bitmap> painted{std::size_t(count)};
    std::vector<std::exception_ptr> failed{std::size_t(count)};
    const auto paint = [&](int k) {
      const int band = bottomUp ? bands - 1 - (first + k) : first + k;
      try {
        PaintBand(band, bandRows, int(margin), cells, order, start, corners, painted[std::size_t(k)]);
      } catch (...) {
        failed[std::size_t(k)] = std::current_exception();
      }
    };
    {
      std::vector<std::jthread> pool;
      for (int k = 1; k < count; ++k) pool.emplace_back(paint, k);
      paint(0);
    }
    for (int k = 0; k < count; ++k) {
      if (failed[std::size_t(k)]) std::rethrow_exception(failed[std::size_t(k)]);
      const int band = bottomUp ? bands - 1 - (first + k) : first + k;
      ::Bitmap& done = painted[std::size_t(k)];
      done.GetCanvas().SetBandTop(band * bandRows);
      deliver(done, band * bandRows);
      ::Bitmap().Swap(done);  // the band's memory goes now
      // The columns of the painter's loop in proportion to the bands done.
      const int upTo = int(std::int64_t(first + k + 1) * (lastColumn + 1) / bands);
      for (; reported < upTo; ++reported) frame.Column(reported);
    }
  }
  for (; reported <= lastColumn; ++reported) frame.Column(reported);
}

void tPainter::PaintBand(int band, int bandRows, int margin, const tCellList& cells, const tIndexList& order,
                         const std::vector<std::int64_t>& start, const tCornerPixels& corners,
                         ::Bitmap& out) const {
  const int top = band * bandRows;
  const int rows = std::min(bandRows, OutHeight - top);
  const int above = std::min(margin, top);
  const int below = std::min(margin, OutHeight - top - rows);
  ::Bitmap painted(OutWidth, above + rows + below);
  Canvas& canvas = painted.GetCanvas();
  canvas.SetBandTop(top - above);
  for (std::int64_t k = start[std::size_t(band)]; k < start[std::size_t(band) + 1]; ++k)
    DrawCell(canvas, cells[std::size_t(order[std::size_t(k)])], corners);
  if (above == 0 && below == 0) {
    out.Swap(painted);
    return;
  }
  out.SetSize(OutWidth, rows);
  std::memcpy(out.Bits(), painted.Bits() + std::size_t(above) * std::size_t(OutWidth),
              std::size_t(rows) * std::size_t(OutWidth) * sizeof(std::uint32_t));
}

void tPainter::DrawTo(Canvas& canvas) const { canvas.Draw(0, 0, Bitmap); }

TPoint tPainter::OutPixel(int i, int j) const {
  return {Round(Source.PaperU[i][j] * ScaleX) - PixelFrame.Left,
          PixelFrame.Top - Round(Source.PaperV[i][j] * ScaleY)};
}

bool tPainter::CornerPixel(int i, int j, TPoint& p) const {
  // Round raises outside the 32-bit range; the products are tested first, in extended precision.
  constexpr long double limit = 2147483647.0L;
  const long double x = Source.PaperU[i][j] * ScaleX;
  const long double y = Source.PaperV[i][j] * ScaleY;
  if (!(std::fabs(x) <= limit && std::fabs(y) <= limit)) return false;
  const std::int64_t px = std::int64_t(Round(x)) - PixelFrame.Left;
  const std::int64_t py = std::int64_t(PixelFrame.Top) - Round(y);
  if (px < INT32_MIN || px > INT32_MAX || py < INT32_MIN || py > INT32_MAX) return false;
  p = {std::int32_t(px), std::int32_t(py)};
  return true;
}

TColor tPainter::SourceColor(int i, int j) const { return Source.Picture.Pixel(i, PictureHeight() - 1 - j); }

tPainter::ProgressFrame::ProgressFrame(int max) : Window(Progress()) {
  if (!Window) return;
  Window->Start();
  Window->SetMax(max);
}

tPainter::ProgressFrame::~ProgressFrame() {
  if (Window) Window->Finish();
}

void tPainter::ProgressFrame::Column(int i) { ProgressStep(Window, i); }
