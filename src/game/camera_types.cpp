/*
 * Adds the camera classes to the runtime's type registry under text names, and pairs each
 * described field's text name with a member pointer.
 */
#include "game/camera_types.h"

#include "camera/camera_controller.h"
#include "camera/player_camera.h"
#include "camera/skroll.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void registerCameraTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<CameraController>("CameraController");
  types.add<PlayerCamera>("PlayerCamera");
  types.add<Skroll>("Skroll");
}

// The compiler checks the member pointer but not the string beside it. Renaming a C++ member
// therefore needs only the pointer changed; changing the string changes the name content has to
// use.
void CameraController::describe(TypeBuilder<CameraController>& t) {
  t.field("Target", &CameraController::Target)
      .field("Smoothvalue", &CameraController::Smoothvalue)
      .field("PosY", &CameraController::PosY);
}

void PlayerCamera::describe(TypeBuilder<PlayerCamera>& t) {
  t.field("MinY", &PlayerCamera::MinY)
      .field("MinX", &PlayerCamera::MinX)
      .field("MaxY", &PlayerCamera::MaxY)
      .field("MaxX", &PlayerCamera::MaxX)
      .field("target", &PlayerCamera::target);
}

void Skroll::describe(TypeBuilder<Skroll>& t) {
  t.field("rec", &Skroll::rec).field("TwoD", &Skroll::TwoD).field("speed", &Skroll::speed).field("checkpos", &Skroll::checkpos);
}

}  // namespace ashblade
