/*
 * Registers the enemy side in two places: components go to the type registry and are described
 * through a TypeBuilder, while animation-state hooks go to the animation system and are described
 * through a HookBuilder. The describe functions below supply the names of the fields and methods.
 */
#include "game/enemy_types.h"

#include "enemies/bar_sprite.h"
#include "enemies/die_hook.h"
#include "enemies/enemy.h"
#include "enemies/enemy_sight.h"
#include "enemies/follow.h"
#include "enemies/follow_hook.h"
#include "enemies/idle_hook.h"
#include "enemies/sword_collider.h"
#include "game/characters_fields.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/hook_builder.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void registerEnemyTypes(Runtime& runtime) {
  TypeRegistry& types = runtime.types();
  types.add<Enemy>("Enemy");
  types.add<EnemySight>("EnemySight");
  types.add<SwordCollider>("SwordCollider");
  types.add<Follow>("Follow");
  types.add<BarSprite>("BarSprite");
  // The animation system must already be in the runtime at this point. If it is not, the hooks are
  // skipped without an error while the components are still registered.
  if (AnimationSystem* animation = runtime.system<AnimationSystem>()) {
    animation->hooks().add<Idle>("Idle");
    // Not the component Follow registered above: this lower-case class is a hook, kept in another
    // registry, and the two names differ only in case.
    animation->hooks().add<follow>("follow");
  }
}

void BarSprite::describe(TypeBuilder<BarSprite>& t) {
  t.field("fill", &BarSprite::fill).field("width", &BarSprite::width);
}

void Die::describe(HookBuilder<Die>& h) {
  h.field("TimeDIe", &Die::TimeDIe).field("DestroyObjct", &Die::DestroyObjct);
}

// The shared character fields come first, through the template in characters_fields.h, then those
// that belong to Enemy alone. Both land in one builder, so an enemy's own fields and the inherited
// ones form a single list.
void Enemy::describe(TypeBuilder<Enemy>& t) {
  describeCharacters(t);
  t.field("Target", &Enemy::Target)
      .field("meleeRandge", &Enemy::meleeRandge)
      .field("knifeRandge", &Enemy::knifeRandge)
      .field("attack", &Enemy::attack)
      .field("leftEdge", &Enemy::leftEdge)
      .field("RightEdge", &Enemy::RightEdge)
      .method("LookTarget", &Enemy::LookTarget)
      .method("RemoveTarget", &Enemy::RemoveTarget)
      .method("Move", &Enemy::Move)
      .method("Death", &Enemy::Death);
}

void EnemySight::describe(TypeBuilder<EnemySight>& t) {
  t.field("_enemy", &EnemySight::_enemy).field("player", &EnemySight::player);
}

void Follow::describe(TypeBuilder<Follow>& t) { t.field("_enemy", &Follow::_enemy); }

// A HookBuilder, unlike the Follow overload above, because this class is an animation hook; its
// speed is separate from the MoveSpeed that Enemy gets from Characters.
void follow::describe(HookBuilder<follow>& h) { h.field("speed", &follow::speed); }

void SwordCollider::describe(TypeBuilder<SwordCollider>& t) { t.field("targetTag", &SwordCollider::targetTag); }

}  // namespace ashblade
