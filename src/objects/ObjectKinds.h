#pragma once
// The table of object kinds: one row per kind with its German word, the parts it can take in an
// anamorphosis and the object the main window's "Erzeugen" menu makes of it. The setup dialog, the
// role checks, the menu and the scene files all take a kind from here; the scene file's keys are
// in scene/SceneKinds.h, the mirror's footprint in print/Footprint.cpp.
#include "core/RayObject.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

// The parts an object can take in an anamorphosis, the setup dialog's three buttons.
enum class AnaRole { Camera, Mirror, Paper };

// Per role: 0 when the kind cannot take it, else the kind's place (1, 2, ...) among the kinds that
// the role's refusal names (RoleRefusal); kinds of the same place follow the table's order.
struct tRoles {
  int Camera = 0;
  int Mirror = 0;  // deflects the light: reflects or refracts it
  int Paper = 0;   // offers surface coordinates (GetSurfaceCoords)
};

struct tObjectKind {
  std::int32_t Kind;
  // The menu command's caption (its object name adds "1"), the setup dialog's label of a picked
  // object and the name a scene file gives an object without one of its own ("Kugel 3").
  const char* Word;
  // The word's indefinite article ("eine" Kugel), for a refusal that names the kind alone.
  const char* Article;
  tRoles Roles;
  // The menu's object, at the origin with size 1; a scene file's left-out keys take its values.
  std::unique_ptr<tRayObject> (*NewDefault)();
  // For a kind read from a file: the "Erzeugen" command asks for one with this filter of the file
  // dialog ("Caption (*.a *.b)|*.a;*.b", as every file dialog of the program takes it) and makes
  // the object of FromFile(path) instead of the default; null for the others.
  const char* FileFilter = nullptr;
  std::unique_ptr<tRayObject> (*FromFile)(const std::string& path) = nullptr;

  bool Plays(AnaRole role) const;
};

// Every kind, in the order of the "Erzeugen" menu: the bodies, then the cameras.
std::span<const tObjectKind> ObjectKinds();
// The row of a kind code; null for the anamorphosis and unknown codes.
const tObjectKind* ObjectKindOf(std::int32_t kind);
// The German word of a kind code ("Kugel"); null for the anamorphosis and unknown codes.
const char* KindWord(std::int32_t kind);
// The menu's object of a kind code; raises AbstractError for a code without a row.
std::unique_ptr<tRayObject> NewDefaultObject(std::int32_t kind);

// Whether objects of this kind code can take the role; false for codes without a row.
bool KindPlays(std::int32_t kind, AnaRole role);
// The role's word, as the setup dialog's button and the refusals name it ("Spiegel").
const char* RoleWord(AnaRole role);
// The refusal of an object that cannot take the role; it names the kinds of the table that can, in
// their places: "Als Papier eignen sich nur Ebene und Zylinder.", or for a single kind "Als Kamera
// eignet sich nur eine Kamera."
const char* RoleRefusal(AnaRole role);
// The same sentence for the kinds of any table.
std::string RoleRefusalAmong(AnaRole role, std::span<const tObjectKind> kinds);
