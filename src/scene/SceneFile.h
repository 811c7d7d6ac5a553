#pragma once
// Scene files: a JSON description of the objects, the anamorphosis and the drawing, read by the
// window and the batch renderer alike. The scene is built in file order exactly as the menu
// commands would build it, so the objects get their Ids in that order, and the anamorphosis is
// made with the setup dialog's checks.
#include "anamorphosis/Anamorphosis.h"
#include "core/SceneView.h"
#include "painting/PainterChoice.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "print/Drawing.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

// A painter by its name in the drawing options; raises InputError for other names.
PainterChoice PainterByName(const std::string& name);

// The names a scene file gives its objects, by the objects' Ids.
using SceneNames = std::map<std::int32_t, std::string>;

struct LoadedScene {
  LoadedScene();
  Bitmap Image;                   // the scene view's image, as in the main window
  std::unique_ptr<tView> View;    // owns every object
  tAnamorph* Anamorph = nullptr;  // the current anamorphosis; null when the scene names none
  SceneNames Names;
  tDrawingSettings Drawing;  // the drawing block; its defaults where the file leaves keys out
};

// A picture's digest, in place of the picture in a text made for comparison (SceneWriter.h),
// starts with DigestPrefix; it names no file.
inline constexpr const char* DigestPrefix = "digest:";

// Builds the scene from the text of a scene file; a relative picture name is taken from folder
// ("" for the current folder). A plane's normal is stored as a unit vector, as the properties form
// stores it. Raises InputError for malformed JSON, unknown keys or kinds, undefined names, a
// radius, height or semi-axis not above 0, a normal or camera vector of length 0, an index of
// refraction not above 0, missing camera or paper, one object in two roles, a missing or unreadable
// picture, and every refusal of the anamorphosis (picture too large, paper without surface
// coordinates, ...). The window's keys (a
// "view" block, Ids, several anamorphoses) are read too; a scene without an anamorphosis loads
// with Anamorph null.
//
// pictures, when given, supplies the picture of each anamorphosis in file order instead of
// reading it from its text: called once per anamorphosis with the text, it returns the picture,
// or null to read it as usual. A file name still becomes the anamorphosis' PictureFile.
using PictureSupply = std::function<const Bitmap*(const std::string& picture)>;
std::unique_ptr<LoadedScene> LoadSceneText(const std::string& text, const std::string& folder,
                                           const PictureSupply& pictures = {});
// Reads the scene file and builds it with LoadSceneText, pictures taken from the file's folder.
// Raises InputError as LoadSceneText does, and when the file cannot be opened.
std::unique_ptr<LoadedScene> LoadScene(const std::string& path);
