#pragma once
// Where the sheet goes on the paper, and how much of the picture it holds.
//
// A cell is a picture pixel whose four lattice corners reached the paper; it lies wholly on a
// sheet when all four corners do (edges included). The coverage is the share of all the picture's
// pixels whose cells lie wholly on the sheet.
//
// Automatic placement with a footprint: the sheet must hold the mirror's whole footprint, or with
// marks the outline and the cross, and the arrow standing at the footprint when it is free of the
// picture (along an axis where that is larger than the sheet, the footprint's centre). Among the
// lower-left corners that do, in steps of at most 1 mm from one end of the allowed range to the
// other along each axis, a sheet that keeps room for the marks comes first; then the one that holds
// the most cells wholly wins; ties go to the sheet whose centre lies nearest the footprint's
// centre, then to the first in order (v, then u, upwards). Each cell is wholly on the sheet for a
// rectangle of corners; those rectangles are summed into a table over the grid of corners (a
// summed-area table of their differences), so the cost is one pass over the cells and one over the
// grid. Without a footprint (a cylinder paper, no mirror) the sheet is centred on the median of the
// cells' centres, u and v apart.
//
// A sheet keeps room for the marks when the scale bar's box fits at one of its corners (as
// LayMarks puts it there, ScaleBarInsetCm in) and, unless the arrow stands at the footprint, the
// arrow's box fits at another; a box fits where no box the picture may be painted in (the rule of
// tPictureArea, on the paper) comes within ClearCm of it and it keeps MarkGapCm from the
// footprint's outline and cross. Each corner's box meets a painted box for a rectangle of sheet
// corners, summed into a table of its own in the same way.
//
// The arrow is free of the picture when no painted box comes within ClearCm of the box of any of
// its lines.
#include "anamorphosis/Anamorphosis.h"
#include "print/Footprint.h"
#include "print/Marks.h"
#include "print/Sheet.h"

#include <optional>

// Largest step between two candidate corners, cm.
constexpr long double PlacementStepCm = 0.1L;

// The share (0 to 1) of the picture's pixels whose cells lie wholly on the sheet; 0 for a picture
// without pixels.
double SheetCoverage(const tAnamorph& anamorph, const tSheet& sheet);

// The lower-left corner of the sheet of that size, placed as above; marks is what the marks need
// (MarkRoom), none without marks.
tPaperPoint PlaceSheet(const tAnamorph& anamorph, const tSheetSize& size,
                       const std::optional<tFootprint>& footprint,
                       const std::optional<tMarkRoom>& marks = std::nullopt);
