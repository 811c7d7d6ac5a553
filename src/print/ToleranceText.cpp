#include "print/ToleranceText.h"

#include <cmath>
#include <cstdlib>

const char* const PrintLineSeparator = " · ";

namespace {
const std::string Minus = "\u2212";
const std::string Ellipsis = " \u2026 ";

// How many decimals a number gets: always one, or one only below 1 (whole numbers else).
enum class Digits { One, WholeAbove1 };

// |value| rounded to the decimals of the rule, halves away from zero, with a decimal comma.
std::string Magnitude(double value, Digits digits) {
  const double size = std::fabs(value);
  const bool oneDecimal = digits == Digits::One || std::llround(size * 10) < 10;
  if (!oneDecimal) return std::to_string(std::llround(size));
  const long long tenths = std::llround(size * 10);
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

bool RoundsToZero(double value, Digits digits) {
  return Magnitude(value, digits) == "0" || Magnitude(value, digits) == "0,0";
}

std::string Signed(double value, Digits digits) {
  if (RoundsToZero(value, digits)) return Magnitude(value, digits);
  return (value < 0 ? Minus : std::string("+")) + Magnitude(value, digits);
}

// A place, not a bound: a sign only when negative.
std::string Place(double value) {
  return (value < 0 && !RoundsToZero(value, Digits::One) ? Minus : std::string()) +
         Magnitude(value, Digits::One);
}

// One bound; at the search's limit "über" and the limit.
std::string Bound(double value, double limit, Digits digits) {
  if (std::fabs(value) >= limit)
    return "über " + (value < 0 ? Minus : std::string("+")) + Magnitude(limit, Digits::WholeAbove1);
  return Signed(value, digits);
}

// "−2,1 … +2,4" (joined by between), or "±2,1" when both bounds round to the same size.
std::string Interval(const tInterval& in, double limit, Digits digits, const std::string& between) {
  const bool lowAtLimit = std::fabs(in.Low) >= limit, highAtLimit = std::fabs(in.High) >= limit;
  if (lowAtLimit && highAtLimit) return "über ±" + Magnitude(limit, Digits::WholeAbove1);
  if (!lowAtLimit && !highAtLimit && Magnitude(in.Low, digits) == Magnitude(in.High, digits))
    return "±" + Magnitude(in.High, digits);
  return Bound(in.Low, limit, digits) + between + Bound(in.High, limit, digits);
}

// The two eyes' vertical angle, "nicht messbar" when one of them sees too little.
std::string EyesAngle(double value) {
  if (!std::isfinite(value)) return "nicht messbar";
  return Magnitude(value, Digits::WholeAbove1) + "\u2032 senkrecht";
}
}  // namespace

std::string ToleranceSummary(const tTolerance& t) {
  std::string text = "Seitlich " + Interval(t.SidewaysCm, MaxEyeOffsetCm, Digits::One, Ellipsis) +
                     " cm, Höhe " + Interval(t.HeightCm, MaxEyeOffsetCm, Digits::One, Ellipsis) +
                     " cm, Abstand " + Interval(t.DistanceCm, MaxEyeOffsetCm, Digits::WholeAbove1, Ellipsis) +
                     " cm";
  text += "; beide Augen: " + EyesAngle(t.EyesVerticalArcmin);
  if (!t.HasMirror) return text;
  text += "; Spiegel: seitlich " +
          Interval(t.MirrorSidewaysMm, MaxMirrorShiftMm, Digits::WholeAbove1, Ellipsis) + " mm, zum Auge " +
          Interval(t.MirrorTowardsMm, MaxMirrorShiftMm, Digits::WholeAbove1, Ellipsis) + " mm";
  if (t.MirrorSizePercent)
    text += ", Größe " + Interval(*t.MirrorSizePercent, MaxMirrorSizePercent, Digits::WholeAbove1, Ellipsis) +
            " %";
  return text;
}

std::string TolerancePrintLine(const tTolerance& t) {
  std::string text = "Augpunkt: ";
  if (t.EyeBeforeMirrorCm) text += Place(*t.EyeBeforeMirrorCm) + " cm vor der Spiegelmitte, ";
  text += Place(t.EyeAbovePaperCm) + " cm über dem Papier";
  text += PrintLineSeparator;
  text += "Spielraum seitlich " + Interval(t.SidewaysCm, MaxEyeOffsetCm, Digits::WholeAbove1, "/") +
          " cm, Höhe " + Interval(t.HeightCm, MaxEyeOffsetCm, Digits::WholeAbove1, "/") + " cm";
  return text;
}
