#pragma once
// Whether an object has any component that could react to contact callbacks. Objects made only of
// physics components (bodies and colliders, which ignore contacts) are skipped when contacts are
// delivered; the answer is cached until the object's component list grows.

#include <array>
#include <cstddef>
#include <cstdint>

namespace ashblade {

class SceneObject;

struct ContactListenerCache {
  std::size_t components = static_cast<std::size_t>(-1);  // component count when last checked
  bool listens = false;
  /// Per contact callback (see silentSlot), the components of the object, by place in its list
  /// (the first 64), known to leave that callback to the base version, which does nothing: they
  /// are passed over without being looked at. A component never loses a callback of its own and
  /// an object's components keep their places, so a bit once set stays true.
  std::array<std::uint64_t, 6> silent{};
};

/// True when `object` has a component other than Rigidbody2D and the colliders.
bool hasContactListeners(const SceneObject& object, ContactListenerCache& cache);

}  // namespace ashblade
