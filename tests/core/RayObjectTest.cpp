// The object base: every operation a class does not provide raises.
#include "core/RayObject.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

// Calls nine operations on a bare tRayObject and expects AbstractError from each, then reads the
// fields.
TEST(RayObject, BaseOperationsRaiseAbstractError) {
  tRayObject obj;
  tRay ray{};
  tVector n;
  // Left unset, since the call that takes them has to throw.
  Real u, v;
  EXPECT_THROW(obj.Intersect(ray), AbstractError);
  EXPECT_THROW(obj.GetNormal(n), AbstractError);
  EXPECT_THROW(obj.Draw(), AbstractError);
  EXPECT_THROW(obj.DrawSelected(), AbstractError);
  EXPECT_THROW(obj.HitTest(0, 0), AbstractError);
  EXPECT_THROW(obj.Drag(0, 0, 0), AbstractError);
  EXPECT_THROW(obj.EditProperties(), AbstractError);
  EXPECT_THROW(obj.GetSurfaceCoords(u, v), AbstractError);
  EXPECT_THROW(obj.Clone(), AbstractError);
  // The defaults must still stand after all the failed calls.
  EXPECT_FALSE(obj.Modified);
  EXPECT_EQ(obj.Id, 0);
  EXPECT_EQ(obj.DragState, 0);
  EXPECT_EQ(obj.Prev, nullptr);
}
