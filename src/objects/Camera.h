#pragma once
// The camera: the eye through which an anamorphosis is seen. It holds an eye point, a viewing
// direction and an image plane spanned by the unit vectors Up and Side, and hands out the ray
// through any point of that plane, from the eye (perspective) or parallel to the direction.
// In the scene it is drawn as a triangle opening from the eye along the direction, with two
// handles: the eye (3) and the tip of the direction (4).
#include "core/RayObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The refusal of a viewing direction that spans no image plane with Up.
extern const char* const ParallelDirMessage;
// A viewing direction of length 0: "Die Blickrichtung darf nicht 0 sein."
extern const char* const ZeroDirMessage;
// The refusal of a projection type other than the form's two.
extern const char* const ProjTypeMessage;

// Projection types, the items of the form's choice box.
enum : std::int32_t { ProjPerspective = 0, ProjParallel = 1 };

class tcamera : public tRayObject {
public:
  // Create: Side defaults to Up × Dir when all its components are 0; Side and then Up are
  // normalised, Dir is kept as given (its length is the distance to the image plane).
  tcamera(const tVector& eye, const tVector& dir, const tVector& up, const tVector& side);

  // The ray through the image-plane point s·Up + t·Side: from the eye through Eye + Dir + that
  // point (perspective), or along Dir from Eye + that point (parallel). Any other ProjType leaves
  // the ray as it was passed.
  void GetRay(Real s, Real t, tRay& ray) const;

  void Draw() override;
  void DrawSelected() override;
  bool HitTest(std::int32_t x, std::int32_t y) override;
  bool Drag(std::int32_t x, std::int32_t y, std::int32_t phase) override;
  void EditProperties() override;
  std::function<void()> ReadProperties(const std::vector<std::string>& texts, int choice,
                                       TextsFor use) override;
  std::unique_ptr<tRayObject> Clone() const override { return CopyOf(*this); }

  // OK of the form: texts are Eye.x, Eye.y, Eye.z, Dir.x, Dir.y, Dir.z, choice the projection
  // type. Either everything is taken or, on an error, nothing changes.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  // Handle numbers (DragState values).
  static constexpr std::int32_t EyeHandle = 3;
  static constexpr std::int32_t TipHandle = 4;

  std::int32_t ProjType = ProjPerspective;
  tVector Up;
  tVector Side;  // normalise(Up × Dir) whenever Dir changes
  tVector Dir;
  tVector Eye;
  Real HalfHeight;  // half the frame along Side; set by the anamorphosis

private:
  // normalise(Up × dir) into side and true; false (side untouched) when dir is parallel to Up
  // or zero, where the cross product is the zero vector.
  bool SideFor(const tVector& dir, tVector& side) const;
};
