#include "objects/Sizes.h"

#include "platform/Errors.h"

const char* const ZeroRadiusMessage = "Der Radius darf nicht 0 sein.";
const char* const ZeroHeightMessage = "Die Höhe darf nicht 0 sein.";
const char* const ZeroRadiiMessage = "Die Radien dürfen nicht 0 sein.";

void CheckSize(Real size, const char* message) {
  if (size == 0) throw VarIraError(message);
}
