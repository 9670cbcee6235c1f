/*
 * Counts the time spent in a death state and then calls the character's Death.
 */
#include "enemies/die_hook.h"

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"
#include "player/characters.h"

namespace ashblade {

// Restarting the count on entry gives each new death its full delay.
void Die::onStateEnter(Animator& /*animator*/) { TimeDIe = 0; }

void Die::onStateUpdate(Animator& animator) {
  TimeDIe += animator.runtime().time().deltaTime();
  if (TimeDIe < DestroyObjct) return;
  if (Ref<Characters> character = animator.getComponentInParent<Characters>()) character->Death();
}

}  // namespace ashblade
