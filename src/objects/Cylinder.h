#pragma once
// The cylinder: an infinitely long side (no caps) around an axis parallel to z, given by a point
// on the axis and a radius. Mirror or paper of an anamorphosis; as paper it is unrolled into arc
// length and height. In the scene view its two side lines across the whole image, with a centre
// handle and a radius handle on the right-hand line.
#include "core/ObjectEdit.h"
#include "core/RayObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class tCyl : public tRayObject {
public:
  tCyl(const tVector& center, Real rad);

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
  // The unrolled coordinates of HitPoint: u the arc length from +x towards +y, in
  // (-pi |Rad|, pi |Rad|] with the seam on the -x side; v the height above Center.z.
  void GetSurfaceCoords(Real& u, Real& v) override;

  // OK of the properties form: the texts of XVal, YVal, ZVal, RadVal. All or nothing: every
  // text is converted and stored as a Real before the cylinder or the drawing changes. A radius
  // that is not above 0 as stored is refused.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // Handle numbers while dragging.
  static constexpr std::int32_t RadiusHandle = 1;
  static constexpr std::int32_t CenterHandle = 3;

  tVector Center;  // on the axis; z is the reference height of the handles and of v
  // Positive from the form and from a scene file; a drag of its handle left of the axis makes it
  // negative, and it then intersects as its absolute value.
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
