#pragma once
// The ellipsoid: a centre and three semi-axes along the coordinate axes. Mirror or refracting
// body of an anamorphosis; in the scene view its outline ellipse, with a centre handle, a top
// handle (z semi-axis) and a side handle (y semi-axis). The x semi-axis is changed only in the
// properties form.
#include "core/ObjectEdit.h"
#include "core/RayObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tEllips : public tRayObject {
public:
  tEllips(const tVector& center, Real xrad, Real yrad, Real zrad);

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

  // OK of the properties form: the texts of XVal, YVal, ZVal, XRadVal, YRadVal, ZRadVal. All or
  // nothing: every text is converted and stored as a Real before the ellipsoid or the drawing
  // changes. A semi-axis that is not above 0 as stored is refused.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // Handle numbers while dragging.
  static constexpr std::int32_t CenterHandle = 3;
  static constexpr std::int32_t TopHandle = 6;   // z semi-axis
  static constexpr std::int32_t SideHandle = 7;  // y semi-axis

  tVector Center;
  // Only their squares enter the surface: a negative semi-axis intersects and draws as its
  // absolute value (but makes HitTest false everywhere). A zero one makes Intersect divide by 0.
  Real XRad;
  Real YRad;
  Real ZRad;

private:
  friend struct tSolidDrag;
  static constexpr std::array<std::int32_t, 3> HandleNumbers{CenterHandle, TopHandle, SideHandle};
  // A later handle wins over an earlier one in reach: the side over the top, the centre over both.
  std::array<tHandle, 3> Handles() const;
  // The geometry a release at (x, y) gives for the handle being dragged.
  void MoveHandle(std::int32_t x, std::int32_t y);
  auto DragFields() { return std::tie(ZRad, YRad, Center); }
};
