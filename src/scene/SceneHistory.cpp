/*
 * Keeps the states of a scene in one list with an index at the current one: Note adds a state
 * after it, while Undo and Redo only move the index. Each state holds the text and one shared
 * picture per anamorphosis, and LoadState hands the pictures back in the order Capture took them.
 * Current needs at least one state, put there by Start or Note.
 */
#include "scene/SceneHistory.h"

#include "anamorphosis/Anamorphosis.h"

#include <algorithm>
#include <cstring>

namespace {
bool SamePixels(const Bitmap& a, const Bitmap& b) {
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::memcmp(a.Bits(), b.Bits(), std::size_t(a.Width()) * std::size_t(a.Height()) * 4) == 0;
}
}  // namespace

tSceneState tSceneHistory::Capture(const tView& view, const std::string& text) const {
  tSceneState state;
  state.Text = text;
  state.SelectedId = view.Selected ? view.Selected->Id : -1;
  const std::vector<std::shared_ptr<const Bitmap>>* before =
      States.empty() ? nullptr : &States[Index].Pictures;
  for (const tRayObject* obj = view.First; obj; obj = obj->Next) {
    const auto* ana = dynamic_cast<const tAnamorph*>(obj);
    if (!ana) continue;
    std::shared_ptr<const Bitmap> picture;
    if (before) {
      // Pictures are matched by content, against all of the current state's pictures and not by
      // position, so they are still shared after an anamorphosis is removed or moved.
      const auto same = std::find_if(before->begin(), before->end(),
                                     [&](const auto& p) { return SamePixels(*p, ana->Picture); });
      if (same != before->end()) picture = *same;
    }
    state.Pictures.push_back(picture ? picture : std::make_shared<const Bitmap>(ana->Picture));
  }
  return state;
}

void tSceneHistory::Start(const tView& view, const std::string& text) {
  States.clear();
  Index = 0;
  States.push_back(Capture(view, text));
}

bool tSceneHistory::Note(const tView& view, const std::string& text) {
  if (!States.empty() && States[Index].Text == text) return false;
  tSceneState state = Capture(view, text);
  // With five states and Index 2, states 3 and 4 go and the new one becomes state 3; min keeps the
  // start valid for an empty list.
  States.erase(States.begin() + std::ptrdiff_t(std::min(Index + 1, States.size())), States.end());
  States.push_back(std::move(state));
  while (States.size() > Depth + 1) States.pop_front();
  Index = States.size() - 1;
  return true;
}

const tSceneState* tSceneHistory::Undo() {
  if (!CanUndo()) return nullptr;
  return &States[--Index];
}

const tSceneState* tSceneHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &States[++Index];
}

std::unique_ptr<LoadedScene> LoadState(const tSceneState& state) {
  // Advances once per call, relying on LoadSceneText asking for pictures in file order.
  std::size_t next = 0;
  return LoadSceneText(state.Text, "/", [&](const std::string&) -> const Bitmap* {
    return next < state.Pictures.size() ? state.Pictures[next++].get() : nullptr;
  });
}
