#pragma once
// The painters: they turn the result lattice of a computed anamorphosis into a printable raster
// image. A painter finds the rectangle of the paper that the picture covers (the extent), makes
// an output bitmap of it at the chosen scale and fills it with the picture's colours where the
// lattice puts them. tPainter holds what the three painters share; they differ only in Paint.
//
// Output pixels: u grows to the right, v upwards. The extent always contains the paper's origin
// (u = 0, v = 0), which lies at X = −Round(MinU·ScaleX), Y = Round(MaxV·ScaleY).
//
// With a fixed frame (a sheet's, print/Sheet.h) the bitmap is that frame instead: the paper maps
// to it at the same scale, and only what falls on it is painted; the extent is measured all the
// same.
//
// Painting runs in bands of output rows, split between threads: each lattice point is rounded to
// its pixel once (tCornerPixels), the cells that touch the output are listed once in painting
// order with the rows they reach, and each band draws, in that order, the cells that reach into
// it, on a bitmap of its own whose canvas shows those rows of the frame. Since the canvas clips
// exactly and a cell's pixels depend on nothing but its corners (see ReadsBack), a band equals
// the same rows of the whole drawing; Paint puts the bands together, PaintInBands hands them on,
// so a poster never needs its whole bitmap.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "core/Progress.h"
#include "painting/CornerPixels.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/LargeBuffer.h"
#include "platform/Real.h"
#include "platform/Threads.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The refusals of the constructor.
extern const char* const ScaleNotPositiveMessage;  // "Die Auflösung muss größer als 0 sein."
// "Für die Zeichnung mit W × H Pixeln (N MB) ist nicht genug Speicher frei."
std::string OutOfMemoryForDrawing(std::int32_t width, std::int32_t height);
// "W × H Pixeln (N MB)": a drawing's size and the memory of its bitmap, as the messages say it.
std::string DrawingPixelsText(std::int32_t width, std::int32_t height);

// The rows of a band for a drawing painted straight into a file: a band holds at most about 8 MB
// of pixels, and there are at least four bands for each thread.
int FileBandRows(int width, int height);

// Raises the painter's German VarIraError for a drawing of width × height pixels (before rounding,
// to nearest with halves to even) larger than MaxBitmapSide along a side or MaxBitmapPixels in all.
void CheckDrawingSize(long double width, long double height);

class tBandPlan;

class tPainter {
public:
  // Builds the painter for a computed anamorphosis (not checked) at scale output pixels per scene
  // unit. Raises a German VarIraError, before any pixel is allocated, when the scale is not above 0,
  // the picture is larger than the lattices (CheckPicture), or the bitmap would exceed
  // MaxBitmapSide pixels along a side or MaxBitmapPixels in all; when the bitmap cannot be
  // allocated, with OutOfMemoryForDrawing. With a frame (at this scale) the bitmap is the frame's
  // pixels and the limits apply to them.
  //
  // With wholeBitmap false, Bitmap stays empty: the drawing is made with PaintInBands only.
  tPainter(const tAnamorph& anamorph, Real scale, const tPixelFrame* frame = nullptr,
           bool wholeBitmap = true);
  virtual ~tPainter();
  tPainter(const tPainter&) = delete;
  tPainter& operator=(const tPainter&) = delete;

  // Fills Bitmap, made first when the painter was made without it. Leaves its DotsPerInch as
  // the caller set it.
  void Paint();
  // Makes Bitmap (white, OutWidth × OutHeight) for a painter made without it; raises
  // OutOfMemoryForDrawing when it cannot be allocated.
  void AllocateBitmap();

  // A finished band: rows top .. top + band.Height() − 1 of the drawing, OutWidth wide; its
  // canvas shows those rows (BandTop() == top), so more can be drawn on it in frame rows.
  using tBandSink = std::function<void(Bitmap& band, int top)>;
  // Paints the drawing in bands of bandRows rows (the last one may be shorter) and hands each to
  // deliver as soon as it and every band before it are done: from the top band down, or with
  // bottomUp from the bottom band up. Shows the progress window like Paint and counts
  // CellsLeftOut; at most one band per thread is held at a time.
  void PaintInBands(int bandRows, bool bottomUp, const tBandSink& deliver);

  // Drawn on every band before its cells, on the band's canvas (which shows the band's rows of
  // the frame), from several threads at once: what it draws stays only where no cell paints.
  std::function<void(Canvas& canvas)> Underlay;
  // Drawn on every band after its cells, in the same way: what it draws covers the picture.
  std::function<void(Canvas& canvas)> Overlay;
  // False: no cell is painted, only the underlay and overlay (a grid to draw by hand).
  bool PaintsCells = true;
  // Draws the whole of Bitmap on canvas with its top-left corner at (0, 0).
  void DrawTo(Canvas& canvas) const;

  // Where the paper lies on Bitmap: the extent's frame, or the one it was given.
  const tPixelFrame& Frame() const { return PixelFrame; }

  // The output pixel of lattice point (i, j); every product is rounded on its own.
  TPoint OutPixel(int i, int j) const;
  // OutPixel for a corner that may lie outside the extent (the last lattice column and row): false,
  // with p untouched, when the pixel lies beyond the 32-bit range, where OutPixel would raise.
  bool CornerPixel(int i, int j, TPoint& p) const;
  // The colour of picture pixel (i, H − 1 − j): lattice rows count up from the picture's bottom
  // edge, picture rows down from its top. Only 0 ≤ i < W, 0 ≤ j < H name a pixel.
  TColor SourceColor(int i, int j) const;

  const tAnamorph& Source;  // not owned
  ::Bitmap Bitmap;          // white where no painter sets a pixel
  Real MinU;                // the extent, scene units; always contains 0 on both axes
  Real MaxU;
  Real MinV;
  Real MaxV;
  Real ScaleX;  // output pixels per scene unit along u
  Real ScaleY;  // ... along v; always ScaleX
  std::int32_t OutWidth = 0;
  std::int32_t OutHeight = 0;
  // Picture pixels Paint left out, for any reason: a corner that missed the paper, a corner
  // beyond the pixel range, or a cell across a gap in the light paths.
  std::int64_t CellsLeftOut = 0;

  // A cell (for "Punkt" a lattice point) that touches the output, and how it is drawn.
  enum class CellUse : std::uint8_t { Whole, CornersOnly };
  struct tCell {
    std::int32_t Top;  // the first and last output row of its bounding box
    std::int32_t Bottom;
    std::uint16_t I;  // its lattice corner (i, j)
    std::uint16_t J;
    CellUse Use;
  };
  using tCellList = std::vector<tCell, tLargeAllocator<tCell>>;

  // How often the stages of painting look whether the user asked to stop (tStopWatch): the
  // corners after every column, the listing after every ListColumnsBetweenLooks columns, the band
  // plan after every BandPlanCellsBetweenLooks cells, a band after cells that paint
  // BandRowsBetweenLooks rows in all (each at least one), and between the bands handed on.
  static constexpr int ListColumnsBetweenLooks = 16;
  static constexpr int BandPlanCellsBetweenLooks = 1 << 16;
  static constexpr int BandRowsBetweenLooks = 256;

protected:
  int PictureWidth() const { return Source.Picture.Width(); }
  int PictureHeight() const { return Source.Picture.Height(); }

  // Whether the pixels spanned by these corners (their bounding box) reach into the output: what
  // does not cannot change it, and is not drawn.
  bool TouchesBitmap(std::int32_t xmin, std::int32_t ymin, std::int32_t xmax, std::int32_t ymax) const {
    return xmax >= 0 && ymax >= 0 && xmin < OutWidth && ymin < OutHeight;
  }

  // The painter's own loop over the picture columns firstColumn .. endColumn − 1, once per
  // drawing: appends, in painting order (columns i upwards, in each the rows j from 0), every cell
  // that touches the output, and counts in leftOut every one its rules leave out. Called from
  // several threads at once for different columns.
  virtual void ListCells(const tCornerPixels& corners, int firstColumn, int endColumn, tCellList& cells,
                         std::int64_t& leftOut) const = 0;
  // Draws one listed cell on canvas; called from several threads at once, each with its own canvas.
  virtual void DrawCell(Canvas& canvas, const tCell& cell, const tCornerPixels& corners) const = 0;
  // The last column of the painter's loop: the progress window steps from 0 to it.
  virtual int LastColumn() const = 0;
  // Whether drawing a cell of use Whole reads back pixels (only its own, within its bounding
  // box). Then a band is painted with as many more rows above and below (within the output) as
  // the tallest such cell reaches beyond a row it touches, and cut to its own rows.
  virtual bool ReadsBack() const { return false; }

private:
  // Left = Round(MinU·ScaleX) and Top = Round(MaxV·ScaleY) without a given frame; the same for every
  // OutPixel.
  tPixelFrame PixelFrame;

  class ProgressFrame {
  public:
    explicit ProgressFrame(int max);
    ~ProgressFrame();
    ProgressFrame(const ProgressFrame&) = delete;
    ProgressFrame& operator=(const ProgressFrame&) = delete;
    void Column(int i);
    // Where the stages look for a stop asked for.
    const tStopWatch& Watch() const { return StopWatch; }

  private:
    tProgress* Window;
    tStopWatch StopWatch;
  };

  // The stages of PaintInBands (BandPainting.cpp). Every cell that touches the output, in
  // painting order: each part lists those of a few columns, then the lists are joined; adds the
  // cells left out to CellsLeftOut.
  tCellList ListAllCells(const tCornerPixels& corners, const tStopWatch& watch);
  // The bands of plan as parts of RunParts, each handed on once it and every band before it are
  // done, at most one per thread held at a time; the progress window steps through the painter's
  // loop in proportion.
  void PaintAndDeliverBands(const tBandPlan& plan, const tCellList& cells, const tCornerPixels& corners,
                            bool bottomUp, const tBandSink& deliver, ProgressFrame& frame) const;
  // Band number band of plan into out, with the rows of the plan's margin painted and cut off, in
  // part; false when it ended early (tStopWatch::Ending), out unfinished.
  bool PaintBand(const tBandPlan& plan, int band, const tCellList& cells, const tCornerPixels& corners,
                 ::Bitmap& out, const tPart& part, const tStopWatch& watch) const;
};
