#pragma once
// tSceneDocument: what the main window knows of its scene beyond the objects: the file it was
// opened from or saved to, the names the file gave its objects, the drawing options, and the
// scene as last saved, so the caption can say whether there are unsaved changes.
#include "core/SceneView.h"
#include "scene/SceneFile.h"

#include <string>

struct tSceneDocument {
  std::string Path;  // absolute; empty for a scene never saved or opened
  SceneNames Names;
  tDrawingSettings Drawing;
  bool DrawingChosen = false;  // a file or a drawing gave the options; else the form starts empty
  std::string SavedText;       // Fingerprint of the scene as last saved, opened or started

  // The scene as a comparable text (pictures without a file as a digest); "" without a view, and
  // a text no scene gives when the scene cannot be written.
  std::string Fingerprint(const tView* view) const;
  // Whether a fingerprint is the text of a scene, one that reads back (not "" nor one of a scene
  // that cannot be written).
  static bool Restorable(const std::string& fingerprint);
  // The file's name ("Szene.json"), or "Unbenannt" for a scene never saved.
  std::string DisplayName() const;
  // "VarIra", or "VarIra – Szene.json" once saved or opened; " *" appended when modified.
  std::string Caption(bool modified) const;
};
