#pragma once
// Writing scene files: the counterpart of SceneFile's reader. Every object of the scene in scene
// order with its name, kind and fields, each anamorphosis with its roles, picture, mode and index
// of refraction, the current one named, the drawing block and the window's view. Every number is
// written as text that reads back to the same Real, so the scene comes back to the bit.
#include "core/SceneView.h"
#include "scene/SceneFile.h"

#include <string>

// How a picture without a file goes into the text: embedded whole, or for a comparison of two
// scenes only as a digest of its pixels (cheap, and enough to notice a new picture).
// A digest reads "digest:" and a number.
enum class PictureForm { Embedded, Digest };

// The text of a scene file for view. Objects without a name in names get their kind's word and Id
// ("Kugel 3"), made unique; a picture read from a file is named relative to folder (the scene
// file's folder).
std::string SceneText(const tView& view, const SceneNames& names, const tDrawingSettings& drawing,
                      const std::string& folder, PictureForm pictures = PictureForm::Embedded);
// Writes SceneText to path at once or not at all (a temporary file renamed over it). Raises
// VarIraError with a German message naming the file when it cannot be written.
void SaveScene(const tView& view, const SceneNames& names, const tDrawingSettings& drawing,
               const std::string& path);

// Whether fresh, an object of a scene read back, is old as it stands: the same kind and Id and every
// field the file holds the same; for an anamorphosis the same roles (by Id), mode, index and
// picture.
bool SameInScene(const tRayObject& old, const tRayObject& fresh);

// The number a Real is written as: the double of the shortest decimal text (up to 17 significant
// digits) that reads back as r. A double prints as the shortest text that reads back as it, so
// "0,1" typed in a form is written as 0.1, and reading gives r again.
double SceneNumber(Real r);
