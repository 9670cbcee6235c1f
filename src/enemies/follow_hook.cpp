/*
 * Steps the animated object towards a target in the x-y plane; the target is looked up on entry
 * and its position is read anew at each update.
 */
#include "enemies/follow_hook.h"

#include <glm/glm.hpp>

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void follow::onStateEnter(Animator& animator) { playerpos = animator.runtime().findByTag("Player"); }

void follow::onStateUpdate(Animator& animator) {
  SceneObject* hero = playerpos.get();
  if (!hero) return;
  glm::vec2 from(animator.transform().position());
  glm::vec2 to(hero->transform().position());
  float maxStep = speed * animator.runtime().time().deltaTime() * 0.5f;
  glm::vec2 gap = to - from;
  float distance = glm::length(gap);
  // Within one step it lands on the target instead of overshooting. At speed 6 and 0.02 s a frame,
  // a step is 0.06 units.
  glm::vec2 next = (distance <= maxStep || distance == 0) ? to : from + gap / distance * maxStep;
  animator.transform().setPosition({next, 0});
}

}  // namespace ashblade
