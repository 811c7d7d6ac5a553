/*
 * Fingerprint and Restorable share one convention: a leading newline marks a text that is no
 * scene, an empty text a missing view.
 */
#include "app/SceneDocument.h"

#include "scene/SceneWriter.h"

#include <filesystem>
#include <stdexcept>

std::string tSceneDocument::Fingerprint(const tView* view) const {
  if (!view) return "";
  try {
    return SceneText(*view, Names, Drawing, "/", PictureForm::Digest);
  } catch (const std::exception& e) {
    // The newline is what Restorable tests for; the error's message follows it, so different
    // errors give different fingerprints.
    return std::string("\n(nicht speicherbar) ") + e.what();
  }
}

bool tSceneDocument::Restorable(const std::string& fingerprint) {
  return !fingerprint.empty() && fingerprint.front() != '\n';
}

std::string tSceneDocument::DisplayName() const {
  return Path.empty() ? "Unbenannt" : std::filesystem::path(Path).filename().string();
}

std::string tSceneDocument::Caption(bool modified) const {
  std::string caption = "VarIra";
  if (!Path.empty()) caption += " – " + DisplayName();
  if (modified) caption += " *";
  return caption;
}
