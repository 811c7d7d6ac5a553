#pragma once
// The preview while the scene changes: what the eye would see of an anamorphosis as its objects
// stand at this moment, made anew from the picture (reduced), its light paths, a drawing with
// "Rechteck" and both eye views. Quick enough at the live sizes to follow a drag many times a
// second; at the full sizes it is the drawing in full quality. The drawing in the output window
// is not touched.
#include "anamorphosis/Anamorphosis.h"
#include "anamorphosis/EyeView.h"
#include "core/SceneView.h"
#include "platform/Bitmap.h"
#include "scene/SceneFile.h"

#include <memory>
#include <string>

struct tLiveSizes {
  int PictureSide;  // the picture at most this many pixels along its longer side
  int DrawingSide;  // the drawing at most this many pixels along its longer side ...
  int SceneSide;    // "Szene" this many pixels along its longer side
};
// ... and never finer than the drawing's own resolution.
constexpr tLiveSizes LiveSizes{96, 600, 240};
constexpr tLiveSizes FullSizes{MaxPictureSide, 4000, SceneLongSide};

struct tLiveView {
  Bitmap Picture;  // the picture the views were made for (reduced for the live sizes)
  Bitmap Mirror;   // "Im Spiegel"
  Bitmap Scene;    // "Szene"
  tPreviewScore Score;
};

// The picture with each side reduced so the longer one is at most side pixels; each new pixel
// takes the nearest old one. A picture already within side comes back as it is.
Bitmap ReducedPicture(const Bitmap& picture, int side);

// ana's picture reduced to sizes.PictureSide, its light paths computed over ana's camera, mirror
// and paper, drawn with "Rechteck" at dpi or coarser so the drawing stays within
// sizes.DrawingSide, and both views of that drawing.
tLiveView LiveView(const tAnamorph& ana, long double dpi, const tLiveSizes& sizes);

// A copy of the scene made from its comparison text (SceneText with PictureForm::Digest, "/" as
// the folder), the pictures taken from view's anamorphoses in scene order. Its objects carry the
// Ids of view's; the properties forms bound to those stay bound when the copy goes.
std::unique_ptr<LoadedScene> CopyOfScene(const tView& view, const std::string& text);
