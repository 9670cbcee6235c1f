/*
 * Caches the animator at start and fires its trigger on each entry by the hero.
 */
#include "level/grass.h"

#include "platform/physics/collider.h"

namespace ashblade {

void Grass::onStart() { anim = getComponent<Animator>(); }

void Grass::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player")) anim->setTrigger("OnTrg");
}

}  // namespace ashblade
