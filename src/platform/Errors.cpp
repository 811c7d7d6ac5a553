/*
 * Keeps a per-thread stack of activity names, pushed and popped by DoingScope, and gives the error
 * classes their German messages.
 */
#include "platform/Errors.h"

#include <vector>

namespace {
std::vector<std::string>& Doings() {
  thread_local std::vector<std::string> doings;
  return doings;
}
}  // namespace

// The reference may point into the stack, so it holds only until the next scope opens or closes on
// this thread; copy the text to keep it.
const std::string& CurrentDoing() {
  static const std::string nothing;
  return Doings().empty() ? nothing : Doings().back();
}

errors_detail::DoingScope::DoingScope(const std::string& doing) { Doings().push_back(doing); }
errors_detail::DoingScope::~DoingScope() { Doings().pop_back(); }

InvalidOperationError::InvalidOperationError() : ArithmeticError("Ungültige Gleitkommaoperation") {}
DivisionByZeroError::DivisionByZeroError() : ArithmeticError("Gleitkommadivision durch Null") {}
OverflowError::OverflowError() : ArithmeticError("Gleitkommaüberlauf") {}
CancelledError::CancelledError() : VarIraError("Abgebrochen.") {}
AbstractError::AbstractError() : VarIraError("Abstrakter Fehler") {}
ConversionError::ConversionError(const std::string& text)
    : VarIraError("'" + text + "' ist kein gültiger Gleitkommawert") {}
