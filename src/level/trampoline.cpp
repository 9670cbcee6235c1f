/*
 * Turns a ground-sensor contact into a jump by writing the hero's own jump fields.
 */
#include "level/trampoline.h"

#include "platform/physics/collider.h"
#include "player/player_control.h"

namespace ashblade {

void Trampoline::onStart() { anim = getComponent<Animator>(); }

void Trampoline::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag("GroundPlayer")) return;
  anim->setBool("UpJump", true);
  Ref<PlayerControl> hero = PlayerControl::Instance();
  hero->Jump = true;
  hero->PowerJump = 1.4f;
  // Measured from where the hero is on entry: at height 2 with JumpPower 5, the ceiling goes to 7.
  hero->MaxJump->transform().setPosition(hero->transform().position() + glm::vec3(0, JumpPower, 0));
}

void Trampoline::onTriggerExit(Collider& /*other*/) { anim->setBool("UpJump", false); }

}  // namespace ashblade
