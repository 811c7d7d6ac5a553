#pragma once
// The whole road of one drawing without a window: scene file, anamorphosis, computation,
// painter, picture file (BMP, PNG or PDF by the extension of OutPath) and a JSON report.
#include "anamorphosis/EyeView.h"
#include "scene/SceneFile.h"

#include <optional>
#include <string>

struct RenderRequest {
  std::string ScenePath;
  std::string OutPath;
  std::optional<PainterChoice> Painter;  // overrides the scene's drawing block
  std::optional<long double> Dpi;
  std::optional<tSheetSize> Sheet;  // override the drawing block's sheet keys
  std::optional<tPaperPoint> SheetOrigin;
  std::optional<bool> Marks;
  std::optional<tSheetSize> Pages;  // over the drawing block's pages keys
  std::optional<long double> PageMargin;
  std::optional<long double> PageOverlap;
  std::optional<tGridSettings> Grid;  // over the drawing block's grid keys
  bool GridOnly = false;
  std::string PreviewPath;    // "Im Spiegel" as BMP; adds preview_match and preview_mean_abs_diff
  std::string SceneViewPath;  // "Szene" as BMP
  long double SceneWidening = DefaultSceneWidening;  // "Szene" shows this many picture frames
  std::optional<double> Tolerance;                   // over the drawing block's tolerance key
  std::string ToleranceMapPath;  // the tolerance map as a picture; the report gets the tolerance
};

// Renders and saves; returns the report as JSON text. Raises InputError for bad input and the
// arithmetic errors of the computation as they are. No output file is left behind on an error.
std::string RenderScene(const RenderRequest& request);
