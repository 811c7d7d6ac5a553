/*
 * Measures a scene by drawing it instead of computing bounds: each object is drawn alone on a
 * square probe, its non-white pixels are boxed, and the box is turned back into scene units and
 * merged into one extent. ShowAll derives scale and centre from that extent, then repeats the
 * measurement with the new settings before it redraws.
 */
#include "core/ViewFit.h"

#include "core/ViewProjection.h"

#include <algorithm>

namespace {
// The side of the image each object is measured on.
constexpr int ProbeSide = 1024;
// Up to seven tries per object: the view's own scale, then smaller ones down to 1/262144 of it (8
// to the sixth).
constexpr int ZoomOuts = 6;
constexpr long double ZoomOutFactor = 8;

struct tPixelBox {
  // The starting values are inverted, so the first pixel found sets all four sides and an
  // untouched box counts as empty.
  int X0 = ProbeSide, Y0 = ProbeSide, X1 = -1, Y1 = -1;  // inclusive
  bool Empty() const { return X1 < X0; }
  bool AtEdge() const { return X0 == 0 || Y0 == 0 || X1 == ProbeSide - 1 || Y1 == ProbeSide - 1; }
};

// The pixels obj draws on a white probe through opt.
tPixelBox DrawnBox(tRayObject& obj, tViewOpt& opt, Bitmap& probe) {
  Canvas& canvas = probe.GetCanvas();
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.Brush.Color = clWhite;
  canvas.FillRect(0, 0, ProbeSide, ProbeSide);
  canvas.Brush.SetStyle(BrushStyle::Clear);
  canvas.Pen.Color = clBlack;
  // obj keeps this pointer after the return; the caller must put the view's own settings back
  // before opt goes out of scope.
  obj.ViewOpt = &opt;
  obj.Draw();
  tPixelBox box;
  const std::uint32_t* bits = probe.Bits();
  for (int y = 0; y < ProbeSide; ++y)
    for (int x = 0; x < ProbeSide; ++x)
      if ((bits[std::size_t(y) * ProbeSide + std::size_t(x)] & 0xFFFFFF) != clWhite) {
        box.X0 = std::min(box.X0, x);
        box.X1 = std::max(box.X1, x);
        box.Y0 = std::min(box.Y0, y);
        box.Y1 = std::max(box.Y1, y);
      }
  return box;
}
}  // namespace

tSceneRect DrawnExtent(tView& view) {
  Bitmap probe(ProbeSide, ProbeSide);
  tSceneRect extent;
  for (tRayObject* obj = view.First; obj; obj = obj->Next) {
    // A fresh copy per object, so one object's zooming out does not carry over to the next.
    tViewOpt opt = view.Opt;
    opt.Canvas = &probe.GetCanvas();
    opt.Width = ProbeSide;
    opt.Height = ProbeSide;
    tPixelBox box;
    bool found = false;
    try {
      for (int i = 0; i <= ZoomOuts && !found; ++i) {
        if (i > 0) opt.Scale = opt.Scale / ZoomOutFactor;
        box = DrawnBox(*obj, opt, probe);
        found = !box.Empty() && !box.AtEdge();
      }
    } catch (...) {
      // opt dies as the exception leaves the loop body, so obj must not go on pointing at it.
      obj->ViewOpt = &view.Opt;
      throw;
    }
    obj->ViewOpt = &view.Opt;
    if (!found) continue;
    // Pixel x covers the scene from its left edge to its right one.
    const long double s = opt.Scale;
    // ToPixelX rounds to the nearest pixel, so a pixel reaches half a pixel to either side of its
    // scene point: at scale 2 and centre 0, pixel 512 covers -0.25 to 0.25.
    const long double y0 = (box.X0 - 0.5L - ProbeSide / 2) / s + (long double)opt.CenterY;
    const long double y1 = (box.X1 + 0.5L - ProbeSide / 2) / s + (long double)opt.CenterY;
    // Pixel rows count downwards, so the lowest row, Y1, gives the smaller z.
    const long double z0 = (ProbeSide / 2 - box.Y1 - 0.5L) / s + (long double)opt.CenterZ;
    const long double z1 = (ProbeSide / 2 - box.Y0 + 0.5L) / s + (long double)opt.CenterZ;
    if (extent.Empty) {
      extent = {y0, z0, y1, z1, false};
    } else {
      extent.Y0 = std::min(extent.Y0, y0);
      extent.Y1 = std::max(extent.Y1, y1);
      extent.Z0 = std::min(extent.Z0, z0);
      extent.Z1 = std::max(extent.Z1, z1);
    }
  }
  return extent;
}

void ShowAll(tView& view) {
  for (int pass = 0; pass < 2; ++pass) {
    const tSceneRect extent = DrawnExtent(view);
    if (extent.Empty) {
      view.Opt.CenterY = 0.0L;
      view.Opt.CenterZ = 0.0L;
      view.Opt.Scale = StartScale;
      break;
    }
    const long double free = 1 - 2 * FitMargin;
    // A box is at least one pixel wide, so even a single point has a width to divide by. An extent
    // 10 units wide in an 800-pixel image gives 0.9 * 800 / 10 = 72.
    const long double sy = free * view.Opt.Width / (extent.Y1 - extent.Y0);
    const long double sz = free * view.Opt.Height / (extent.Z1 - extent.Z0);
    view.Opt.Scale = std::min(sy, sz);
    view.Opt.CenterY = (extent.Y0 + extent.Y1) / 2;
    view.Opt.CenterZ = (extent.Z0 + extent.Z1) / 2;
  }
  view.Redraw();
}
