// QuadraticRoots is inline in the header; this unit keeps the header compiling on its own.
#include "core/Quadratic.h"
