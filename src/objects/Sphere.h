#pragma once
// The sphere: a centre and a radius. Mirror or refracting body of an anamorphosis; in the scene
// view its outline circle, with a centre handle and a radius handle at the top of the circle.
#include "core/ObjectEdit.h"
#include "core/RayObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tSphere : public tRayObject {
public:
  tSphere(const tVector& center, Real rad);

  // Number of roots found (0, 1 or 2); fills HitPoint and HitNormal (see the .cpp).
  std::int32_t Intersect(const tRay& ray) override;
  void GetNormal(tVector& n) override;
  void Draw() override;
  void DrawSelected() override;
  bool HitTest(std::int32_t x, std::int32_t y) override;
  bool Drag(std::int32_t x, std::int32_t y, std::int32_t phase) override;
  void EditProperties() override;
  std::function<void()> ReadProperties(const std::vector<std::string>& texts, int choice,
                                       TextsFor use) override;
  std::unique_ptr<tRayObject> Clone() const override { return CopyOf(*this); }

  // OK of the properties form: the texts of XVal, YVal, ZVal, RadVal. All or nothing: every
  // text is converted and stored as a Real before the sphere or the drawing changes. A radius
  // that is not above 0 as stored is refused.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // Handle numbers while dragging.
  static constexpr std::int32_t RadiusHandle = 1;
  static constexpr std::int32_t CenterHandle = 3;

  tVector Center;
  // Positive from the form and from a scene file; a drag of its handle below the centre makes it
  // negative, and it then draws and intersects as its absolute value.
  Real Rad;

private:
  friend struct tSolidDrag;
  static constexpr std::array<std::int32_t, 2> HandleNumbers{RadiusHandle, CenterHandle};
  // The centre handle comes last, so it wins where both are in reach.
  std::array<tHandle, 2> Handles() const;
  // The geometry a release at (x, y) gives for the handle being dragged.
  void MoveHandle(std::int32_t x, std::int32_t y);
  auto DragFields() { return std::tie(Rad, Center); }
};
