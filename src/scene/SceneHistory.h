#pragma once
// tSceneHistory: the steps of undo and redo, each a state of the scene as its comparison text
// (SceneText with PictureForm::Digest, as the window compares it for its caption) and the
// pictures of its anamorphoses. A picture that a step leaves as it was is shared with the step
// before, not copied, so a step of a scene with large pictures costs its text.
#include "core/SceneView.h"
#include "platform/Bitmap.h"
#include "scene/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct tSceneState {
  std::string Text;
  std::vector<std::shared_ptr<const Bitmap>> Pictures;  // of the anamorphoses in scene order
  std::int32_t SelectedId = -1;                         // the selection then, or -1
};

class tSceneHistory {
public:
  // The steps kept behind the current state; older ones are let go.
  static constexpr std::size_t Depth = 200;

  // A history whose only state is view as text.
  void Start(const tView& view, const std::string& text);
  // A new state when text differs from the current one: the states ahead (to redo) are let go.
  // True when a step was added.
  bool Note(const tView& view, const std::string& text);

  bool CanUndo() const { return Index > 0; }
  bool CanRedo() const { return Index + 1 < States.size(); }
  // Moves one state back or ahead and returns it; null when there is none.
  const tSceneState* Undo();
  const tSceneState* Redo();
  const tSceneState& Current() const { return States[Index]; }

private:
  tSceneState Capture(const tView& view, const std::string& text) const;
  std::deque<tSceneState> States;
  std::size_t Index = 0;
};

// The scene of a state, built as a scene file's text is, its pictures from the state.
std::unique_ptr<LoadedScene> LoadState(const tSceneState& state);
