// The eye-view simulation: the views "Im Spiegel" and "Szene" and their score.
#include "anamorphosis/EyeView.h"

#include "anamorphosis/LightPathThreads.h"
#include "core/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

TColor CheckerColor(int x, int y) {
  return (x / CheckerSide + y / CheckerSide) % 2 == 0 ? CheckerLight : CheckerDark;
}

namespace {

// Shows the progress window, one step per finished view row, however the view ends.
class RowProgress {
public:
  explicit RowProgress(int rows) : P(Progress()) {
    if (P == nullptr) return;
    P->Start();
    P->SetMax(rows);
  }
  ~RowProgress() {
    if (P != nullptr) P->Finish();
  }
  RowProgress(const RowProgress&) = delete;
  RowProgress& operator=(const RowProgress&) = delete;
  void Done(int rows) {
    if (P != nullptr) P->SetPosition(rows);
  }

private:
  tProgress* const P;
};

// Calls row(y, path) for the rows y = 0 .. rows − 1 on every core (see ForEachLine), one
// progress step per row.
template <class Row>
void ForEachRow(const tLightPath& shared, int rows, int threads, Row&& row) {
  RowProgress progress(rows);
  ForEachLine(shared, rows, threads, row, [&](int done) { progress.Done(done); });
}

// The drawing's colour at the paper's current hit point, or otherwise when the point lies outside it.
TColor DrawingColor(tRayObject& paper, const Bitmap& drawing, const tPixelFrame& frame, TColor otherwise) {
  Real u, v;
  paper.GetSurfaceCoords(u, v);
  int x = 0, y = 0;
  if (!frame.PixelAt(u, v, x, y)) return otherwise;
  return drawing.Pixel(x, y);
}

// How far along the ray's (unit) direction the point lies; negative behind the start.
long double Along(const tRay& ray, const tVector& p) {
  return (p.x - ray.Start.x) * ray.Dir.x + (p.y - ray.Start.y) * ray.Dir.y + (p.z - ray.Start.z) * ray.Dir.z;
}

// One pixel of "Szene" for image-plane point (s, t).
Sight SeeScene(tLightPath& path, const Bitmap& drawing, const tPixelFrame& frame, long double s,
               long double t, TColor& color) {
  color = SceneBackground;
  tRay ray{};
  if (!path.EyeRay(s, t, ray)) return Sight::Nothing;
  // The paper keeps its hit point while the mirror is intersected, for the colour if it is nearer.
  long double paperAt = -1;
  if (path.Paper->Intersect(ray) > 0) paperAt = Along(ray, path.Paper->HitPoint);
  long double mirrorAt = -1;
  if (path.Mirror != nullptr && path.Mirror->Intersect(ray) > 0) mirrorAt = Along(ray, path.Mirror->HitPoint);
  // Only what lies in front of the eye is seen, unlike the lattice, which counts every hit.
  if (mirrorAt > 0 && !(paperAt > 0 && paperAt < mirrorAt)) {
    if (path.PassHitMirror(ray) && path.Paper->Intersect(ray) > 0)
      color = DrawingColor(*path.Paper, drawing, frame, PaperWhite);
    return Sight::Mirror;
  }
  if (paperAt > 0) {
    color = DrawingColor(*path.Paper, drawing, frame, PaperWhite);
    return Sight::Paper;
  }
  return Sight::Nothing;
}

}  // namespace

Bitmap ViewInMirror(tAnamorph& anamorph, const Bitmap& drawing, const tPixelFrame& frame, int threads) {
  CheckPicture(anamorph.Picture);
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  Bitmap view(w, h);
  ForEachRow(anamorph.Path(), h, threads, [&](int y, tLightPath& path) {
    // Picture row y is lattice row h − 1 − y counted from the bottom; its centre lies half a row up.
    const long double t = anamorph.LatticeT(h - y - 0.5L);
    for (int x = 0; x < w; ++x) {
      tRay ray{};
      TColor color = CheckerColor(x, y);
      if (path.FollowToPaper(anamorph.LatticeS(x + 0.5L), t, ray))
        color = DrawingColor(*path.Paper, drawing, frame, color);
      view.SetPixel(x, y, color);
    }
  });
  return view;
}

Bitmap ViewOfScene(tAnamorph& anamorph, const Bitmap& drawing, const tPixelFrame& frame, long double widening,
                   std::vector<Sight>* seen, int threads, int longSide) {
  CheckPicture(anamorph.Picture);
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  const int longer = std::max(w, h);
  const int vw = std::max(1, int(std::lround((long double)longSide * w / longer)));
  const int vh = std::max(1, int(std::lround((long double)longSide * h / longer)));
  // Image-plane units per view pixel, the same on both axes.
  const long double step = widening * longer * anamorph.PixelSize / longSide;
  Bitmap view(vw, vh);
  if (seen != nullptr) seen->assign(std::size_t(vw) * vh, Sight::Nothing);
  ForEachRow(anamorph.Path(), vh, threads, [&](int y, tLightPath& path) {
    const long double t = (vh * 0.5L - y - 0.5L) * step;
    for (int x = 0; x < vw; ++x) {
      TColor color = SceneBackground;
      const Sight sight = SeeScene(path, drawing, frame, (x + 0.5L - vw * 0.5L) * step, t, color);
      view.SetPixel(x, y, color);
      if (seen != nullptr) (*seen)[std::size_t(y) * vw + x] = sight;
    }
  });
  return view;
}

Bitmap Enlarged(const Bitmap& bitmap, int factor) {
  factor = std::max(factor, 1);
  Bitmap large(bitmap.Width() * factor, bitmap.Height() * factor);
  for (int y = 0; y < large.Height(); ++y)
    for (int x = 0; x < large.Width(); ++x) large.SetPixel(x, y, bitmap.Pixel(x / factor, y / factor));
  return large;
}

tPreviewScore ScorePreview(const Bitmap& picture, const Bitmap& view) {
  tPreviewScore score;
  const int w = std::min(picture.Width(), view.Width());
  const int h = std::min(picture.Height(), view.Height());
  if (w <= 0 || h <= 0) return score;
  long long matching = 0;
  long long sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const TColor a = picture.Pixel(x, y);
      const TColor b = view.Pixel(x, y);
      int worst = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        sum += d;
        worst = std::max(worst, d);
      }
      if (worst <= MatchTolerance) ++matching;
    }
  }
  const double n = double(w) * h;
  score.Match = double(matching) / n;
  score.MeanAbsDiff = double(sum) / (3 * n);
  return score;
}
