#pragma once
// The tolerance of an anamorphosis in words: the German summary the "Spielraum" window writes
// beneath its map, and the line the print's margin gets under the picture.
#include "anamorphosis/Tolerance.h"

#include <string>

// "Seitlich −2,1 … +2,4 cm, Höhe −3,0 … +1,8 cm, Abstand −6 … +9 cm; beide Augen: 4′ senkrecht"
std::string ToleranceSummary(const tTolerance& tolerance);
// "Augpunkt: 25,0 cm vor der Spiegelmitte, 14,0 cm über dem Papier · Spielraum seitlich ±2 cm,
// Höhe −3/+2 cm"
std::string TolerancePrintLine(const tTolerance& tolerance);
