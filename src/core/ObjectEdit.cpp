/*
 * Carries an object through a press on its handles, the opening of its properties form and the
 * storing of the new values. The form is looked up by the object's Kind and bound to its Id.
 * StoreOutline ends in SceneChanged, which runs the function held in the shared hook.
 */
#include "core/ObjectEdit.h"

#include "platform/Errors.h"
#include "platform/TextConv.h"

#include <string>
#include <utility>
#include <vector>

void PressHandles(tRayObject& obj, std::span<const tHandle> handles, std::int32_t x, std::int32_t y) {
  for (const tHandle& h : handles)
    if (HandleHit(h.X, h.Y, x, y)) obj.DragState = h.Number;
  obj.Modified = true;
}

void OpenPropertiesForm(const tRayObject& obj, std::initializer_list<Real> values, int choice,
                        tPropertiesForm::ApplyFn apply) {
  tPropertiesForm* form = PropertiesFormOf(obj.Kind);
  if (!form) throw VarIraError("Das Eigenschaftenfenster fehlt.");
  std::vector<std::string> texts;
  texts.reserve(values.size());
  for (const Real& value : values) texts.push_back(FloatToStr(value));
  form->Open(obj.Id, texts, choice, std::move(apply));
}

void StoreOutline(tRayObject& obj, const std::function<void()>& store) {
  // The rest of the scene waits for the next full redraw.
  obj.PaintOver();
  // PaintOver has the object draw itself, so the old outline can only be whitened while the old
  // values are still in place.
  store();
  if (tPropertiesForm* form = PropertiesFormOf(obj.Kind)) form->Dismiss();
  obj.Modified = true;
  if (obj.ViewOpt && obj.ViewOpt->Canvas) obj.Draw();
  SceneChanged();
}

std::function<void()>& SceneChangedHook() {
  static std::function<void()> hook;
  return hook;
}

void SceneChanged() {
  if (const auto& hook = SceneChangedHook()) hook();
}
