// The eye-view simulation: the views "Im Spiegel" and "Szene" and their score.
#include "anamorphosis/EyeView.h"

#include "core/Progress.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

bool tDrawingOnPaper::PixelAt(long double u, long double v, int& x, int& y) const {
  if (Pixels == nullptr) return false;
  const long double fx = OriginX + u * Scale;
  const long double fy = OriginY - v * Scale;
  // Written so that a NaN fails too.
  if (!(fx >= 0 && fx < Pixels->Width() && fy >= 0 && fy < Pixels->Height())) return false;
  // Both are at least 0 here, where truncation is the floor.
  x = int(fx);
  y = int(fy);
  return true;
}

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

// A copy of a scene object of one of the program's kinds, or null for any other.
template <class T>
std::unique_ptr<tRayObject> CopyAs(const tRayObject& obj) {
  const T* typed = dynamic_cast<const T*>(&obj);
  return typed != nullptr ? std::make_unique<T>(*typed) : nullptr;
}
std::unique_ptr<tRayObject> CopyObject(const tRayObject& obj) {
  for (auto copy : {CopyAs<tSphere>, CopyAs<tCyl>, CopyAs<tCone>, CopyAs<tEllips>, CopyAs<tPlane>})
    if (auto result = copy(obj)) return result;
  return nullptr;
}

// The light path over copies of its objects, for a thread of its own: an object keeps its last
// hit in itself. Usable only when every object could be copied.
class tOwnPath {
public:
  explicit tOwnPath(const tLightPath& shared) : Path(shared) {
    OwnCamera = std::make_unique<tcamera>(*shared.Camera);
    OwnPaper = CopyObject(*shared.Paper);
    if (shared.Mirror == shared.Paper) {
      Path.Mirror = OwnPaper.get();
    } else if (shared.Mirror != nullptr) {
      OwnMirror = CopyObject(*shared.Mirror);
      Path.Mirror = OwnMirror.get();
    }
    Path.Camera = OwnCamera.get();
    Path.Paper = OwnPaper.get();
    Usable = Path.Paper != nullptr && (shared.Mirror == nullptr || Path.Mirror != nullptr);
  }
  tLightPath Path;
  bool Usable = false;

private:
  std::unique_ptr<tcamera> OwnCamera;
  std::unique_ptr<tRayObject> OwnMirror;
  std::unique_ptr<tRayObject> OwnPaper;
};

// Calls row(y, path) for the rows y = 0 .. rows − 1, split between threads that each follow their
// own copy of the light path. A row writes only its own pixels and no pixel depends on another,
// so the view is the one a single thread makes; an error is the one a single thread would meet
// first, that of the lowest failing row. Progress is reported from the calling thread.
template <class Row>
void ForEachRow(const tLightPath& shared, int rows, int threads, Row&& row) {
  RowProgress progress(rows);
  int n = threads > 0 ? threads : int(std::max(1u, std::thread::hardware_concurrency()));
  n = std::max(1, std::min(n, rows));
  std::vector<std::unique_ptr<tOwnPath>> own;
  for (int k = 1; k < n; ++k) {
    own.push_back(std::make_unique<tOwnPath>(shared));
    if (!own.back()->Usable) {
      own.clear();  // an object of another kind: one thread over the scene's own objects
      break;
    }
  }
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex failure;
  int failedRow = rows;
  std::exception_ptr error;
  const auto work = [&](tLightPath path, bool reports) {
    for (int y = next++; y < rows; y = next++) {
      {
        const std::lock_guard<std::mutex> lock(failure);
        if (y > failedRow) break;  // a lower row has failed already: its error is the one raised
      }
      try {
        row(y, path);
      } catch (...) {
        const std::lock_guard<std::mutex> lock(failure);
        if (y < failedRow) {
          failedRow = y;
          error = std::current_exception();
        }
      }
      const int finished = ++done;
      if (reports) progress.Done(finished);
    }
  };
  {
    std::vector<std::jthread> pool;
    for (const auto& p : own) pool.emplace_back(work, p->Path, false);
    work(shared, true);
  }  // joins every thread
  if (error) std::rethrow_exception(error);
}

// The drawing's colour at the paper's current hit point, or otherwise when the point lies outside it.
TColor DrawingColor(tRayObject& paper, const tDrawingOnPaper& drawing, TColor otherwise) {
  Real u, v;
  paper.GetSurfaceCoords(u, v);
  int x = 0, y = 0;
  if (!drawing.PixelAt(u, v, x, y)) return otherwise;
  return drawing.Pixels->Pixel(x, y);
}

// How far along the ray's (unit) direction the point lies; negative behind the start.
long double Along(const tRay& ray, const tVector& p) {
  return (p.x - ray.Start.x) * ray.Dir.x + (p.y - ray.Start.y) * ray.Dir.y + (p.z - ray.Start.z) * ray.Dir.z;
}

// One pixel of "Szene" for image-plane point (s, t).
Sight SeeScene(tLightPath& path, const tDrawingOnPaper& drawing, long double s, long double t,
               TColor& color) {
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
      color = DrawingColor(*path.Paper, drawing, PaperWhite);
    return Sight::Mirror;
  }
  if (paperAt > 0) {
    color = DrawingColor(*path.Paper, drawing, PaperWhite);
    return Sight::Paper;
  }
  return Sight::Nothing;
}

}  // namespace

Bitmap ViewInMirror(tAnamorph& anamorph, const tDrawingOnPaper& drawing, int threads) {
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
        color = DrawingColor(*path.Paper, drawing, color);
      view.SetPixel(x, y, color);
    }
  });
  return view;
}

Bitmap ViewOfScene(tAnamorph& anamorph, const tDrawingOnPaper& drawing, long double widening,
                   std::vector<Sight>* seen, int threads) {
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
  ForEachRow(anamorph.Path(), vh, threads, [&](int y, tLightPath& path) {
    const long double t = (vh * 0.5L - y - 0.5L) * step;
    for (int x = 0; x < vw; ++x) {
      TColor color = SceneBackground;
      const Sight sight = SeeScene(path, drawing, (x + 0.5L - vw * 0.5L) * step, t, color);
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
