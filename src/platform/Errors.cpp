#include "platform/Errors.h"

InvalidOperationError::InvalidOperationError() : ArithmeticError("Ungültige Gleitkommaoperation") {}
DivisionByZeroError::DivisionByZeroError() : ArithmeticError("Gleitkommadivision durch Null") {}
OverflowError::OverflowError() : ArithmeticError("Gleitkommaüberlauf") {}
CancelledError::CancelledError() : VarIraError("Abgebrochen.") {}
AbstractError::AbstractError() : VarIraError("Abstrakter Fehler") {}
ConversionError::ConversionError(const std::string& text)
    : VarIraError("'" + text + "' ist kein gültiger Gleitkommawert") {}
