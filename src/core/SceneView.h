#pragma once
// The scene: owns every object in one doubly linked list in order of insertion, knows the
// selection and the current anamorphosis, redraws into the main window's image and turns the
// image's mouse events into picking and dragging.
#include "core/RayObject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// A watcher of the objects that leave a scene, registered with tView::Watch. Destroying the
// token ends the watch; it may outlive the view.
class tRemovalWatch {
public:
  using Watchers = std::map<std::uintptr_t, std::function<void(class tRayObject&)>>;
  tRemovalWatch() = default;
  tRemovalWatch(std::weak_ptr<Watchers> list, std::uintptr_t key) : List(std::move(list)), Key(key) {}
  tRemovalWatch(tRemovalWatch&& other) noexcept;
  tRemovalWatch& operator=(tRemovalWatch&& other) noexcept;
  ~tRemovalWatch() { Reset(); }
  void Reset();

private:
  std::weak_ptr<Watchers> List;
  std::uintptr_t Key = 0;
};

// The main window's scene image, and the scale the view starts with (pixels per scene unit).
constexpr int SceneImageWidth = 453;
constexpr int SceneImageHeight = 386;
constexpr long double StartScale = 20.0L;

class tView {
public:
  // Create: the main window passes its image's canvas, 0.0, 0.0, StartScale and the image's size.
  tView(Canvas& canvas, Real centerY, Real centerZ, Real scale, std::int32_t width, std::int32_t height);
  // Destroy: every object of the list leaves as with Remove (its properties form is unbound, the
  // watchers are told), then all are freed.
  ~tView();
  tView(const tView&) = delete;
  tView& operator=(const tView&) = delete;

  // Clears the image to white and draws every object, then the handles of the selection.
  void Redraw();
  // Appends obj, numbers it, selects it unless it is an anamorphosis, redraws. Null is ignored.
  void Add(tRayObject* obj);
  // Unlinks obj, clears the selection and the current anamorphosis if they are obj, frees it,
  // redraws.
  void Remove(tRayObject* obj);

  // Every object of the scene leaves as with Remove (the watchers hear of each), and source's
  // objects take their place with their Ids, selection and current anamorphosis; source is left
  // empty. NextId becomes the larger of the two, so an Id once given is never given again. The
  // view settings stay. Redraws.
  // With keep, an object of source for which keep names one of this scene's objects gives way to
  // that one, which stays as it is (its form, its drawing and every watcher keep it); source's
  // object is freed. Only the objects not kept leave as with Remove.
  void TakeObjectsOf(tView& source,
                     const std::function<tRayObject*(const tRayObject& fresh)>& keep = nullptr);

  // The image's mouse events; every button acts alike. A press and release at one pixel with no
  // move to another pixel in between is a click: it may select an object, but it changes none,
  // also where it lands on a handle (the handle is let go as it was, the object's Modified is
  // what it was before the press). Any movement makes it a drag that the object carries out.
  void MouseDown(std::int32_t x, std::int32_t y);
  void MouseUp(std::int32_t x, std::int32_t y);
  void MouseMove(std::int32_t x, std::int32_t y);

  // watcher is called with every object just before Remove or the view's destruction frees it, as
  // long as the returned token lives.
  [[nodiscard]] tRemovalWatch Watch(std::function<void(tRayObject& obj)> watcher);

  tViewOpt Opt;
  std::int32_t NextId = 0;
  tRayObject* Selected = nullptr;
  tRayObject* First = nullptr;
  tRayObject* CurrentAna = nullptr;  // the newest anamorphosis, a member of the list
  // Whether an object that leaves lets go of a properties form bound to its Id. False for a copy
  // of the scene (scene/LivePreview.h): its objects carry the Ids of the scene's own, which the
  // forms stay bound to.
  bool BindsForms = true;

private:
  // The press of the button now held: where it was, whether the pointer has left that pixel since,
  // and the object selected at the press with its Modified from before.
  struct tPress {
    bool Held = false;
    bool Moved = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    tRayObject* Obj = nullptr;
    bool WasModified = false;
  };
  tPress Press;
  std::uintptr_t LastWatchKey = 0;
  std::shared_ptr<tRemovalWatch::Watchers> RemovalWatchers = std::make_shared<tRemovalWatch::Watchers>();
};
