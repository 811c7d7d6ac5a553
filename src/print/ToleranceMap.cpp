// Placeholder until the map is painted.
#include "print/ToleranceMap.h"

Bitmap PaintToleranceMap(const tToleranceMap&, const tTolerance&) { return Bitmap(400, 300); }
