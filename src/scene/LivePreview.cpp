/*
 * Rebuilds one anamorphosis at a chosen size, and copies whole scenes. LiveView's steps build on
 * each other: the reduced picture feeds the light paths, these the measuring and painting, and the
 * painted bitmap both eye views. CopyOfScene works apart from this, through the scene loader.
 */
#include "scene/LivePreview.h"

#include "painting/PainterChoice.h"

#include <algorithm>
#include <vector>

Bitmap ReducedPicture(const Bitmap& picture, int side) {
  const int w = picture.Width(), h = picture.Height();
  const int longer = std::max(w, h);
  if (longer <= side) return picture;
  const int rw = std::max(1, int((long long)w * side / longer));
  // A thin side never vanishes: 2000 × 3 at side 96 gives 3 · 96 / 2000 = 0, raised to 1.
  const int rh = std::max(1, int((long long)h * side / longer));
  Bitmap reduced(rw, rh);
  // Samples at each new pixel's middle: from 10 columns to 4, x = 0 reads column 10 / 8 = 1 and x
  // = 3 column 70 / 8 = 8.
  for (int y = 0; y < rh; ++y)
    for (int x = 0; x < rw; ++x)
      reduced.SetPixel(
          x, y, picture.Pixel(int(((2LL * x + 1) * w) / (2LL * rw)), int(((2LL * y + 1) * h) / (2LL * rh))));
  return reduced;
}

namespace {
constexpr long double MeasureScale = 1e-3L;  // pixels per cm
}  // namespace

tLiveView LiveView(const tAnamorph& ana, long double dpi, const tLiveSizes& sizes) {
  tLiveView view;
  view.Picture = ReducedPicture(ana.Picture, sizes.PictureSide);
  tAnamorph live(ana.Camera, ana.Mirror, ana.Paper, view.Picture, ana.Mode, ana.IoR);
  live.Compute();
  // The extent in cm, measured by a painter without a bitmap at a scale no extent can make too
  // large, gives the coarsest scale needed.
  const long double scale = ScaleForDpi(dpi);
  const auto measure = MakePainter(PainterChoice::Rechteck, live, MeasureScale, nullptr, false);
  const long double extent =
      std::max((long double)(measure->MaxU - measure->MinU), (long double)(measure->MaxV - measure->MinV));
  // n steps touch n + 1 pixels, hence the 1 taken off: 30 cm within 600 pixels gives 599 / 30,
  // about 20 per cm. A zero extent keeps the dpi scale instead of dividing by zero.
  const long double fit = extent > 0 ? (sizes.DrawingSide - 1) / extent : scale;
  const auto painter = MakePainter(PainterChoice::Rechteck, live, std::min(scale, fit));
  painter->Paint();
  view.Mirror = ViewInMirror(live, painter->Bitmap, painter->Frame());
  view.Scene =
      ViewOfScene(live, painter->Bitmap, painter->Frame(), DefaultSceneWidening, nullptr, 0, sizes.SceneSide);
  view.Score = ScorePreview(view.Picture, view.Mirror);
  return view;
}

std::unique_ptr<LoadedScene> CopyOfScene(const tView& view, const std::string& text) {
  std::vector<const Bitmap*> pictures;
  for (const tRayObject* obj = view.First; obj; obj = obj->Next)
    if (const auto* ana = dynamic_cast<const tAnamorph*>(obj)) pictures.push_back(&ana->Picture);
  std::size_t next = 0;
  // The supplier ignores the name it is given and goes by order alone, so text must list the
  // anamorphoses as view does, or they get each other's pictures.
  std::unique_ptr<LoadedScene> copy = LoadSceneText(text, "/", [&](const std::string&) -> const Bitmap* {
    return next < pictures.size() ? pictures[next++] : nullptr;
  });
  copy->View->BindsForms = false;
  return copy;
}
