#pragma once
// A camera that follows its target smoothly, `PosY` above it: every frame it covers the fraction
// frame time x `Smoothvalue` (at most all) of the remaining distance to (target x, target y +
// PosY, -100), so it closes in without overshooting.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class CameraController : public Component {
 public:
  /// What the camera follows (the hero).
  Ref<SceneObject> Target;
  /// Follow rate: share of the remaining distance covered per second.
  int Smoothvalue = 2;
  /// Height of the camera above the target, world units.
  float PosY = 1;

  void onUpdate() override;

  static void describe(TypeBuilder<CameraController>& t);
};

}  // namespace ashblade
