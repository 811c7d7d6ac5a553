#pragma once
// The eye-view simulation: what the eye sees of a finished drawing lying on the paper, following
// the anamorphosis' own light path from the camera via the mirror to the paper and taking the
// drawing's colour there. Two views: "Im Spiegel", the picture's own frame with one ray per picture
// pixel, and "Szene", the camera's view widened around it. The score compares "Im Spiegel" with
// the picture. The drawing is a bitmap and its frame, where the paper lies on it (the painter's
// Frame); a point of the paper takes the colour of the pixel tPixelFrame::PixelAt names.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/PixelFrame.h"
#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

// The checkerboard where a ray misses the paper or lands outside the drawing: squares of
// CheckerSide pixels, light where (x / side + y / side) is even.
constexpr TColor CheckerLight = 0xE6E6E6;
constexpr TColor CheckerDark = 0xC8C8C8;
constexpr int CheckerSide = 8;
TColor CheckerColor(int x, int y);

// "Szene": the paper outside the drawing, and everything that is neither paper nor mirror.
constexpr TColor PaperWhite = clWhite;
constexpr TColor SceneBackground = 0x808080;
// "Szene" spans this many times the picture's frame (on both axes), at this many pixels along
// the longer side.
constexpr long double DefaultSceneWidening = 3;
constexpr int SceneLongSide = 800;

// What a pixel of "Szene" sees first.
enum class Sight : std::uint8_t { Nothing, Paper, Mirror };

// "Im Spiegel": a bitmap of the picture's size; pixel (x, y) follows the ray through the centre of
// picture pixel (x, y), placed as Compute places the lattice (columns along the camera's Up, rows
// along its Side, row 0 at the top), to the paper and takes the drawing's pixel there. Reports
// its rows to the progress window.
//
// Both views split their rows between threads (threads 0: WorkThreads, from VARIRA_THREADS or the machine),
// each over copies of camera, mirror and paper; the result is the same for any number of them.
Bitmap ViewInMirror(tAnamorph& anamorph, const Bitmap& drawing, const tPixelFrame& frame, int threads = 0);

// "Szene": widening × the picture's frame around the same centre, SceneLongSide pixels along the
// longer side (the picture's aspect kept, at least 1 pixel). A ray meeting the paper in front of
// the eye before the mirror shows the paper there; one meeting the mirror first shows what the
// light path beyond it reaches on the paper; paper outside the drawing is white, everything else
// SceneBackground. seen, when given, receives what each pixel met first, row by row. longSide
// gives a smaller (or larger) view of the same frame.
Bitmap ViewOfScene(tAnamorph& anamorph, const Bitmap& drawing, const tPixelFrame& frame,
                   long double widening = DefaultSceneWidening, std::vector<Sight>* seen = nullptr,
                   int threads = 0, int longSide = SceneLongSide);

// Each pixel as a factor × factor square: a small picture and its view shown large enough to see.
Bitmap Enlarged(const Bitmap& bitmap, int factor);

struct tPreviewScore {
  double Match = 0;        // share (0 .. 1) of pixels within MatchTolerance on every channel
  double MeanAbsDiff = 0;  // mean absolute difference per channel, 0 .. 255
};
constexpr int MatchTolerance = 8;

// Compares "Im Spiegel" with the picture, pixel by pixel, over the pixels both have.
tPreviewScore ScorePreview(const Bitmap& picture, const Bitmap& view);
