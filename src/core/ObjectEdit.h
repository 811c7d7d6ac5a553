#pragma once
// Steps every scene object takes alike when it is dragged or edited in its properties form.
#include "core/PropertiesForm.h"
#include "core/RayObject.h"

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <tuple>

// Puts the given fields back to the values they had at construction when the scope ends, also
// when an exception leaves it. A drag preview draws the object at the proposed place this way
// without keeping it.
template <class... Fields>
class tKeepFields {
public:
  explicit tKeepFields(Fields&... fields) : Refs(fields...), Saved(fields...) {}
  ~tKeepFields() { Refs = Saved; }
  tKeepFields(const tKeepFields&) = delete;
  tKeepFields& operator=(const tKeepFields&) = delete;

private:
  std::tuple<Fields&...> Refs;
  std::tuple<Fields...> Saved;
};

// A drag handle in the view: its number (the DragState while it is held) and its pixel.
struct tHandle {
  std::int32_t Number;
  std::int32_t X;
  std::int32_t Y;
};

// A press at (x, y): the handles are tested in the given order and a later hit overrides an
// earlier one, so the list ends with the handle that wins where several are in reach. Without a
// hit the drag state stays as it was. Every press, hit or not, marks the object out of date, so
// an anamorphosis built on a dragged object is computed again.
void PressHandles(tRayObject& obj, std::span<const tHandle> handles, std::int32_t x, std::int32_t y);

// The drag of a solid (sphere, cylinder, cone, ellipsoid), the same for each:
//   press    PressHandles over solid.Handles();
//   release  when one of the solid's handles is held, MoveHandle(x, y) stores the geometry the
//            pointer gives and the drag ends;
//   move     a preview: MoveHandle(x, y) on the fields DragFields() names, Draw(), and the fields
//            come back afterwards, also when drawing raises. Without a held handle the stored
//            outline is drawn.
// Other phases do nothing. The result is whether a handle is held afterwards.
// A solid provides, for this struct only (it is its friend):
//   HandleNumbers                           a static std::array of its handle numbers;
//   std::array<tHandle, N> Handles() const  those handles with their pixels, in press order;
//   void MoveHandle(x, y)                   the geometry a release at (x, y) gives for DragState;
//   auto DragFields()                       std::tie of the fields MoveHandle may change.
struct tSolidDrag {
  template <class Solid>
  static bool Drag(Solid& solid, std::int32_t x, std::int32_t y, std::int32_t phase) {
    switch (phase) {
      case DragPress: {
        const auto handles = solid.Handles();
        for ([[maybe_unused]] const tHandle& h : handles) assert(IsOneOf(h.Number, Solid::HandleNumbers));
        PressHandles(solid, handles, x, y);
        break;
      }
      case DragRelease:
        if (IsOneOf(solid.DragState, Solid::HandleNumbers)) {
          solid.MoveHandle(x, y);
          solid.DragState = 0;
        }
        break;
      case DragMove:
        std::apply(
            [&](auto&... fields) {
              const tKeepFields keep(fields...);
              solid.MoveHandle(x, y);
              solid.Draw();
            },
            solid.DragFields());
        break;
      default:
        break;
    }
    return solid.DragState != 0;
  }

private:
  template <std::size_t N>
  static bool IsOneOf(std::int32_t state, const std::array<std::int32_t, N>& numbers) {
    for (const std::int32_t number : numbers)
      if (state == number) return true;
    return false;
  }
};

// Opens the properties form of obj's kind with the values in tab order and item `choice` of its
// choice box (-1 for none); OK hands the texts to apply. Raises when no form is installed.
void OpenPropertiesForm(const tRayObject& obj, std::initializer_list<Real> values, int choice,
                        tPropertiesForm::ApplyFn apply);

// The common tail of a solid's OK, called once every value is read and checked: the old outline
// is painted over, store() puts the new values in place, the form is hidden, the object is marked
// out of date (so the anamorphosis built on it is computed again, even when drawing fails), the
// new outline is drawn and the scene is told (SceneChanged).
void StoreOutline(tRayObject& obj, const std::function<void()>& store);

// What the window does once an object took new values from its properties form: the main window
// installs a full redraw of the scene, so handles and light paths show the change at once and
// every anamorphosis notices it. Empty (nothing happens) without a window.
std::function<void()>& SceneChangedHook();
// Calls the hook, if one is installed.
void SceneChanged();
