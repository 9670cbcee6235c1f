/*
 * Accumulates step time while the hero is inside and fires once the interval is full.
 */
#include "level/arrow.h"

#include "platform/physics/collider.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void Arrow::onTriggerStay(Collider& other) {
  if (!other.object().compareTag("Player")) return;
  TimeFire += runtime().time().deltaTime();
  if (TimeFire >= TimeFireReset) {
    FireBall(1);
    // Any overshoot is dropped: a count of 1.01 against 1.0 restarts at 0.
    TimeFire = 0;
  }
}

void Arrow::FireBall(int /*value*/) {
  Transform& muzzle = FirePos->transform();
  runtime().instantiate(Fire, muzzle.position(), muzzle.rotation());
}

}  // namespace ashblade
