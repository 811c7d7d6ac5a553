#include "painting/Painter.h"

#include "painting/BandPlan.h"
#include "platform/Errors.h"
#include "platform/Threads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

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

void CheckDrawingSize(long double width, long double height) {
  const long double roundedWidth = std::nearbyint(width);  // to nearest, halves to even, as Round
  const long double roundedHeight = std::nearbyint(height);
  if (roundedWidth > MaxBitmapSide || roundedHeight > MaxBitmapSide ||
      std::int64_t(roundedWidth) * std::int64_t(roundedHeight) > MaxBitmapPixels)
    throw VarIraError("Die Zeichnung wäre mit " + PixelCount(roundedWidth) + " × " +
                      PixelCount(roundedHeight) + " Pixeln zu groß.");
}

tPainter::tPainter(const tAnamorph& anamorph, Real scale, const tPixelFrame* frame, bool wholeBitmap)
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
  const long double width = frame ? frame->Width : std::fabs((long double)MaxU - MinU) * ScaleX;
  const long double height = frame ? frame->Height : std::fabs((long double)MaxV - MinV) * ScaleY;
  CheckDrawingSize(width, height);

  if (frame) {
    PixelFrame = *frame;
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
  const tCornerPixels corners(*this, frame.Watch());
  const tCellList cells = ListAllCells(corners, frame.Watch());
  const tBandPlan plan(cells, bandRows, OutWidth, OutHeight, ReadsBack(), frame.Watch());
  PaintAndDeliverBands(plan, cells, corners, bottomUp, deliver, frame);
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

tPainter::ProgressFrame::ProgressFrame(int max) : Window(Progress()), StopWatch(Window) {
  if (!Window) return;
  Window->Start();
  Window->SetMax(max);
}

tPainter::ProgressFrame::~ProgressFrame() {
  if (Window) Window->Finish();
}

void tPainter::ProgressFrame::Column(int i) { ProgressStep(Window, i); }
