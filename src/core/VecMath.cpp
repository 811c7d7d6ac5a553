/*
 * The one definition of the constants the header declares extern.
 */
#include "core/VecMath.h"

const tVector NullVec{0, 0, 0};
const tVector XAxis{1, 0, 0};
const tVector YAxis{0, 1, 0};
const tVector ZAxis{0, 0, 1};
