#pragma once
// The default objects: what each command of the main window's "Erzeugen" menu creates, and the
// values they are made of. A scene file takes these values for the keys it leaves out.
#include "core/VecMath.h"
#include "objects/Camera.h"
#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"

// Every solid sits at the scene origin; so do the plane's anchor and the camera's eye.
inline const tVector& DefaultCenter() { return NullVec; }
// The radius of sphere, cylinder and cone.
constexpr long double DefaultRadius = 1.0L;
constexpr long double DefaultConeHeight = 1.0L;
// The ellipsoid's radii along x, y and z.
constexpr long double DefaultEllipsoidRadii[3] = {1.0L, 2.0L, 1.0L};
inline const tVector& DefaultPlaneNormal() { return ZAxis; }
// The camera looks along y with x as up; its side, left at zero, becomes up × direction = ZAxis.
inline const tVector& DefaultCameraDir() { return YAxis; }
inline const tVector& DefaultCameraUp() { return XAxis; }
inline const tVector& DefaultCameraSide() { return NullVec; }

// The menu's objects, new and owned by the caller.
tCyl* NewDefaultCylinder();
tCone* NewDefaultCone();
tSphere* NewDefaultSphere();
tEllips* NewDefaultEllipsoid();
tPlane* NewDefaultPlane();
tcamera* NewDefaultCamera();
