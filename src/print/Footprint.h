#pragma once
// tFootprint: the outline of an anamorphosis' mirror seen straight along the normal of a plane
// paper, in the paper's coordinates (cm): where the mirror stands on the print. Its outline is an
// ellipse given by two conjugate semi-axes (a circle for the sphere, the cylinder and the cone on a
// paper whose normal is their axis) or, for a mesh, the outline of its shadow: polygons, concave
// where the shadow is, with holes where it has them (MeshShadow.h). Each mirror kind has its row in
// the .cpp.
// The viewer's side is on the paper too: the direction from a point toward the foot of the eye.
#include "anamorphosis/Anamorphosis.h"
#include "print/Sheet.h"

#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

// Steps of an ellipse's outline as lines.
constexpr int OutlineSegments = 360;

// The outline Center + AxisA·cos t + AxisB·sin t.
struct tEllipseOutline {
  tPaperPoint AxisA;
  tPaperPoint AxisB;
};

// Polygons in paper coordinates, each piece's border counter-clockwise and each hole's clockwise,
// every ring starting at its lowest u (then v).
struct tRingsOutline {
  std::vector<std::vector<tPaperPoint>> Rings;
};

struct tFootprint {
  tPaperPoint Center;  // for polygons the middle of their extent
  std::variant<tEllipseOutline, tRingsOutline> Outline;

  // Half its extent along u and along v, from Center.
  long double HalfWidth() const;
  long double HalfHeight() const;
  // The distance from the centre to the outline along the unit direction (du, dv): to the farthest
  // crossing, for polygons.
  long double Reach(long double du, long double dv) const;
  // The outline as lines: polylines that each end where they began, the ellipse's in
  // OutlineSegments steps of its parameter t from 0 to 2π.
  std::vector<std::vector<tPaperPoint>> Polylines() const;
};

// A mirror kind's footprint on a plane paper: Outline(mirror, paper), or none where Outline is null.
struct tMirrorFootprint {
  std::int32_t Kind;
  tFootprint (*Outline)(const tRayObject& mirror, tRayObject& paper);
};
// One row per mirror kind of objects/ObjectKinds.h; the plane's has no outline.
std::span<const tMirrorFootprint> MirrorFootprints();

// The footprint of the anamorphosis' mirror; none without a mirror, for a plane mirror, the mode
// "none" or a paper other than a plane.
std::optional<tFootprint> MirrorFootprint(const tAnamorph& anamorph);

// The unit direction on a plane paper from the point toward the viewer: toward the foot of the eye
// point (perspective), or against the viewing direction seen on the paper (parallel projection,
// whose eye lies at infinity behind it). None for a paper other than a plane, or when the eye
// stands straight above the point (or looks straight down onto the paper, parallel).
std::optional<tPaperPoint> ViewerDirection(const tAnamorph& anamorph, const tPaperPoint& from);
