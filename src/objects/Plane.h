#pragma once
// The unbounded plane (kind 3): a point of it, the Anchor, and its normal, which lives in the
// base field HitNormal. Mostly used as the paper of an anamorphosis; in the view it shows as one
// straight line across the image (its trace) with two handles, the anchor and the tip of the
// normal.
#include "core/RayObject.h"

#include <memory>
#include <string>
#include <vector>

class tPlane : public tRayObject {
public:
  // Create: the normal is stored as given, not normalised.
  tPlane(const tVector& point, const tVector& normal);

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
  void GetSurfaceCoords(Real& u, Real& v) override;

  // OK of the properties form: texts are anchor x, y, z and normal x, y, z. Nothing is drawn;
  // the view shows the change at its next redraw.
  void ApplyDialog(const std::vector<std::string>& texts, int choice);

  tVector Anchor;

  // Handle numbers while dragging.
  static constexpr std::int32_t AnchorHandle = 3;
  static constexpr std::int32_t TipHandle = 5;

private:
  // The frame of GetSurfaceCoords, kept with the anchor and normal (bit for bit) it was made
  // from: a paper meets one light path per view pixel, and its frame changes only when it moves.
  struct tFrame {
    bool Valid = false;
    tVector Anchor;
    tVector Normal;
    tVector E1;  // "up"
    tVector E2;  // "right"
  };
  tFrame Frame;
};
