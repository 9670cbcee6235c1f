/*
 * Registers the enemy components with the runtime's type registry and two animation-state hooks
 * with the animation system, each under a string name.
 */
#include "enemies/enemy_types.h"

#include "enemies/bar_sprite.h"
#include "enemies/enemy.h"
#include "enemies/enemy_sight.h"
#include "enemies/follow.h"
#include "enemies/follow_hook.h"
#include "enemies/idle_hook.h"
#include "enemies/sword_collider.h"
#include "platform/animation/animation_system.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void registerEnemyTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<Enemy>("Enemy");
  types.add<EnemySight>("EnemySight");
  types.add<SwordCollider>("SwordCollider");
  types.add<Follow>("Follow");
  types.add<BarSprite>("BarSprite");
  // The hooks depend on an animation system being present; without one the components are still
  // registered.
  if (AnimationSystem* animation = runtime.system<AnimationSystem>()) {
    animation->hooks().add<Idle>("Idle");
    animation->hooks().add<follow>("follow");
  }
}

}  // namespace ashblade
