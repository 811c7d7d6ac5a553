// tOwnPath: the copies behind ForEachLine.
#include "anamorphosis/LightPathThreads.h"

#include "platform/Errors.h"

namespace {

// The camera's copy as a camera: Clone gives an object of the camera's own class.
std::unique_ptr<tcamera> CameraCopy(const tcamera& camera) {
  std::unique_ptr<tRayObject> copy = camera.Clone();
  auto* typed = dynamic_cast<tcamera*>(copy.get());
  if (typed == nullptr) throw AbstractError();
  copy.release();
  return std::unique_ptr<tcamera>(typed);
}

}  // namespace

tOwnPath::tOwnPath(const tLightPath& shared)
    : Path(shared),
      OwnCamera(CameraCopy(*shared.Camera)),
      OwnMirror(shared.Mirror != nullptr && shared.Mirror != shared.Paper ? shared.Mirror->Clone() : nullptr),
      OwnPaper(shared.Paper->Clone()) {
  Path.Camera = OwnCamera.get();
  Path.Paper = OwnPaper.get();
  // A paper that is the mirror too stays one object.
  Path.Mirror = shared.Mirror == shared.Paper ? OwnPaper.get() : OwnMirror.get();
}
