// tOwnPath: the copies behind ForEachLine.
#include "anamorphosis/LightPathThreads.h"

#include "objects/Cone.h"
#include "objects/Cylinder.h"
#include "objects/Ellipsoid.h"
#include "objects/Plane.h"
#include "objects/Sphere.h"

#include <typeinfo>

namespace {

// A copy of a scene object of exactly this kind, or null for any other.
template <class T>
std::unique_ptr<tRayObject> CopyAs(const tRayObject& obj) {
  return typeid(obj) == typeid(T) ? std::make_unique<T>(static_cast<const T&>(obj)) : nullptr;
}
std::unique_ptr<tRayObject> CopyObject(const tRayObject& obj) {
  for (auto copy : {CopyAs<tSphere>, CopyAs<tCyl>, CopyAs<tCone>, CopyAs<tEllips>, CopyAs<tPlane>})
    if (auto result = copy(obj)) return result;
  return nullptr;
}

}  // namespace

tOwnPath::tOwnPath(const tLightPath& shared) : Path(shared) {
  if (typeid(*shared.Camera) == typeid(tcamera)) OwnCamera = std::make_unique<tcamera>(*shared.Camera);
  OwnPaper = CopyObject(*shared.Paper);
  if (shared.Mirror == shared.Paper) {
    Path.Mirror = OwnPaper.get();
  } else if (shared.Mirror != nullptr) {
    OwnMirror = CopyObject(*shared.Mirror);
    Path.Mirror = OwnMirror.get();
  }
  Path.Camera = OwnCamera.get();
  Path.Paper = OwnPaper.get();
  Usable =
      Path.Camera != nullptr && Path.Paper != nullptr && (shared.Mirror == nullptr || Path.Mirror != nullptr);
}
