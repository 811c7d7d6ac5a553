#pragma once
// tFootprint: the outline of an anamorphosis' mirror seen straight along the normal of a plane
// paper, in the paper's coordinates (cm): where the mirror stands on the print. An ellipse given by
// its centre and two conjugate semi-axes; a circle for the sphere, the cylinder and the cone on a
// paper whose normal is their axis.
//
//  - sphere: the shadow of the ball;
//  - cylinder (infinite along z): the circle of its radius around the point where its axis meets
//    the paper (its centre when the axis runs along the paper);
//  - cone: its base circle;
//  - ellipsoid: the shadow of the ellipsoid.
// The viewer's side is on the paper too: the direction from a point toward the foot of the eye.
#include "anamorphosis/Anamorphosis.h"
#include "painting/Sheet.h"

#include <optional>

struct tFootprint {
  tPaperPoint Center;
  // The outline is Center + AxisA·cos t + AxisB·sin t.
  tPaperPoint AxisA;
  tPaperPoint AxisB;

  // Half its extent along u and along v.
  long double HalfWidth() const;
  long double HalfHeight() const;
  // The distance from the centre to the outline along the unit direction (du, dv).
  long double Reach(long double du, long double dv) const;
};

// The footprint of the anamorphosis' mirror; none without a mirror, for a plane mirror, the mode
// "none" or a paper other than a plane.
std::optional<tFootprint> MirrorFootprint(const tAnamorph& anamorph);

// The unit direction on a plane paper from the point toward the viewer: toward the foot of the eye
// point (perspective), or against the viewing direction seen on the paper (parallel projection,
// whose eye lies at infinity behind it). None for a paper other than a plane, or when the eye
// stands straight above the point (or looks straight down onto the paper, parallel).
std::optional<tPaperPoint> ViewerDirection(const tAnamorph& anamorph, const tPaperPoint& from);
