/*
 * Turns JSON values into the program's numbers, vectors and named constants, and back. Every
 * reader receives the place it reads from and ends in Fail when the value does not fit, so a
 * refusal names the key at fault. Number is the base of the numeric readers; StoredNumber,
 * Position and Size differ in when they convert to Real and so in which message a huge value gets.
 * A left-out key yields the caller's fallback, which is not checked.
 */
#include "scene/SceneJson.h"

#include "anamorphosis/Anamorphosis.h"
#include "objects/Camera.h"
#include "platform/TextConv.h"
#include "scene/SceneWriter.h"

#include <algorithm>
#include <cmath>

namespace scene_json {

const std::array<tNamedValue, 3> ModeNames = {
    {{ModeReflection, "reflection"}, {ModeRefraction, "refraction"}, {ModeNone, "none"}}};
const std::array<tNamedValue, 2> ProjectionNames = {
    {{ProjPerspective, "perspective"}, {ProjParallel, "parallel"}}};

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw InputError(where + ": " + what);
}

void CheckKeys(const json& obj, const std::string& where, const std::set<std::string>& allowed) {
  if (!obj.is_object()) Fail(where, "ein Objekt {…} erwartet");
  for (const auto& [key, value] : obj.items())
    if (!allowed.count(key)) Fail(where, "unbekannter Schlüssel „" + key + "“");
}

long double Number(const json& value, const std::string& where) {
  if (!value.is_number()) Fail(where, "eine Zahl erwartet");
  const long double v = value.get<double>();
  if (!std::isfinite(v)) Fail(where, "keine endliche Zahl");
  return v;
}

Real StoredNumber(const json& value, const std::string& where) {
  const long double v = Number(value, where);
  try {
    // The conversion to Real raises OverflowError; it is turned into an InputError here so that
    // the message names the place in the file.
    return Real(v);
  } catch (const OverflowError&) {
    Fail(where, "die Zahl ist zu groß");
  }
}

tVector Vector(const json& obj, const char* key, const tVector& fallback, const std::string& where) {
  if (!obj.contains(key)) return fallback;
  const json& v = obj[key];
  const std::string at = where + "." + key;
  if (!v.is_array() || v.size() != 3) Fail(at, "drei Zahlen [x, y, z] erwartet");
  return tVector{StoredNumber(v[0], at), StoredNumber(v[1], at), StoredNumber(v[2], at)};
}

tVector Position(const json& obj, const char* key, const tVector& fallback, const std::string& where) {
  if (!obj.contains(key)) return fallback;
  const json& v = obj[key];
  const std::string at = where + "." + key;
  if (!v.is_array() || v.size() != 3) Fail(at, "drei Zahlen [x, y, z] erwartet");
  long double xyz[3];
  for (int i = 0; i < 3; ++i) {
    xyz[i] = Number(v[i], at);
    // Tested while still a long double: a value too large for a Real gets this message with the
    // bound, before the conversion below could overflow.
    if (!(std::fabs(xyz[i]) <= MaxSceneSize))
      Fail(at, "eine Koordinate ist dem Betrag nach zu groß: höchstens " + FloatToStr(MaxSceneSize));
  }
  return tVector{xyz[0], xyz[1], xyz[2]};
}

Real Scalar(const json& obj, const char* key, long double fallback, const std::string& where) {
  if (!obj.contains(key)) return fallback;
  return StoredNumber(obj[key], where + "." + key);
}

std::string Text(const json& obj, const char* key, const std::string& where) {
  // The key must be present, as operator[] on a const JSON object does not insert a missing one;
  // callers test contains first.
  const json& v = obj[key];
  if (!v.is_string()) Fail(where + "." + key, "ein Text erwartet");
  return v.get<std::string>();
}

int StoredSign(long double v) {
  // Clamping keeps the sign and prevents an overflow in Store: 1e300 becomes 1 and gives 1. Small
  // numbers pass unchanged, so one that Store rounds to 0 gives 0.
  const Real stored = Real::Store(std::clamp(v, -1.0L, 1.0L));
  return stored > 0 ? 1 : stored < 0 ? -1 : 0;
}

void CheckSizeSign(const json& obj, const char* key, const std::string& where, const char* what) {
  if (!obj.contains(key)) return;
  const std::string at = where + "." + key;
  const int sign = StoredSign(Number(obj[key], at));
  if (sign == 0) Fail(at, std::string(what) + " darf nicht 0 sein");
  if (sign < 0) Fail(at, std::string(what) + " darf nicht negativ sein");
}

Real Size(const json& obj, const char* key, long double fallback, const std::string& where, const char* what,
          long double max) {
  if (!obj.contains(key)) return fallback;
  CheckSizeSign(obj, key, where, what);
  // CheckSizeSign has already established a finite number above 0, so the value is read directly.
  // It stays a double until the bound is checked, since converting to Real first could overflow.
  const long double size = obj[key].get<double>();
  // The bound in the file's own precision, so that the bound written as a number is within it.
  if (!(double(size) <= double(max)))
    Fail(where + "." + key, std::string(what) + " ist zu groß: höchstens " + FloatToStr(max));
  return size;
}

bool IsNull(const tVector& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

bool IsStoredUnit(const tVector& v) {
  // Compares the squared length, which needs no root, with 1 within 2^-30, about 9.3e-10. [0.6,
  // 0.8, 0] passes despite rounding, [1, 1, 0] with 2 does not.
  const long double len2 = (long double)v.x * v.x + (long double)v.y * v.y + (long double)v.z * v.z;
  return len2 > 1 - 0x1p-30L && len2 < 1 + 0x1p-30L;
}

ordered_json VectorJson(const tVector& v) {
  return ordered_json::array({SceneNumber(v.x), SceneNumber(v.y), SceneNumber(v.z)});
}

std::int32_t ValueOfName(std::span<const tNamedValue> names, const std::string& name,
                         const std::string& where) {
  std::string expected;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (name == names[i].Name) return names[i].Value;
    // The last name is joined with "oder", the others with commas: ModeNames gives „reflection“,
    // „refraction“ oder „none“.
    if (i > 0) expected += i + 1 == names.size() ? " oder " : ", ";
    expected += std::string("„") + names[i].Name + "“";
  }
  Fail(where, expected + " erwartet");
}

const char* NameOfValue(std::span<const tNamedValue> names, std::int32_t value, std::int32_t fallback) {
  for (const tNamedValue& n : names)
    if (n.Value == value) return n.Name;
  // Reached only when value has no name. The result is null if fallback has none either, so
  // callers pass a fallback from the same table.
  for (const tNamedValue& n : names)
    if (n.Value == fallback) return n.Name;
  return nullptr;
}

}  // namespace scene_json
