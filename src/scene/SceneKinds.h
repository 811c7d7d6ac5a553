#pragma once
// The object kinds in a scene file: one row per kind of objects/ObjectKinds.h with its word in the
// file, its keys, its reader and its writer. The anamorphosis has keys of its own (SceneFile.cpp).
#include "core/RayObject.h"
#include "scene/SceneJson.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct tSceneKind {
  std::int32_t Kind;
  const char* Word;  // the "kind" of the file: "sphere", ...
  // The keys of its fields, in the order the writer writes them after "kind".
  std::vector<const char*> Keys;
  // A new object from an entry whose keys are checked; a left-out key takes the value of
  // menuDefault, the menu's object of the kind; a file it names is taken from folder (the scene
  // file's). Raises InputError naming the key at where.
  tRayObject* (*Read)(const scene_json::json& entry, const std::string& where, const tRayObject& menuDefault,
                      const std::string& folder);
  // The fields of obj under Keys, in their order; a file named relative to folder.
  void (*Write)(const tRayObject& obj, scene_json::ordered_json& out, const std::string& folder);
};

// Every kind a scene file knows.
std::span<const tSceneKind> SceneKinds();
// The row of a kind code, or of a word of the file; null when there is none.
const tSceneKind* SceneKindOf(std::int32_t kind);
const tSceneKind* SceneKindOf(const std::string& word);
