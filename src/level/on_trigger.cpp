/*
 * Polls the hero each physics step and switches the dust object to match.
 */
#include "level/on_trigger.h"

#include "player/player_control.h"

namespace ashblade {

void OnTrigger::onFixedUpdate() {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  bool show = (hero->_moveX != 0 || hero->direction != 0) && hero->isGround();
  dustGameObj->setActive(show);
  // Jump overrides the ground test, hiding the dust even while isGround() still holds.
  if (hero->Jump) dustGameObj->setActive(false);
}

}  // namespace ashblade
