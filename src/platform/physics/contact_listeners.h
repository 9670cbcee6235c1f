#pragma once
// Whether an object has any component that could react to contact callbacks. Objects made only of
// physics components (bodies and colliders, which ignore contacts) are skipped when contacts are
// delivered; the answer is cached until the object's component list grows.

#include <cstddef>

namespace ashblade {

class SceneObject;

struct ContactListenerCache {
  std::size_t components = static_cast<std::size_t>(-1);  // component count when last checked
  bool listens = false;
};

/// True when `object` has a component other than Rigidbody2D and the colliders.
bool hasContactListeners(const SceneObject& object, ContactListenerCache& cache);

}  // namespace ashblade
