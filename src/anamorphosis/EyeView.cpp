// The eye-view simulation: the views "Im Spiegel" and "Szene" and their score.
#include "anamorphosis/EyeView.h"

#include "core/Progress.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool tDrawingOnPaper::PixelAt(long double u, long double v, int& x, int& y) const {
  if (Pixels == nullptr) return false;
  const long double fx = OriginX + u * Scale;
  const long double fy = OriginY - v * Scale;
  // Written so that a NaN fails too.
  if (!(fx >= 0 && fx < Pixels->Width() && fy >= 0 && fy < Pixels->Height())) return false;
  x = int(std::floor(fx));
  y = int(std::floor(fy));
  return true;
}

TColor CheckerColor(int x, int y) { return (x / CheckerSide + y / CheckerSide) % 2 == 0 ? CheckerLight : CheckerDark; }

namespace {

// Shows the progress window, one step per view row, however the view ends.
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
  void Row(int y) {
    if (P != nullptr) P->SetPosition(y);
  }

private:
  tProgress* const P;
};

// The drawing's colour at the paper's current hit point, or otherwise when the point lies outside it.
TColor DrawingColor(tAnamorph& anamorph, const tDrawingOnPaper& drawing, TColor otherwise) {
  Real u, v;
  anamorph.Paper->GetSurfaceCoords(u, v);
  int x = 0, y = 0;
  if (!drawing.PixelAt(u, v, x, y)) return otherwise;
  return drawing.Pixels->Pixel(x, y);
}

// How far along the ray's (unit) direction the point lies; negative behind the start.
long double Along(const tRay& ray, const tVector& p) {
  return (p.x - ray.Start.x) * ray.Dir.x + (p.y - ray.Start.y) * ray.Dir.y + (p.z - ray.Start.z) * ray.Dir.z;
}

// One pixel of "Szene" for image-plane point (s, t).
Sight SeeScene(tAnamorph& anamorph, const tDrawingOnPaper& drawing, long double s, long double t, TColor& color) {
  color = SceneBackground;
  tRay ray{};
  if (!anamorph.EyeRay(s, t, ray)) return Sight::Nothing;
  // The paper first: its colour is taken before the mirror's intersection, which the paper's own
  // does not disturb, is used for the step through the mirror.
  long double paperAt = -1;
  TColor paperColor = PaperWhite;
  if (anamorph.Paper->Intersect(ray) > 0) {
    paperAt = Along(ray, anamorph.Paper->HitPoint);
    if (paperAt > 0) paperColor = DrawingColor(anamorph, drawing, PaperWhite);
  }
  long double mirrorAt = -1;
  if (anamorph.Mirror != nullptr && anamorph.Mirror->Intersect(ray) > 0)
    mirrorAt = Along(ray, anamorph.Mirror->HitPoint);
  // Only what lies in front of the eye is seen, unlike the lattice, which counts every hit.
  if (mirrorAt > 0 && !(paperAt > 0 && paperAt < mirrorAt)) {
    if (anamorph.PassHitMirror(ray) && anamorph.Paper->Intersect(ray) > 0)
      color = DrawingColor(anamorph, drawing, PaperWhite);
    return Sight::Mirror;
  }
  if (paperAt > 0) {
    color = paperColor;
    return Sight::Paper;
  }
  return Sight::Nothing;
}

}  // namespace

Bitmap ViewInMirror(tAnamorph& anamorph, const tDrawingOnPaper& drawing) {
  CheckPicture(anamorph.Picture);
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  Bitmap view(w, h);
  RowProgress progress(h);
  for (int y = 0; y < h; ++y) {
    // Picture row y is lattice row h − 1 − y counted from the bottom; its centre lies half a row up.
    const long double t = anamorph.LatticeT(h - y - 0.5L);
    for (int x = 0; x < w; ++x) {
      tRay ray{};
      TColor color = CheckerColor(x, y);
      if (anamorph.FollowToPaper(anamorph.LatticeS(x + 0.5L), t, ray))
        color = DrawingColor(anamorph, drawing, color);
      view.SetPixel(x, y, color);
    }
    progress.Row(y);
  }
  return view;
}

Bitmap ViewOfScene(tAnamorph& anamorph, const tDrawingOnPaper& drawing, long double widening,
                   std::vector<Sight>* seen) {
  CheckPicture(anamorph.Picture);
  const int w = anamorph.Picture.Width();
  const int h = anamorph.Picture.Height();
  const int longer = std::max(w, h);
  const int vw = std::max(1, int(std::lround((long double)SceneLongSide * w / longer)));
  const int vh = std::max(1, int(std::lround((long double)SceneLongSide * h / longer)));
  // Image-plane units per view pixel, the same on both axes.
  const long double step = widening * longer * anamorph.PixelSize / SceneLongSide;
  Bitmap view(vw, vh);
  if (seen != nullptr) seen->assign(std::size_t(vw) * vh, Sight::Nothing);
  RowProgress progress(vh);
  for (int y = 0; y < vh; ++y) {
    const long double t = (vh * 0.5L - y - 0.5L) * step;
    for (int x = 0; x < vw; ++x) {
      TColor color = SceneBackground;
      const Sight sight = SeeScene(anamorph, drawing, (x + 0.5L - vw * 0.5L) * step, t, color);
      view.SetPixel(x, y, color);
      if (seen != nullptr) (*seen)[std::size_t(y) * vw + x] = sight;
    }
    progress.Row(y);
  }
  return view;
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
