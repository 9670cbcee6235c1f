#include "platform/physics/contact_listeners.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

bool hasContactListeners(const SceneObject& object, ContactListenerCache& cache) {
  // Components are only ever added to an object, so an unchanged count means an unchanged answer.
  const auto& components = object.components();
  if (components.size() == cache.components) return cache.listens;
  cache.components = components.size();
  cache.listens = false;
  for (const auto& c : components) {
    if (dynamic_cast<const Collider*>(c.get()) || dynamic_cast<const Rigidbody2D*>(c.get())) continue;
    cache.listens = true;
    break;
  }
  return cache.listens;
}

}  // namespace ashblade
