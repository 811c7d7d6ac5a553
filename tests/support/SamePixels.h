#pragma once
// Whether two bitmaps hold the same picture: the comparison every test of drawn pixels uses.
#include "platform/Bitmap.h"

#include <algorithm>
#include <cstddef>

// Same size and the same 32 bits at every pixel: the colour and the opaque top byte a widget
// relies on.
inline bool SamePixels(const Bitmap& a, const Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Bits(), a.Bits() + std::size_t(a.Width()) * std::size_t(a.Height()), b.Bits());
}
