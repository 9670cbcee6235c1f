#pragma once
// A fall zone: costs a life and returns the hero to the level's respawn point. It also publishes
// that respawn point to the rest of the game through the class-wide Me.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class DownPlayer : public Component {
 public:
  /// The most recently started fall zone; never cleared (it may name a destroyed one).
  static Ref<DownPlayer>& Me();

  /// The level's respawn point.
  Ref<SceneObject> ReSpawn;

  void onStart() override;
  void onTriggerEnter(Collider& other) override;

  static void describe(TypeBuilder<DownPlayer>& t);
};

}  // namespace ashblade
