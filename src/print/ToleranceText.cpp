// Placeholder until the texts are written.
#include "print/ToleranceText.h"

std::string ToleranceSummary(const tTolerance&) { return {}; }
std::string TolerancePrintLine(const tTolerance&) { return {}; }
