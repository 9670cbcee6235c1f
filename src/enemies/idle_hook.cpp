/*
 * Polls the Space key on each state update and raises an animator flag that it does not lower.
 */
#include "enemies/idle_hook.h"

#include "platform/animation/animator.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Idle::onStateUpdate(Animator& animator) {
  if (animator.runtime().input().keyDown(KeyCode::Space)) animator.setBool("now_move", true);
}

}  // namespace ashblade
