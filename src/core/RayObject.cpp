/*
 * Gives each operation a scene object can have a default that raises AbstractError, so a kind
 * overrides just what it supports. PreviewProperties and PaintOver are built on these virtual
 * operations and work only for kinds that provide ReadProperties and Draw.
 */
#include "core/RayObject.h"

#include "platform/Errors.h"

std::int32_t tRayObject::Intersect(const tRay&) { throw AbstractError(); }
void tRayObject::GetNormal(tVector&) { throw AbstractError(); }
void tRayObject::Draw() { throw AbstractError(); }
void tRayObject::DrawSelected() { throw AbstractError(); }
bool tRayObject::HitTest(std::int32_t, std::int32_t) { throw AbstractError(); }
bool tRayObject::Drag(std::int32_t, std::int32_t, std::int32_t) { throw AbstractError(); }
void tRayObject::EditProperties() { throw AbstractError(); }
std::function<void()> tRayObject::ReadProperties(const std::vector<std::string>&, int, TextsFor) {
  throw AbstractError();
}
void tRayObject::GetSurfaceCoords(Real&, Real&) { throw AbstractError(); }
std::unique_ptr<tRayObject> tRayObject::Clone() const { throw AbstractError(); }

void tRayObject::PreviewProperties(const std::vector<std::string>& texts, int choice) {
  // The trailing call runs the returned storing step at once. When reading the texts raises, that
  // step never runs and Modified keeps its value.
  ReadProperties(texts, choice, TextsFor::Preview)();
  Modified = true;
}

void tRayObject::PaintOver() {
  if (!ViewOpt || !ViewOpt->Canvas) return;
  Canvas& canvas = *ViewOpt->Canvas;
  canvas.Pen.Color = clWhite;
  try {
    Draw();
  } catch (...) {
    canvas.Pen.Color = clBlack;  // a failed drawing must not leave the pen white
    throw;
  }
  canvas.Pen.Color = clBlack;
}
