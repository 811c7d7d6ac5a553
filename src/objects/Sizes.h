#pragma once
// The sizes of the solids as their properties forms take them: a radius, a height or a semi-axis
// of 0 leaves a solid without a surface, and a negative one leaves it where a click cannot pick it
// (its outline's box is empty), so OK refuses both.
#include "platform/Real.h"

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
