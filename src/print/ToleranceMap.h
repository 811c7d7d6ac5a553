#pragma once
// The tolerance map as a picture: the eye positions around the design eye coloured by the
// distortion, with a legend in %, the region within the limit outlined, the design eye and the
// two eyes marked, and the summary written beneath.
#include "anamorphosis/Tolerance.h"
#include "platform/Bitmap.h"

Bitmap PaintToleranceMap(const tToleranceMap& map, const tTolerance& tolerance);
