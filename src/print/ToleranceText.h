#pragma once
// The tolerance of an anamorphosis in words: the German summary the "Spielraum" window writes
// beneath its map, and the line the print's margin gets under the picture.
//
// How the numbers are written. Decimal comma; every bound of an interval with its sign (a real
// minus sign, U+2212, or "+"), except one that rounds to zero; the bounds joined by " … ", or
// written once as "±x" when both round to the same size. Rounding is to the nearest, halves away
// from zero. A bound at its search's limit (MaxEyeOffsetCm, MaxMirrorShiftMm,
// MaxMirrorSizePercent) means "at least that far" and is written "über −50" / "über +50" in whole
// units ("über ±50" when both are).
//  - the eye sideways and in height: cm with one decimal ("−2,1 … +2,4 cm");
//  - the eye's distance, the mirror's moves (mm), its size (%) and the two eyes' angle
//    (arcminutes, ′): whole numbers, but one decimal for a value below 1, so a small tolerance
//    never reads as none ("−0,4 … +12 cm");
//  - the print line's intervals: whole cm in the same way, as "−3/+2 cm" or "±2 cm"; the eye's
//    place with one decimal.
#include "anamorphosis/Tolerance.h"

#include <string>

// "Seitlich −2,1 … +2,4 cm, Höhe −3,0 … +1,8 cm, Abstand −6 … +9 cm; beide Augen: 4′ senkrecht;
// Spiegel: seitlich ±4 mm, zum Auge −3 … +5 mm, Größe −2 … +3 %" (the size only for a solid
// mirror).
std::string ToleranceSummary(const tTolerance& tolerance);
// "Augpunkt: 25,0 cm vor der Spiegelmitte, 14,0 cm über dem Papier · Spielraum seitlich ±2 cm,
// Höhe −3/+2 cm"; without a mirror's centre "Augpunkt: 14,0 cm über dem Papier · …".
std::string TolerancePrintLine(const tTolerance& tolerance);
// The separator between the print line's two halves, where it is broken when it is too wide.
extern const char* const PrintLineSeparator;
