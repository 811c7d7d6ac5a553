// The anamorphosis: construction, the picture fit, the light path from the eye via the mirror to
// the paper, the computation of the lattices and the three light paths drawn in the scene view.
#include "anamorphosis/Anamorphosis.h"

#include "anamorphosis/LightPathThreads.h"
#include "core/SceneView.h"
#include "formats/PictureFile.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

const char* const AnamorphosisWord = "Anamorphose";
const char* const ClipboardSource = "Zwischenablage";
const char* const NotFittedMessage =
    "Das Bild passt nicht auf den Spiegel: Der Mittelstrahl der Kamera verfehlt ihn.";
const char* const NotFittedOnPaperMessage =
    "Das Bild passt nicht auf das Papier: Der Mittelstrahl der Kamera verfehlt es.";

namespace {

const char* const NoCameraMessage = "Keine Kamera gewählt!";
const char* const NoPaperMessage = "Keine Papier gewählt!";
const char* const NoPictureMessage = "Kein Bild geladen!";
const char* const EmptyPictureMessage = "Das Bild ist leer.";
const char* const NotClosedMessage =
    " ist nicht geschlossen und kann kein Licht brechen: Refraktion braucht einen Körper, dessen Kanten "
    "jede an genau zwei Dreiecken liegen.";

// FitPicture's number of halving passes.
constexpr int FitPasses = 301;

// The checks that come before the picture is looked at.
tcamera* CheckedRoles(tRayObject* camera, const tRayObject* mirror, const tRayObject* paper) {
  const std::string problem = RolesProblem(camera, mirror, paper, ObjectLabel);
  if (!problem.empty()) throw VarIraError(problem);
  // A camera of the camera's kind that is no tcamera cannot give rays.
  auto* c = dynamic_cast<tcamera*>(camera);
  if (c == nullptr) throw VarIraError(RoleRefusal(AnaRole::Camera));
  return c;
}

// Loads the picture only after camera and paper have been accepted, so a wrong camera is reported
// before a file that cannot be read.
Bitmap LoadForCreate(tRayObject* camera, tRayObject* mirror, tRayObject* paper, const std::string& source) {
  CheckedRoles(camera, mirror, paper);
  return LoadPictureSource(source);
}

// The camera's ray for (s, t). False for a projection type that delivers no ray: such a point
// is treated as not reaching anything.
bool CameraRay(const tcamera& camera, Real s, Real t, tRay& ray) {
  if (camera.ProjType != ProjPerspective && camera.ProjType != ProjParallel) return false;
  camera.GetRay(s, t, ray);
  return true;
}

// Hides the progress window however the computation ends.
class ProgressShown {
public:
  ProgressShown() : P(Progress()) {
    if (P != nullptr) P->Start();
  }
  ~ProgressShown() {
    if (P != nullptr) P->Finish();
  }
  ProgressShown(const ProgressShown&) = delete;
  ProgressShown& operator=(const ProgressShown&) = delete;
  tProgress* const P;
};

}  // namespace

void CheckPicture(const Bitmap& picture) {
  if (picture.Empty()) throw PictureError(EmptyPictureMessage);
  if (picture.Width() > MaxPictureSide || picture.Height() > MaxPictureSide)
    throw PictureTooLarge(picture.Width(), picture.Height());
}

Bitmap LoadPictureSource(const std::string& source) {
  if (source == ClipboardSource) {
    std::optional<Bitmap> clip;
    if (Dialogs().ClipboardBitmap) clip = Dialogs().ClipboardBitmap();
    return clip ? *clip : Bitmap();
  }
  return LoadPictureFile(source);
}

bool CanBePaper(std::int32_t kind) { return KindPlays(kind, AnaRole::Paper); }

bool CanBeMirror(std::int32_t kind) { return KindPlays(kind, AnaRole::Mirror); }

const char* RoleProblem(AnaRole role, std::int32_t kind) {
  return KindPlays(kind, role) ? nullptr : RoleRefusal(role);
}

std::string ObjectLabel(const tRayObject& obj) {
  const char* word = KindWord(obj.Kind);
  return std::string(word ? word : "Objekt").append(" ").append(std::to_string(obj.Id));
}

std::string SharedRoleProblem(const tRayObject* camera, const tRayObject* mirror, const tRayObject* paper,
                              const std::function<std::string(const tRayObject&)>& name) {
  // The roles by the setup dialog's buttons, in its order.
  const std::pair<const tRayObject*, const char*> roles[] = {{camera, RoleWord(AnaRole::Camera)},
                                                             {mirror, RoleWord(AnaRole::Mirror)},
                                                             {paper, RoleWord(AnaRole::Paper)}};
  for (std::size_t i = 0; i < std::size(roles); ++i)
    for (std::size_t j = i + 1; j < std::size(roles); ++j)
      if (roles[i].first != nullptr && roles[i].first == roles[j].first)
        return name(*roles[i].first) + " kann nicht zugleich " + roles[i].second + " und " + roles[j].second +
               " sein.";
  return "";
}

std::string RolesProblem(const tRayObject* camera, const tRayObject* mirror, const tRayObject* paper,
                         const std::function<std::string(const tRayObject&)>& name) {
  if (camera == nullptr || !KindPlays(camera->Kind, AnaRole::Camera)) return RoleRefusal(AnaRole::Camera);
  // The mirror is optional; a camera there would only fail later as an abstract operation.
  if (mirror != nullptr && !CanBeMirror(mirror->Kind)) return RoleRefusal(AnaRole::Mirror);
  if (paper == nullptr || !CanBePaper(paper->Kind)) return RoleRefusal(AnaRole::Paper);
  return SharedRoleProblem(camera, mirror, paper, name);
}

const char* SetupProblem(const tRayObject* camera, const tRayObject* paper, bool hasPicture) {
  if (camera == nullptr) return NoCameraMessage;
  if (paper == nullptr) return NoPaperMessage;
  if (const char* problem = RoleProblem(AnaRole::Camera, camera->Kind)) return problem;
  if (!hasPicture) return NoPictureMessage;
  return nullptr;
}

tAnamorph::tAnamorph(tRayObject* camera, tRayObject* mirror, tRayObject* paper, const std::string& picSource,
                     std::int32_t mode, Real ior)
    : tAnamorph(camera, mirror, paper, LoadForCreate(camera, mirror, paper, picSource), mode, ior) {
  if (picSource != ClipboardSource) PictureFile = picSource;
}

tAnamorph::tAnamorph(tRayObject* camera, tRayObject* mirror, tRayObject* paper, const Bitmap& picture,
                     std::int32_t mode, Real ior) {
  Computed = false;
  Camera = CheckedRoles(camera, mirror, paper);
  CheckPicture(picture);
  Mirror = mirror;
  Paper = paper;
  Kind = KindAnamorph;
  Picture = picture;
  if (mode == ModeRefraction && mirror != nullptr && !mirror->EnclosesBody())
    throw VarIraError(ObjectLabel(*mirror) + NotClosedMessage);
  FitPicture();
  Camera->HalfHeight = Picture.Height() * PixelSize * 0.5L;
  Mode = mode;
  IoR = ior;
}

bool tAnamorph::FitPicture() {
  tRayObject* target = Mirror != nullptr ? Mirror : Paper;
  PixelSize = 1.0L;
  Real d = 2.0L;
  if (target->Kind == KindPlane) {
    PixelSize = Div(1.0L, Picture.Height());
    return true;
  }
  const long double halfW = Picture.Width() * 0.5L;
  const long double halfH = Picture.Height() * 0.5L;
  const long double corners[4][2] = {{-halfW, -halfH}, {-halfW, halfH}, {halfW, -halfH}, {halfW, halfH}};
  auto cornerTest = [&] {
    for (const auto& c : corners) {
      tRay ray{};
      if (!CameraRay(*Camera, c[0] * PixelSize, c[1] * PixelSize, ray)) return false;
      if (target->Intersect(ray) <= 0) return false;
    }
    return true;
  };
  bool previous = cornerTest();
  bool fitted = previous;
  for (int pass = 0; pass < FitPasses; ++pass) {
    const bool hit = cornerTest();
    fitted = fitted || hit;
    if (hit) {
      PixelSize = PixelSize + Div(PixelSize, d);
    } else {
      PixelSize = PixelSize - Div(PixelSize, d);
    }
    if (hit != previous) d = d + 1.0L;
    previous = hit;
  }
  return fitted;
}

template <class AtExit>
bool tLightPath::PassMirror(tRay& ray, AtExit atExit) {
  if (Mode == ModeReflection) {
    tAnamorph::Reflect(ray.Dir, Mirror->HitNormal, ray.Dir);
    ray.Start = Mirror->HitPoint;
    // A mirror that the reflected ray can meet again (a concave mesh) reflects it again, each
    // meeting passed to atExit, until the ray leaves it or the reflections run out.
    // k counts the reflections so far.
    const std::int32_t most = Mirror->MaxReflections();
    if (most > 1) {
      for (std::int32_t k = 1; Mirror->Intersect(ray) > 0; ++k) {
        if (k == most) return false;
        atExit(Mirror->HitPoint);
        tAnamorph::Reflect(ray.Dir, Mirror->HitNormal, ray.Dir);
        ray.Start = Mirror->HitPoint;
      }
    }
  } else if (Mode == ModeRefraction) {
    if (!Refract(ray, Mirror->HitNormal, Div(AirIoR, IoR), ray)) return false;
    Mirror->Intersect(ray);  // the exit point; the count does not matter
    atExit(Mirror->HitPoint);
    if (!Refract(ray, Mirror->HitNormal, Div(IoR, AirIoR), ray)) return false;
  }
  return true;
}

bool tLightPath::EyeRay(long double s, long double t, tRay& ray) const {
  return CameraRay(*Camera, s, t, ray);
}

bool tLightPath::PassHitMirror(tRay& ray) {
  return PassMirror(ray, [](const tVector&) {});
}

bool tLightPath::FollowToPaper(long double s, long double t, tRay& ray) {
  if (!CameraRay(*Camera, s, t, ray)) return false;
  // A ray that misses the mirror goes on to the paper unchanged (see Draw).
  if (Mirror != nullptr && Mirror->Intersect(ray) > 0 && !PassHitMirror(ray)) return false;
  return Paper->Intersect(ray) > 0;
}

void tAnamorph::Compute(int threads) {
  CheckPicture(Picture);  // the picture is a public field: never write outside the lattices
  const int w = Picture.Width();
  const int h = Picture.Height();
  // Into the spare lattices, which replace the current ones only when complete: a computation
  // that is stopped or fails keeps the previous result and pixel size. Every point of the picture's
  // (w + 1) × (h + 1) is written, a miss as false and 0, and every point beyond it is 0, as in
  // lattices made new; a spare just made is all 0 already.
  const bool fresh = Spare == nullptr;
  if (fresh) Spare = std::make_unique<tLatticeSet>();
  tLattice<Real>& paperU = Spare->U;
  tLattice<Real>& paperV = Spare->V;
  tLattice<bool>& paperHit = Spare->Hit;
  const Real oldPixelSize = PixelSize;
  try {
    ProgressShown progress;
    // A picture that never fitted has shrunk to a point: every light path would be the central
    // ray, and the drawing nothing but that one point.
    if (!FitPicture()) throw VarIraError(Mirror != nullptr ? NotFittedMessage : NotFittedOnPaperMessage);
    if (progress.P != nullptr) progress.P->SetMax(w);
    // Column i writes only column i of the lattices.
    const auto column = [&](int i, tLightPath& path) {
      const long double s = LatticeS(i);
      Real* const us = paperU[i];
      Real* const vs = paperV[i];
      bool* const hits = paperHit[i];
      for (int j = 0; j <= h; ++j) {
        const long double t = LatticeT(j);
        tRay ray{};
        if (path.FollowToPaper(s, t, ray)) {
          hits[j] = true;
          Real u, v;
          path.Paper->GetSurfaceCoords(u, v);
          us[j] = u;
          vs[j] = v;
        } else {
          hits[j] = false;
          us[j] = Real();
          vs[j] = Real();
        }
      }
      if (!fresh) {
        std::fill(us + h + 1, us + LatticeSide, Real());
        std::fill(vs + h + 1, vs + LatticeSide, Real());
        std::fill(hits + h + 1, hits + LatticeSide, false);
      }
    };
    // A stop asked for raises from the step and stops every thread.
    ForEachLine(Path(), w + 1, threads, column, [&](int done) { ProgressStep(progress.P, done - 1); });
    if (!fresh && w + 1 < LatticeSide) {
      const std::size_t beyond = std::size_t(LatticeSide - w - 1) * LatticeSide;
      std::fill_n(paperU[w + 1], beyond, Real());
      std::fill_n(paperV[w + 1], beyond, Real());
      std::fill_n(paperHit[w + 1], beyond, false);
    }
  } catch (...) {
    PixelSize = oldPixelSize;
    throw;
  }
  std::swap(PaperU, paperU);
  std::swap(PaperV, paperV);
  std::swap(PaperHit, paperHit);
  Computed = true;
  Camera->Modified = false;
  Paper->Modified = false;
  if (Mirror != nullptr) Mirror->Modified = false;
}

void tAnamorph::SetPicture(const Bitmap& picture) {
  CheckPicture(picture);
  Picture = picture;
  Computed = false;  // the lattices belong to the old picture
}

bool tAnamorph::Uses(std::int32_t objectId) const {
  return Camera->Id == objectId || Paper->Id == objectId || (Mirror != nullptr && Mirror->Id == objectId);
}

bool tAnamorph::OutOfDate() const {
  return !Computed || Camera->Modified || Paper->Modified || (Mirror != nullptr && Mirror->Modified);
}

void tAnamorph::ComputeIfOutOfDate() {
  if (OutOfDate()) Doing("Beim Berechnen der Lichtwege", [this] { Compute(); });
}

void tAnamorph::Draw() {
  // Every mode notices a change, also the one without light paths to draw.
  if (Camera->Modified || Paper->Modified || (Mirror != nullptr && Mirror->Modified)) {
    Computed = false;
  }
  if (Mirror != nullptr && Mode != ModeReflection && Mode != ModeRefraction) return;
  FitPicture();
  Camera->HalfHeight = Picture.Height() * PixelSize * 0.5L;
  if (ViewOpt == nullptr || ViewOpt->Canvas == nullptr) return;
  const tViewOpt& opt = *ViewOpt;
  Canvas& canvas = *opt.Canvas;
  auto lineTo = [&](const tVector& p) { canvas.LineTo(ToPixelX(opt, p.y), ToPixelY(opt, p.z)); };
  tLightPath path = Path();

  const long double half = Picture.Height() * PixelSize / 2;
  const long double ts[3] = {0.0L, half, -half};
  for (long double t : ts) {
    tRay ray{};
    if (!CameraRay(*Camera, 0.0L, t, ray)) continue;
    canvas.MoveTo(ToPixelX(opt, ray.Start.y), ToPixelY(opt, ray.Start.z));
    if (Mirror == nullptr) {
      if (Paper->Intersect(ray) > 0) lineTo(Paper->HitPoint);
      continue;
    }
    // Deliberate: a drawn path that misses the mirror ends at the camera, while the computation
    // sends such a ray on to the paper, because the drawn paths show the way via the mirror and
    // the lattice records where the eye sees the paper, directly or not.
    if (Mirror->Intersect(ray) <= 0) continue;
    lineTo(Mirror->HitPoint);
    if (!path.PassMirror(ray, lineTo)) continue;
    if (Paper->Intersect(ray) > 0) lineTo(Paper->HitPoint);
  }
}

void tAnamorph::DrawSelected() {}

bool tAnamorph::HitTest(std::int32_t, std::int32_t) { return false; }

bool tAnamorph::Refract(const tRay& ray, const tVector& n, Real eta, tRay& result) {
  return Path().Refract(ray, n, eta, result);
}

bool tLightPath::Refract(const tRay& ray, const tVector& n, Real eta, tRay& result, int depth) {
  if (Mirror == nullptr) return false;  // there is no surface to pass
  const tVector d = ray.Dir;
  tVector normal = n;
  Real ci = VecDot(d, normal);
  if (ci > 0) {
    VecScale(normal, -1.0L);
  } else {
    ci = -ci;
  }
  Real k = eta * eta * (ci * ci - 1.0L) + 1.0L;
  if (k < 0) {
    // Total internal reflection: reflect at the surface and try the next meeting with it.
    if (depth >= MaxInternalReflections) return false;
    tRay inner;
    inner.Start = Mirror->HitPoint;
    tAnamorph::Reflect(d, Mirror->HitNormal, inner.Dir);
    Mirror->Intersect(inner);  // the count does not matter
    const tVector exitNormal = Mirror->HitNormal;
    return Refract(inner, exitNormal, IoR, result, depth + 1);
  }
  k = eta * ci - Sqrt(k);
  VecLinear(d, normal, eta, k, result.Dir);
  result.Start = Mirror->HitPoint;
  RayPoint(result, RefractStartOffset, result.Start);
  return true;
}

void RemoveAnamorphosesUsing(tView& view, std::int32_t objectId) {
  tRayObject* obj = view.First;
  while (obj != nullptr) {
    tRayObject* next = obj->Next;  // Remove frees obj
    if (obj->Kind == KindAnamorph) {
      auto* ana = dynamic_cast<tAnamorph*>(obj);
      if (ana != nullptr && ana->Uses(objectId)) view.Remove(obj);
    }
    obj = next;
  }
}

namespace {
// Whether drawing obj into the view raises. It draws into an image of its own, so the view's
// image stays as it is.
bool DrawingFails(tRayObject& obj, const tViewOpt& viewOpt) {
  Bitmap scratch(viewOpt.Width, viewOpt.Height);
  tViewOpt opt = viewOpt;
  opt.Canvas = &scratch.GetCanvas();
  tViewOpt* const saved = obj.ViewOpt;
  obj.ViewOpt = &opt;
  bool fails = false;
  try {
    obj.Draw();
  } catch (const VarIraError&) {
    fails = true;
  }
  obj.ViewOpt = saved;
  return fails;
}
}  // namespace

void RemoveCurrentAndBrokenAnamorphoses(tView& view) {
  std::vector<tRayObject*> doomed;
  for (tRayObject* obj = view.First; obj != nullptr; obj = obj->Next) {
    if (obj == view.CurrentAna || (obj->Kind == KindAnamorph && DrawingFails(*obj, view.Opt)))
      doomed.push_back(obj);
  }
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    try {
      view.Remove(doomed[i]);
    } catch (...) {
      // Every removal redraws the scene, which fails while a broken one is still to go: only the
      // redraw after the last removal counts.
      if (i + 1 == doomed.size()) throw;
    }
  }
}
