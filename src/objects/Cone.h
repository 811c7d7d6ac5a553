#pragma once
// The cone: a base circle (centre and radius) and an apex straight above or below its centre.
// Mirror or refracting body of an anamorphosis; in the scene view its side outline, an open
// inverted V, with a centre handle, a radius handle at the right end of the base and an apex
// handle.
#include "core/ObjectEdit.h"
#include "core/RayObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tCone : public tRayObject {
public:
  tCone(const tVector& center, Real rad, Real height);

  // 0, 1 or 2 (see the .cpp for what the count and the stored hit mean); fills HitPoint and
  // HitNormal. A zero height or a ray parallel to a line of the side raises a division error.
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

  // OK of the properties form: the texts of XVal, YVal, ZVal, RadVal, HVal. All or nothing:
  // every text is converted and stored as a Real before the cone or the drawing changes. A radius
  // or height that is not above 0 as stored is refused.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // Handle numbers while dragging.
  static constexpr std::int32_t RadiusHandle = 1;
  static constexpr std::int32_t ApexHandle = 2;
  static constexpr std::int32_t CenterHandle = 3;

  tVector Center;  // centre of the base circle
  Real Rad;        // radius of the base circle
  Real Height;     // apex above Center; negative puts it below the base (the cone then meets nothing)

private:
  friend struct tSolidDrag;
  static constexpr std::array<std::int32_t, 3> HandleNumbers{RadiusHandle, ApexHandle, CenterHandle};
  // A later handle wins over an earlier one in reach: the centre over both, the apex over the radius.
  std::array<tHandle, 3> Handles() const;
  // The geometry a release at (x, y) gives for the handle being dragged.
  void MoveHandle(std::int32_t x, std::int32_t y);
  auto DragFields() { return std::tie(Rad, Height, Center); }
};
