/*
 * Kills through the shared hero instance when a solid contact begins, not on every step.
 */
#include "level/barrier.h"

#include "platform/physics/collider.h"
#include "player/player_control.h"

namespace ashblade {

void Barrier::onCollisionEnter(Collider& other) {
  if (other.object().compareTag("Player")) PlayerControl::Instance()->Death();
}

}  // namespace ashblade
