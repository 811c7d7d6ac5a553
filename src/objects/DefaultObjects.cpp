/*
 * Turns the shared default values into a newly allocated object on each call and keeps no pointer
 * to it.
 */
#include "objects/DefaultObjects.h"

tCyl* NewDefaultCylinder() { return new tCyl(DefaultCenter(), DefaultRadius); }

tCone* NewDefaultCone() { return new tCone(DefaultCenter(), DefaultRadius, DefaultConeHeight); }

tSphere* NewDefaultSphere() { return new tSphere(DefaultCenter(), DefaultRadius); }

tEllips* NewDefaultEllipsoid() {
  return new tEllips(DefaultCenter(), DefaultEllipsoidRadii[0], DefaultEllipsoidRadii[1],
                     DefaultEllipsoidRadii[2]);
}

tPlane* NewDefaultPlane() { return new tPlane(DefaultCenter(), DefaultPlaneNormal()); }

tcamera* NewDefaultCamera() {
  // Direction goes before up; swapped, the computed side would be y × x = -z.
  return new tcamera(DefaultCenter(), DefaultCameraDir(), DefaultCameraUp(), DefaultCameraSide());
}
