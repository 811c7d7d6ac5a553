#include "platform/Errors.h"

InvalidOperationError::InvalidOperationError() : VarIraError("Ungültige Gleitkommaoperation") {}
DivisionByZeroError::DivisionByZeroError() : VarIraError("Gleitkommadivision durch Null") {}
OverflowError::OverflowError() : VarIraError("Gleitkommaüberlauf") {}
AbstractError::AbstractError() : VarIraError("Abstrakter Fehler") {}
ConversionError::ConversionError(const std::string& text)
    : VarIraError("'" + text + "' ist kein gültiger Gleitkommawert") {}
