#pragma once
// A camera that follows the object named "Player" rigidly, after every frame update, with its
// position clamped to the rectangle [MinX, MaxX] x [MinY, MaxY] (the lower bound is tested first)
// and its z at -4. The target is looked up once, when the scene starts.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class PlayerCamera : public Component {
 public:
  float MinY = 0;
  float MinX = 0;
  float MaxY = 0;
  float MaxX = 0;
  /// The followed object, found by name when the scene starts.
  Ref<SceneObject> target;

  void onStart() override;
  void onLateUpdate() override;

  static void describe(TypeBuilder<PlayerCamera>& t);
};

}  // namespace ashblade
