#pragma once
// The sizes of the solids as their properties forms take them: a radius, a height or a semi-axis
// of 0 leaves a solid without a surface, and a negative one leaves it where a click cannot pick it
// (its outline's box is empty), so OK refuses both; and the largest sizes and coordinates a scene
// takes at all.
#include "platform/Real.h"

// The largest size (a radius, a height, a semi-axis) and the largest coordinate by magnitude (a
// centre, the camera's eye point and direction, a plane's anchor) that the forms and scene files
// take, in scene units: 1 km of paper. A point of an object then lies within 2·10^5 of the origin,
// where one step of a Real's last bit is at most 2^-22 (2.4·10^-7), so the 10^-6 by which a
// refracted ray starts beyond the surface still lies beyond it (at 2·10^6 a step is 1.9·10^-6 and
// would swallow it). The squares and products in the intersections stay near 10^12, far below a
// Real's 1.7·10^38, and the scene view at its first zoom (StartScale, 20 pixels a unit) draws such
// a point within 4·10^6 pixels of its centre, far inside the 32-bit range of its pixels.
constexpr long double MaxSceneSize = 1e5L;

// The refusals of one size.
struct tSizeMessages {
  const char* Zero;      // "Der Radius darf nicht 0 sein."
  const char* Negative;  // "Der Radius darf nicht negativ sein."
};
extern const tSizeMessages RadiusMessages;  // sphere, cylinder and cone
extern const tSizeMessages HeightMessages;  // cone
extern const tSizeMessages RadiiMessages;   // ellipsoid

// Raises VarIraError(messages.Zero) when size is 0 and VarIraError(messages.Negative) when it is
// below 0.
void CheckSize(Real size, const tSizeMessages& messages);
