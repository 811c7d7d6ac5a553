// What every scene object does alike when its properties form is asked for.
#include "core/PropertiesForm.h"
#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Checks that EditProperties raises VarIraError with one fixed message for six kinds of scene
// object when PropertiesFormOf knows no form for them. Each case holds a factory, so its object is
// built and freed within its own pass of the loop.
TEST(ObjectEditProperties, WithoutAFormRaises) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<tRayObject>()> make;
  };
  const Case cases[] = {
      {"Kegel",
       [] {
         return std::make_unique<tCone>(tVector{0, 0, 0}, 1, 1);
       }},
      {"Kugel",
       [] {
         return std::make_unique<tSphere>(tVector{0, 0, 0}, 1);
       }},
      {"Zylinder",
       [] {
         return std::make_unique<tCyl>(tVector{0, 0, 0}, 1);
       }},
      {"Ebene",
       [] {
         return std::make_unique<tPlane>(tVector{0, 0, 0}, tVector{0, 0, 1});
       }},
      {"Kamera",
       [] {
         return std::make_unique<tcamera>(tVector{-5, 0, 0}, tVector{1, 0, 0}, tVector{0, 0, 1},
                                          tVector{0, 1, 0});
       }},
      {"Ellipsoid",
       [] {
         return std::make_unique<tEllips>(tVector{0, 0, 0}, 1, 2, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<tRayObject> object = c.make();
    // The precondition: with a form present for this kind, the call below would not show the
    // missing-form error.
    ASSERT_EQ(PropertiesFormOf(object->Kind), nullptr);
    try {
      object->EditProperties();
      // Not fatal, so the remaining kinds are still tried; an exception of another type escapes
      // the catch and fails the test.
      ADD_FAILURE() << "no error";
    } catch (const VarIraError& e) {
      EXPECT_STREQ(e.what(), "Das Eigenschaftenfenster fehlt.");
    }
  }
}
