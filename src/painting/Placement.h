#pragma once
// Where the sheet goes on the paper, and how much of the picture it holds.
//
// A cell is a picture pixel whose four lattice corners reached the paper; it lies wholly on a
// sheet when all four corners do (edges included). The coverage is the share of all the picture's
// pixels whose cells lie wholly on the sheet.
//
// Automatic placement with a footprint: the sheet must hold the mirror's whole footprint, or with
// marks the whole box they take (along an axis where that is larger than the sheet, the
// footprint's centre). Among the lower-left corners that
// do, in steps of at most 1 mm from one end of the allowed range to the other along each axis, the
// one whose sheet holds the most cells wholly wins; ties go to the sheet whose centre lies nearest
// the footprint's centre, then to the first in order (v, then u, upwards). Each cell is wholly on
// the sheet for a rectangle of corners; those rectangles are summed into a table over the grid of
// corners (a summed-area table of their differences), so the cost is one pass over the cells and
// one over the grid. Without a footprint (a cylinder paper, no mirror) the sheet is centred on the
// median of the cells' centres, u and v apart.
#include "anamorphosis/Anamorphosis.h"
#include "painting/Footprint.h"
#include "painting/Marks.h"
#include "painting/Sheet.h"

#include <optional>

// Largest step between two candidate corners, cm.
constexpr long double PlacementStepCm = 0.1L;

// The share (0 to 1) of the picture's pixels whose cells lie wholly on the sheet; 0 for a picture
// without pixels.
double SheetCoverage(const tAnamorph& anamorph, const tSheet& sheet);

// The lower-left corner of the sheet of that size, placed as above; marks is the box the marks
// take (MarksBox), none without marks.
tPaperPoint PlaceSheet(const tAnamorph& anamorph, const tSheetSize& size,
                       const std::optional<tFootprint>& footprint,
                       const std::optional<tPaperBox>& marks = std::nullopt);
