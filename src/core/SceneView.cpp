#include "core/SceneView.h"

#include "core/PropertiesForm.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

tView::tView(Canvas& canvas, Real centerY, Real centerZ, Real scale, std::int32_t width,
             std::int32_t height) {
  Opt.Scale = scale;
  Opt.CenterY = centerY;
  Opt.CenterZ = centerZ;
  Opt.Canvas = &canvas;
  Opt.Width = width;
  Opt.Height = height;
}

tView::~tView() {
  // Every object leaves as Remove lets one leave: a properties form bound to it lets go and every
  // watcher hears of it, while the whole list still exists. Only then are the objects freed.
  for (tRayObject* obj = First; obj; obj = obj->Next) {
    if (BindsForms) ForgetPropertiesOf(obj->Id);
    const auto watchers = *RemovalWatchers;  // a watcher may unwatch itself
    for (const auto& [key, watcher] : watchers) watcher(*obj);
  }
  tRayObject* obj = First;
  while (obj) {
    tRayObject* next = obj->Next;
    delete obj;
    obj = next;
  }
}

void tView::Redraw() {
  Canvas& canvas = *Opt.Canvas;
  // The brush was last made clear, and a clear brush is white: this fill whitens the image.
  canvas.Brush.SetStyle(BrushStyle::Solid);
  canvas.FillRect(0, 0, Opt.Width, Opt.Height);
  canvas.Brush.SetStyle(BrushStyle::Clear);
  for (tRayObject* obj = First; obj; obj = obj->Next) {
    obj->ViewOpt = &Opt;
    obj->Draw();
  }
  if (Selected) Selected->DrawSelected();
}

void tView::Add(tRayObject* obj) {
  if (!obj) return;
  obj->Id = NextId++;
  if (!First) {
    First = obj;
  } else {
    tRayObject* last = First;
    while (last->Next) last = last->Next;
    last->Next = obj;
    obj->Prev = last;
  }
  if (obj->Kind != KindAnamorph) Selected = obj;
  Redraw();
}

void tView::Remove(tRayObject* obj) {
  if (!obj->Prev) {
    First = obj->Next;
    if (First) First->Prev = nullptr;
  } else {
    obj->Prev->Next = obj->Next;
    if (obj->Next) obj->Next->Prev = obj->Prev;
  }
  if (Selected && Selected->Id == obj->Id) Selected = nullptr;
  if (Press.Obj == obj) Press.Obj = nullptr;
  if (CurrentAna && CurrentAna->Id == obj->Id) CurrentAna = nullptr;
  if (BindsForms) ForgetPropertiesOf(obj->Id);
  const auto watchers = *RemovalWatchers;  // a watcher may unwatch itself
  for (const auto& [key, watcher] : watchers) watcher(*obj);
  delete obj;
  Redraw();
}

void tView::TakeObjectsOf(tView& source, const std::function<tRayObject*(const tRayObject& fresh)>& keep) {
  // Which of source's objects give way to one of ours.
  std::map<const tRayObject*, tRayObject*> kept;
  std::set<const tRayObject*> staying;
  for (tRayObject* obj = source.First; obj && keep; obj = obj->Next)
    if (tRayObject* old = keep(*obj)) {
      kept[obj] = old;
      staying.insert(old);
    }
  // As the destructor lets them go: every watcher hears of each while the whole list exists.
  Press = {};
  Selected = nullptr;
  CurrentAna = nullptr;
  for (tRayObject* obj = First; obj; obj = obj->Next) {
    if (staying.count(obj)) continue;
    if (BindsForms) ForgetPropertiesOf(obj->Id);
    const auto watchers = *RemovalWatchers;  // a watcher may unwatch itself
    for (const auto& [key, watcher] : watchers) watcher(*obj);
  }
  while (First) {
    tRayObject* obj = std::exchange(First, First->Next);
    if (!staying.count(obj)) delete obj;
  }
  // source's list, each object kept in its place instead of source's.
  const auto mine = [&kept](tRayObject* obj) {
    const auto it = kept.find(obj);
    return it == kept.end() ? obj : it->second;
  };
  Selected = source.Selected ? mine(std::exchange(source.Selected, nullptr)) : nullptr;
  CurrentAna = source.CurrentAna ? mine(std::exchange(source.CurrentAna, nullptr)) : nullptr;
  tRayObject* last = nullptr;
  for (tRayObject* obj = std::exchange(source.First, nullptr); obj;) {
    tRayObject* next = obj->Next;
    tRayObject* taken = mine(obj);
    if (taken != obj) delete obj;
    taken->Prev = last;
    taken->Next = nullptr;
    (last ? last->Next : First) = taken;
    last = taken;
    obj = next;
  }
  NextId = std::max(NextId, source.NextId);
  source.Press = {};
  Redraw();
}

void tView::MouseDown(std::int32_t x, std::int32_t y) {
  Press = {true, false, x, y, Selected, Selected && Selected->Modified};
  if (Selected && Selected->Drag(x, y, DragPress)) return;  // a handle was grabbed
  for (tRayObject* obj = First; obj; obj = obj->Next) {
    if (obj->HitTest(x, y)) {
      Selected = obj;
      break;
    }
  }
  Redraw();
}

void tView::MouseUp(std::int32_t x, std::int32_t y) {
  const tPress press = std::exchange(Press, {});
  if (press.Held && !press.Moved && x == press.X && y == press.Y) {
    // A click: a handle it grabbed is let go unused, and the press marks nothing.
    if (press.Obj) {
      press.Obj->DragState = 0;
      press.Obj->Modified = press.WasModified;
    }
  } else if (Selected) {
    Selected->Drag(x, y, DragRelease);
  }
  Redraw();
}

void tView::MouseMove(std::int32_t x, std::int32_t y) {
  if (Press.Held && (x != Press.X || y != Press.Y)) Press.Moved = true;
  if (!Selected) return;
  Redraw();
  if (Selected->DragState > 0) Selected->Drag(x, y, DragMove);
}

tRemovalWatch tView::Watch(std::function<void(tRayObject& obj)> watcher) {
  const std::uintptr_t key = ++LastWatchKey;
  (*RemovalWatchers)[key] = std::move(watcher);
  return tRemovalWatch(RemovalWatchers, key);
}

tRemovalWatch::tRemovalWatch(tRemovalWatch&& other) noexcept : List(std::move(other.List)), Key(other.Key) {
  other.Key = 0;
}

tRemovalWatch& tRemovalWatch::operator=(tRemovalWatch&& other) noexcept {
  if (this != &other) {
    Reset();
    List = std::move(other.List);
    Key = other.Key;
    other.Key = 0;
  }
  return *this;
}

void tRemovalWatch::Reset() {
  if (auto list = List.lock(); list && Key) list->erase(Key);
  List.reset();
  Key = 0;
}
