#pragma once
// The anamorphosis: ties a camera, an optional mirror and a paper of the scene to a picture, and
// holds the result of following the light from the eye through every pixel corner of the picture,
// via the mirror, to the paper.
#include "core/Progress.h"
#include "core/RayObject.h"
#include "formats/PictureFile.h"
#include "objects/Camera.h"
#include "objects/ObjectKinds.h"
#include "platform/Bitmap.h"
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class tView;

// A picture has at most MaxPictureSide pixels along each side; the lattices hold one point more.
constexpr int LatticeSide = MaxPictureSide + 1;

// Index of refraction of the air around the mirror.
constexpr long double AirIoR = 1.000292L;
// The index of refraction a new anamorphosis is offered (water).
constexpr long double DefaultIoR = 1.33L;
// A refracted ray starts this far beyond the surface, so the next intersection finds the exit.
constexpr long double RefractStartOffset = 1.0e-6L;
// A ray caught inside a refracting body is lost after this many internal reflections.
constexpr int MaxInternalReflections = 16;

// The German word for an anamorphosis, as a scene file names one it was given no name for
// ("Anamorphose 4"); the object kinds have theirs in objects/ObjectKinds.h.
extern const char* const AnamorphosisWord;  // "Anamorphose"

// The refusals of a computation whose picture has no place on the mirror (or, without one, on the
// paper): "Das Bild passt nicht auf den Spiegel: Der Mittelstrahl der Kamera verfehlt ihn."
extern const char* const NotFittedMessage;
extern const char* const NotFittedOnPaperMessage;

// The picture source that names the clipboard.
extern const char* const ClipboardSource;  // "Zwischenablage"

// Modes of the mirror, the setup dialog's entries: the light is refracted, reflected, or passes
// the mirror unchanged (no mode).
enum : std::int32_t { ModeRefraction = 0, ModeReflection = 1, ModeNone = 2 };

// A lattice of LatticeSide × LatticeSide points, indexed [i][j] with i the picture column and j the
// lattice row (counted from the picture's bottom row); j varies fastest.
template <class T>
class tLattice {
public:
  // Zero-filled. A plain array rather than a vector: vector<bool> has no element pointers. The
  // memory is a large buffer (LargeBuffer.h): 8 MB of fresh pages are costly to touch.
  tLattice() : Data(static_cast<T*>(AllocateLarge(Bytes))) {
    std::uninitialized_value_construct_n(Data.get(), Count);
  }
  T* operator[](int i) { return Data.get() + std::size_t(i) * LatticeSide; }
  const T* operator[](int i) const { return Data.get() + std::size_t(i) * LatticeSide; }

private:
  static_assert(std::is_trivially_destructible_v<T>);
  static constexpr std::size_t Count = std::size_t(LatticeSide) * LatticeSide;
  static constexpr std::size_t Bytes = Count * sizeof(T);
  struct Free {
    void operator()(T* p) const noexcept { FreeLarge(p, Bytes); }
  };
  std::unique_ptr<T, Free> Data;
};

// Raises a German error unless the picture has pixels and fits the lattices.
void CheckPicture(const Bitmap& picture);
// Loads a picture source: "Zwischenablage" (an empty picture when the clipboard holds no bitmap)
// or a picture file (BMP, PNG or JPEG, see PictureFile.h). Raises on a file that cannot be read;
// checks the size only where the format allows it before decoding (PNG, JPEG).
Bitmap LoadPictureSource(const std::string& source);
// Whether an object of this kind offers surface coordinates and so can serve as paper (its row in
// objects/ObjectKinds.h says so).
bool CanBePaper(std::int32_t kind);
// Whether an object of this kind can deflect the light.
bool CanBeMirror(std::int32_t kind);
// The message that refuses an object of this kind in the role (the one the constructor gives), or
// null when it can play it.
const char* RoleProblem(AnaRole role, std::int32_t kind);
// The label of an object as the setup dialog shows it picked: its kind's word and Id ("Kugel 2").
std::string ObjectLabel(const tRayObject& obj);
// The refusal of one object in two roles, with name(obj) naming it: "Ebene 3 kann nicht zugleich
// Spiegel und Papier sein."; empty when camera, mirror and paper are three objects (or two, without
// a mirror). Light that leaves an object and meets it again as another part of the anamorphosis
// gives no drawing, only noise.
std::string SharedRoleProblem(const tRayObject* camera, const tRayObject* mirror, const tRayObject* paper,
                              const std::function<std::string(const tRayObject&)>& name);
// The constructor's checks of the roles, in its order: the camera is one, the mirror (if any) can
// deflect light, the paper offers surface coordinates (RoleProblem's messages), then
// SharedRoleProblem. Returns the first problem's message, or empty when there is none.
std::string RolesProblem(const tRayObject* camera, const tRayObject* mirror, const tRayObject* paper,
                         const std::function<std::string(const tRayObject&)>& name);
// The setup's checks before an anamorphosis is made, in the setup dialog's order: a camera is
// chosen, a paper is chosen, the camera is one, a picture is given. Returns the first problem's
// message, or null when there is none. The mirror is optional; the paper's kind and the picture
// itself are the constructor's to check.
const char* SetupProblem(const tRayObject* camera, const tRayObject* paper, bool hasPicture);

// One light path from the eye via the mirror to the paper: the objects it meets and how it passes
// the mirror. The computation, the drawn paths and the eye-view simulation all follow it. An
// object keeps its last hit in itself, so paths that run side by side need objects of their own.
struct tLightPath {
  tcamera* Camera = nullptr;
  tRayObject* Mirror = nullptr;  // optional
  tRayObject* Paper = nullptr;
  std::int32_t Mode = ModeReflection;
  Real IoR;

  // The camera's ray through image-plane point (s, t); false for a projection that gives none.
  bool EyeRay(long double s, long double t, tRay& ray) const;
  // Follows the light of image-plane point (s, t) to the paper: true with ray the final ray and
  // the paper's hit point set (GetSurfaceCoords). A ray that misses the mirror goes on unchanged.
  bool FollowToPaper(long double s, long double t, tRay& ray);
  // One step through the mirror that ray has just hit (its HitPoint and HitNormal): reflected (and
  // reflected again with atExit(hit point) at every further meeting, up to the mirror's
  // MaxReflections), or refracted in and out with atExit(exit point) between the two; other modes
  // leave ray as it is. False when the ray is lost inside the body or among the reflections.
  template <class AtExit>
  bool PassMirror(tRay& ray, AtExit atExit);
  bool PassHitMirror(tRay& ray);
  // See tAnamorph::Refract.
  bool Refract(const tRay& ray, const tVector& n, Real eta, tRay& result, int depth = 0);
};

class tAnamorph : public tRayObject {
public:
  // Create. Raises a German error, and no object results, when the roles do not fit (RolesProblem,
  // objects named by ObjectLabel), the picture cannot be loaded, or it is empty or larger than the
  // lattices, or the mode refracts through a mirror that encloses no body (an open mesh).
  tAnamorph(tRayObject* camera, tRayObject* mirror, tRayObject* paper, const std::string& picSource,
            std::int32_t mode, Real ior);
  // The same with a picture already at hand (the batch renderer, tests).
  tAnamorph(tRayObject* camera, tRayObject* mirror, tRayObject* paper, const Bitmap& picture,
            std::int32_t mode, Real ior);

  // Chooses PixelSize so the picture's corners just fall on the mirror (or the paper). Returns
  // whether they fell on it at any size tried: when they never did (the camera's central ray
  // misses it), PixelSize has shrunk to 0 and the picture has no place there.
  bool FitPicture();
  // Fills the lattices; sets Computed and clears the Modified flags of camera, mirror and paper.
  // The columns are split between WorkThreads(threads) threads (see LightPathThreads.h) with the
  // lattices, progress and errors of one thread. Stopped or failed, it keeps the lattices and pixel size.
  // Raises NotFittedMessage (NotFittedOnPaperMessage without a mirror) before any light path is
  // followed when FitPicture finds no place for the picture.
  void Compute(int threads = 0);
  // What every command that needs the lattices does first: Compute when they are OutOfDate, its
  // arithmetic errors named "Beim Berechnen der Lichtwege".
  void ComputeIfOutOfDate();
  // Replaces the picture (checked first: on an error the old picture stays).
  void SetPicture(const Bitmap& picture);
  // Whether the anamorphosis uses the object with this Id as camera, mirror or paper.
  bool Uses(std::int32_t objectId) const;
  // Whether the lattices must be computed (again) before a drawing: never computed, a new
  // picture, or camera, mirror or paper changed since.
  bool OutOfDate() const;

  // The light paths of three picture points.
  void Draw() override;
  void DrawSelected() override;
  bool HitTest(std::int32_t x, std::int32_t y) override;

  // The reflected direction d − 2(d·n)n, whichever way n points.
  static void Reflect(const tVector& d, const tVector& n, tVector& result) {
    // The sign of k follows d·n, so either orientation of n gives the mirror reflection.
    const Real k = -2.0L * VecDot(d, n);
    VecLinear(n, d, k, 1.0L, result);
  }
  // The ray after passing the mirror's surface with the ratio eta of the indices. Returns false
  // when the ray was lost inside the body (too many internal reflections); result is then undefined.
  bool Refract(const tRay& ray, const tVector& n, Real eta, tRay& result);

  // The image-plane point of lattice column i and row j (fractional for points between them,
  // such as a pixel's centre): i from the picture's left edge, j from its bottom.
  long double LatticeS(long double i) const { return (i - Picture.Width() * 0.5L) * PixelSize; }
  long double LatticeT(long double j) const { return (j - Picture.Height() * 0.5L) * PixelSize; }
  // The light path over this anamorphosis' objects as they are now.
  tLightPath Path() const { return {Camera, Mirror, Paper, Mode, IoR}; }

  std::int32_t Mode = ModeReflection;
  bool Computed = false;
  tcamera* Camera = nullptr;
  tRayObject* Mirror = nullptr;  // optional
  tRayObject* Paper = nullptr;
  Bitmap Picture;
  // The file the picture was read from; empty when it came from the clipboard. A saved scene
  // names this file, or embeds the picture when there is none.
  std::string PictureFile;
  Real PixelSize;
  Real IoR;
  tLattice<Real> PaperU;
  tLattice<Real> PaperV;
  tLattice<bool> PaperHit;

private:
  // The lattices a computation fills before they replace PaperU, PaperV and PaperHit: those of the
  // computation before, kept so that the next one neither allocates nor clears 17 MB again. Made
  // by the first computation.
  struct tLatticeSet {
    tLattice<Real> U;
    tLattice<Real> V;
    tLattice<bool> Hit;
  };
  std::unique_ptr<tLatticeSet> Spare;
};

// Removes from the scene every anamorphosis that uses the object with this Id (current or not).
void RemoveAnamorphosesUsing(tView& view, std::int32_t objectId);
// Removes the current anamorphosis and every other one whose drawing fails (an earlier one the
// scene cannot draw would otherwise stop every redraw for good); the scene is then redrawn
// without them. Raises only when that last redraw fails.
void RemoveCurrentAndBrokenAnamorphoses(tView& view);
