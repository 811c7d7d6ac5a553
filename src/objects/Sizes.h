#pragma once
// The sizes of the solids as their properties forms take them: a radius, a height or a semi-axis
// of 0 leaves a solid without a surface, so OK refuses it. A negative size keeps its meaning.
#include "platform/Real.h"

extern const char* const ZeroRadiusMessage;  // sphere, cylinder and cone
extern const char* const ZeroHeightMessage;  // cone
extern const char* const ZeroRadiiMessage;   // ellipsoid

// Raises VarIraError(message) when size is 0.
void CheckSize(Real size, const char* message);
