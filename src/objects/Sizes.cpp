/*
 * Turns a zero or negative size into an error carrying the caller's choice of message, so a form
 * can refuse it before its object changes.
 */
#include "objects/Sizes.h"

#include "platform/Errors.h"

const tSizeMessages RadiusMessages{"Der Radius darf nicht 0 sein.", "Der Radius darf nicht negativ sein."};
const tSizeMessages HeightMessages{"Die Höhe darf nicht 0 sein.", "Die Höhe darf nicht negativ sein."};
const tSizeMessages RadiiMessages{"Die Radien dürfen nicht 0 sein.", "Die Radien dürfen nicht negativ sein."};

void CheckSize(Real size, const tSizeMessages& messages) {
  // The size is already rounded to Real, so an input too small for one counts as 0.
  if (size == 0) throw VarIraError(messages.Zero);
  if (size < 0) throw VarIraError(messages.Negative);
}
