#include "core/Progress.h"

tProgress*& Progress() {
  static tProgress* progress = nullptr;
  return progress;
}
