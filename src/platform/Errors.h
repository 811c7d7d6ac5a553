#pragma once
// The errors of the system. Every one is an ordinary exception with a German message that
// runs up to the command that caused it; the form layer shows it once and the program goes on.
#include <stdexcept>
#include <string>

class VarIraError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The arithmetic errors of Real: invalid operation, division by zero, overflow.
class ArithmeticError : public VarIraError {
public:
  using VarIraError::VarIraError;
};

// What the program is doing, as the innermost running Doing of this thread names it ("Beim
// Zeichnen"); empty outside every Doing. The progress window shows it.
const std::string& CurrentDoing();

namespace errors_detail {
// Makes doing the CurrentDoing for its lifetime.
class DoingScope {
public:
  explicit DoingScope(const std::string& doing);
  ~DoingScope();
  DoingScope(const DoingScope&) = delete;
  DoingScope& operator=(const DoingScope&) = delete;
};
}  // namespace errors_detail

// Runs action; an arithmetic error leaving it is raised again as an ArithmeticError whose message
// says what was being done first: "<doing>: <message>", e.g. "beim Berechnen der Lichtwege:
// Gleitkommadivision durch Null". Every other error passes unchanged. While it runs, doing is the
// CurrentDoing.
template <class Action>
decltype(auto) Doing(const std::string& doing, Action&& action) {
  const errors_detail::DoingScope scope(doing);
  try {
    return action();
  } catch (const ArithmeticError& e) {
    throw ArithmeticError(doing + ": " + e.what());
  }
}

// 0/0, the square root of a negative number, a conversion to an integer out of range.
class InvalidOperationError : public ArithmeticError {
public:
  InvalidOperationError();
};

// x/0 with x not 0.
class DivisionByZeroError : public ArithmeticError {
public:
  DivisionByZeroError();
};

// A value too large for Real (or not finite).
class OverflowError : public ArithmeticError {
public:
  OverflowError();
};

// An operation that the object's class does not provide.
class AbstractError : public VarIraError {
public:
  AbstractError();
};

// A text that is not a number.
class ConversionError : public VarIraError {
public:
  explicit ConversionError(const std::string& text);
};

// The user stopped the running work ("Abbrechen" in the progress window, Ctrl+C in the batch
// renderer). Not a fault: nothing is shown, and the work leaves nothing half-done behind.
class CancelledError : public VarIraError {
public:
  CancelledError();
};

// Anything wrong with the input: a scene file, an option, a name. The batch renderer reports it
// and ends with exit code 2.
class InputError : public VarIraError {
public:
  using VarIraError::VarIraError;
};

// A picture that cannot be read, written or held.
class PictureError : public VarIraError {
public:
  using VarIraError::VarIraError;
};
