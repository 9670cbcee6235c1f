/*
 * Switches off the object's own collider when a collider with the chosen tag enters it.
 */
#include "enemies/sword_collider.h"

#include "platform/physics/collider.h"

namespace ashblade {

void SwordCollider::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(targetTag)) return;
  if (Ref<Collider> own = getComponent<Collider>()) own->setEnabled(false);
}

}  // namespace ashblade
