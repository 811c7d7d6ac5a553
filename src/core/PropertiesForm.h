#pragma once
// What a scene object needs of its properties form. The form layer installs one form per object
// kind at start-up; the model reaches its form only through this interface, so it never
// includes a form header and runs without a display.
#include "platform/Errors.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The text of one edit is not a number. Raised by an ApplyDialog before it changes anything;
// Field is the edit's index in the form's tab order, so the form can give it the focus and name
// it in the message.
class FieldError : public ConversionError {
public:
  FieldError(int field, const std::string& text) : ConversionError(text), Field(field) {}
  int Field;
};

// The number in one edit is too large for a Real ("'1e300' ist zu groß für einen
// Gleitkommawert"); raised like FieldError, and an overflow like any other.
class FieldOverflowError : public OverflowError {
public:
  FieldOverflowError(int field, const std::string& text);
  const char* what() const noexcept override { return Message.c_str(); }
  int Field;

private:
  std::string Message;
};

// No bound on an edit's number beyond what a Real holds.
constexpr long double NoFieldBound = std::numeric_limits<long double>::infinity();

// The number in one edit is larger by magnitude than the field's bound: "'1e20' ist zu groß:
// höchstens 100000", "'-1e20' ist dem Betrag nach zu groß: höchstens 100000"; raised like
// FieldError, before the number is stored, so a number too large for a Real gets it too.
class FieldRangeError : public VarIraError {
public:
  FieldRangeError(int field, const std::string& text, long double value, long double bound);
  int Field;
};

// One edit's text as a number, not yet stored as a Real; raises FieldError when it is none.
long double FieldNumber(int field, const std::string& text);
// One edit's text as a number a Real can hold, at most bound by magnitude; field is its index, for
// the error.
long double ReadField(int field, const std::string& text, long double bound = NoFieldBound);
// Converts every text in order, texts[i] at most bounds[i] by magnitude (no bound beyond the
// bounds given); raises FieldError for the first that is not a number, FieldRangeError for the
// first beyond its bound and FieldOverflowError for the first too large to store.
std::vector<long double> ReadFields(const std::vector<std::string>& texts,
                                    const std::vector<long double>& bounds = {});

class tPropertiesForm {
public:
  using ApplyFn = std::function<void(const std::vector<std::string>& texts, int choice)>;

  virtual ~tPropertiesForm() = default;
  // Fills the edits (in tab order) and selects item `choice` of the form's choice box (-1 when the
  // form has none), binds OK to apply for the object objectId (replacing an earlier binding) and
  // shows the form without waiting.
  virtual void Open(std::int32_t objectId, const std::vector<std::string>& texts, int choice,
                    ApplyFn apply) = 0;
  virtual void Dismiss() = 0;
  virtual bool IsOpen() const = 0;
  // The Id of the object OK is bound to, -1 when none.
  virtual std::int32_t BoundId() const = 0;
  // Drops the binding: OK then does nothing but hide.
  virtual void Unbind() = 0;
};

// The form of each object kind, indexed by kind code; none until the form layer installs it.
tPropertiesForm*& PropertiesFormOf(std::int32_t kind);
// An object leaves the scene: a form bound to it is hidden and unbound, so its OK never reaches
// the freed object.
void ForgetPropertiesOf(std::int32_t objectId);
