#pragma once
// The batch renderer's sheet options as typed on the command line: --sheet A4 (or A4-landscape,
// A3, A3-landscape, Letter, Letter-landscape, or WIDTHxHEIGHT in cm such as 20x30),
// --sheet-origin U,V (cm), --marks true|false, --pages FORMAT|WxH, --page-margin CM and
// --page-overlap CM, --grid COLUMNSxROWS. Each raises InputError with the option's name.
#include "print/DrawingGrid.h"
#include "print/Sheet.h"

#include <string>

tSheetSize SheetOption(const std::string& text);
// --pages FORMAT|WxH, as --sheet.
tSheetSize PagesOption(const std::string& text);
// A length in cm at least 0, such as --page-margin 0.5.
long double CentimetresOption(const std::string& option, const std::string& text);
tPaperPoint SheetOriginOption(const std::string& text);
bool MarksOption(const std::string& text);
// --grid 8x6: columns and rows, each 1 .. MaxGridCells.
tGridSettings GridOption(const std::string& text);
