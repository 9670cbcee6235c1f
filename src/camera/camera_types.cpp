/*
 * Registers the camera components in the runtime's type registry, each under the text name it is
 * given here.
 */
#include "camera/camera_types.h"

#include "camera/camera_controller.h"
#include "camera/player_camera.h"
#include "camera/skroll.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void registerCameraTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<CameraController>("CameraController");
  types.add<PlayerCamera>("PlayerCamera");
  types.add<Skroll>("Skroll");
}

}  // namespace ashblade
