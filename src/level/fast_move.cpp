/*
 * Switches the hero's shared MoveSpeed on contact and back on leaving, logging the value each
 * time.
 */
#include "level/fast_move.h"

#include <sstream>

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

void FastMove::onCollisionStay(Collider& other) {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero) return;
  if (other.object().compareTag("Player")) hero->MoveSpeed = 40;
  // Outside the tag test, so contact with any other object is logged too, without changing the
  // speed.
  report();
}

void FastMove::onCollisionExit(Collider& other) {
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero) return;
  if (other.object().compareTag("Player")) hero->MoveSpeed = 16;
  report();
}

// Dereferences the hero unchecked; both callers return early when there is none.
void FastMove::report() {
  std::ostringstream line;
  line << PlayerControl::Instance()->MoveSpeed;
  runtime().log().error(line.str());
}

}  // namespace ashblade
