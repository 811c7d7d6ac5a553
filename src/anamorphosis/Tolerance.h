#pragma once
// The tolerance of an anamorphosis: how far the eye (and the mirror) may be from where the drawing
// was designed for before the picture seen in the mirror is visibly distorted.
//
// The measure. A grid of ToleranceGridSide × ToleranceGridSide picture points (corners included,
// in picture pixels: x from 0 to the width, y from 0 to the height) is followed to where the
// drawing printed them: where the design's light path of the point ends, which is the lattice's
// paper point at a lattice point and what the bilinear cell gives between them up to the cell's
// curvature. Seen from a moved eye E', each such printed place lies in the direction whose light
// path (camera moved to E', same Dir, Up and Side; the same mirror and mode) ends there; a point
// no ray from E' reaches is not visible. The direction is followed from the design's in small
// steps (at most 5 mm of the eye, 1 mm of the mirror, 1 % of its size), so where several light
// paths from E' reach a printed place the one the design eye sees it by is taken. A point on the
// edge of the design's view (light next to it misses) does not count. The directions go on the
// plane perpendicular to the camera's Dir at unit distance (gnomonic: their Side and Up parts over
// their Dir part). The best proper similarity (shift, rotation, one scale; least squares) from the
// picture points to these view points is fitted over the points that are visible and printed on
// the drawing; the distortion is the largest distance between a fitted point and its view point
// over the fitted picture's width. The visible share is the visible points over all of them.
//
// An eye (or mirror) is within tolerance when the distortion is at most the limit and the visible
// share at least ToleranceVisibleRatio of the design's.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"

#include <complex>
#include <memory>
#include <optional>
#include <vector>

constexpr int ToleranceGridSide = 33;
constexpr double DefaultToleranceLimit = 0.02;
constexpr double MinToleranceLimit = 0.005;
constexpr double MaxToleranceLimit = 0.2;
constexpr double ToleranceVisibleRatio = 0.95;
// Intervals are searched to these steps and no farther than these bounds. A mirror must stand
// on its mark to a fraction of a millimetre, so its moves are searched finer than the eye's.
constexpr double ToleranceStepCm = 0.1;
constexpr double MirrorStepMm = 0.1;
constexpr double MaxEyeOffsetCm = 50;
constexpr double MaxMirrorShiftMm = 50;
constexpr double MaxMirrorSizePercent = 50;
// The two eyes sit this far to either side of the design eye.
constexpr double HalfEyeDistanceCm = 3.2;

// A change from the design: the eye moved, the mirror moved and its size (radius or semi-axes of
// a solid) scaled.
struct tToleranceChange {
  tVector EyeShift{};     // cm
  tVector MirrorShift{};  // cm
  Real MirrorSize = 1;    // factor
};

// What an eye sees of the grid: view point k (row-major from the picture's top-left grid point,
// ToleranceGridSide² of them) and whether it is visible. A view point is the camera's image-plane
// point of the direction over the length of Dir: its real part along Up (the picture's columns),
// its imaginary part along Side (the picture's rows, upwards), so the design eye sees the picture
// itself, scaled. For an Up perpendicular to Dir these are the gnomonic coordinates.
struct tGridView {
  std::vector<std::complex<double>> Points;
  std::vector<bool> Visible;
};

struct tToleranceSample {
  double Distortion = 0;    // share of the fitted picture's width; +inf when too few points are seen
  double VisibleShare = 0;  // 0 .. 1
};

// The directions the intervals are searched along, unit vectors in scene coordinates.
struct tToleranceAxes {
  tVector Sideways;  // "seitlich": horizontal, perpendicular to the line of sight
  tVector Height;    // "Höhe": the paper's normal (its axis for paper on a cylinder)
  tVector Distance;  // "Abstand": from the mirror's point on the central ray to the eye (positive = farther)
  tVector MirrorSideways;  // the mirror's moves on the paper: sideways
  tVector MirrorTowards;   // and towards the eye
};

// An interval around 0: Low ≤ 0 ≤ High, in the unit of its name; a bound at the search's limit
// is that limit.
struct tInterval {
  double Low = 0;
  double High = 0;
};

// Everything the tolerance report holds.
struct tTolerance {
  double Limit = DefaultToleranceLimit;
  double DesignDistortion = 0;
  tInterval SidewaysCm, HeightCm, DistanceCm;
  double EyesResidualArcmin = 0;
  double EyesVerticalArcmin = 0;
  bool HasMirror = false;  // the mirror's moves mean nothing without one
  tInterval MirrorSidewaysMm, MirrorTowardsMm;
  std::optional<tInterval> MirrorSizePercent;  // only for the solids
  // Where the design eye is, for the print's line: its height above the paper and its distance in
  // front of the mirror's centre, along the paper; none without a mirror that has a centre.
  double EyeAbovePaperCm = 0;
  std::optional<double> EyeBeforeMirrorCm;
};

// The distortion over a square of eye positions on the plane through the design eye spanned by
// Sideways (x, to the right) and Height (y, upwards), Side × Side points from −HalfCm to +HalfCm;
// row 0 is the top (the highest eyes).
struct tToleranceMap {
  int Side = 0;
  double HalfCm = 0;
  std::vector<double> Distortion;  // row-major, +inf where too little is seen
  std::vector<bool> Within;        // within the limit and seeing enough
};
constexpr int DefaultMapSide = 41;
constexpr double DefaultMapHalfCm = 10;

// Follows a computed anamorphosis' grid from moved eyes and mirrors. printed is where the paper
// lies on the drawing (its sheet's, or the whole drawing's): only grid points printed inside it
// count. Works on copies of camera, mirror and paper; the anamorphosis is only read. Threads as
// RunParts (0: WorkThreads); every result is the same for any number of them.
class tToleranceProbe {
public:
  tToleranceProbe(const tAnamorph& anamorph, const tPixelFrame& printed, int threads = 0);
  ~tToleranceProbe();
  tToleranceProbe(const tToleranceProbe&) = delete;
  tToleranceProbe& operator=(const tToleranceProbe&) = delete;

  const tToleranceAxes& Axes() const;
  // Whether the mirror is a solid whose size can be scaled.
  bool MirrorHasSize() const;
  tGridView View(const tToleranceChange& change) const;
  tToleranceSample Sample(const tToleranceChange& change) const;
  // The intervals, the eyes and the mirror's tolerance for this limit (MinToleranceLimit ..
  // MaxToleranceLimit).
  tTolerance Find(double limit) const;
  tToleranceMap Map(double limit, int side = DefaultMapSide, double halfCm = DefaultMapHalfCm) const;

private:
  struct tState;
  std::unique_ptr<tState> State;
};
