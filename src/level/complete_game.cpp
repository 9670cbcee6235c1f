/*
 * Keeps the hero's _CompleteGame flag in step with its presence in the exit area, and publishes
 * this exit through me().
 */
#include "level/complete_game.h"

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"

namespace ashblade {

namespace {
struct CompleteGameShared {
  Ref<CompleteGame> me;
};
}  // namespace

// Class-wide storage holds one exit, so a second one created later replaces the first.
Ref<CompleteGame>& CompleteGame::me() { return classWide<CompleteGameShared>().me; }

void CompleteGame::onCreate() {
  me() = Ref<CompleteGame>(this);
  anim = getComponent<Animator>();
}

void CompleteGame::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player")) PlayerControl::Instance()->_CompleteGame = true;
}

void CompleteGame::onTriggerExit(Collider& other) {
  if (other.object().compareTag("Player")) PlayerControl::Instance()->_CompleteGame = false;
}

// Nothing is exposed to content, since onCreate finds the animator itself.
void CompleteGame::describe(TypeBuilder<CompleteGame>& /*t*/) {}

}  // namespace ashblade
