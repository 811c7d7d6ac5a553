#pragma once
// What the scene file's reader, writer and table of kinds share: checked values read out of JSON
// with the place named in every refusal, vectors written as JSON, and the values a file writes as
// words (the mirror's mode, the camera's projection).
#include "core/VecMath.h"
#include "objects/Sizes.h"
#include "platform/Errors.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace scene_json {
using json = nlohmann::json;
// The writer keeps the keys in the order they are written.
using ordered_json = nlohmann::ordered_json;

// Raises InputError("where: what").
[[noreturn]] void Fail(const std::string& where, const std::string& what);
// Refuses a value that is no JSON object or has a key outside allowed.
void CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& allowed);
// A finite number.
long double Number(const json& value, const std::string& where);
// A number as a Real stores it; one too large for a Real is refused.
Real StoredNumber(const json& value, const std::string& where);
// obj[key] as three numbers [x, y, z], fallback when the key is left out.
tVector Vector(const json& obj, const char* key, const tVector& fallback, const std::string& where);
// The same for a point (a centre, the eye point, an anchor) or the camera's direction, each number
// at most MaxSceneSize (objects/Sizes.h) by magnitude: beyond it, also too large for a Real, it is
// refused with "eine Koordinate ist dem Betrag nach zu groß: höchstens 100000".
tVector Position(const json& obj, const char* key, const tVector& fallback, const std::string& where);
// obj[key] as a Real, fallback when the key is left out.
Real Scalar(const json& obj, const char* key, long double fallback, const std::string& where);
// obj[key] as a text.
std::string Text(const json& obj, const char* key, const std::string& where);
// The sign of v as a Real stores it: 0 also for a number too small to store, whatever its sign.
int StoredSign(long double v);
// obj[key] as a size's sign is judged (nothing when it is left out): 0 as stored is refused with
// "<what> darf nicht 0 sein" (what: "der Radius", ...), a negative number with "<what> darf nicht
// negativ sein".
void CheckSizeSign(const json& obj, const char* key, const std::string& where, const char* what);
// A radius, height or semi-axis as the properties forms take it (objects/Sizes.h), fallback when
// the key is left out: its sign as CheckSizeSign judges it, then one above max (also one too large
// for a Real) is refused with "<what> ist zu groß: höchstens <max>".
Real Size(const json& obj, const char* key, long double fallback, const std::string& where, const char* what,
          long double max = MaxSceneSize);

bool IsNull(const tVector& v);
// A unit vector as a Real holds it: normalising it again could move a component by one step of
// the last bit, so it is taken as it is and a saved scene comes back to the bit.
bool IsStoredUnit(const tVector& v);

// A vector as the writer writes it: [x, y, z], each number as SceneNumber gives it.
ordered_json VectorJson(const tVector& v);

// A value a scene file writes as a word.
struct tNamedValue {
  std::int32_t Value;
  const char* Name;
};
// The anamorphosis' "mode"; refusals list the names in this order.
extern const std::array<tNamedValue, 3> ModeNames;
// The camera's "projection".
extern const std::array<tNamedValue, 2> ProjectionNames;
// The value of name; raises InputError at where naming every name ("„a“, „b“ oder „c“ erwartet").
std::int32_t ValueOfName(std::span<const tNamedValue> names, const std::string& name,
                         const std::string& where);
// The name of value, or of fallback for a value without a name.
const char* NameOfValue(std::span<const tNamedValue> names, std::int32_t value, std::int32_t fallback);
}  // namespace scene_json
