#pragma once
// An enemy's vision area: a trigger area that travels with its enemy (0.6 units below it, turned
// the way it faces) and gives the enemy the hero as target while the hero is inside. Without an
// enemy it can follow the hero instead (2 units above it, while the hero is not jumping).
//
// The area never looks at its own enemy's body: it always overlaps it and nothing comes of that,
// so the pair is ignored (from the first physics step at which both colliders are in the world)
// rather than kept as contacts the physics world updates at every step. While neither the enemy
// nor the area moved, placing it is skipped.

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/world_stamp.h"

namespace ashblade {

class Enemy;
class PlayerControl;

class EnemySight : public Component {
 public:
  /// The enemy this area belongs to; may be empty.
  Ref<Enemy> _enemy;
  /// The hero, used only when `_enemy` is empty.
  Ref<PlayerControl> player;

  void onFixedUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  static void describe(TypeBuilder<EnemySight>& t);

 private:
  void ignoreOwnBody();
  bool ownBodyIgnored_ = false;
  WorldStamp enemyStamp_;
  WorldStamp ownStamp_;
};

}  // namespace ashblade
