#include "platform/physics/contact_filter.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"

namespace ashblade {

bool ContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider* a = colliderOf(fa);
  const Collider* b = colliderOf(fb);
  if (!a || !b) return true;
  if (!layers_.collides(a->object().layer(), b->object().layer())) return false;
  return ignored_.empty() || !ignored(a->physicsId(), b->physicsId());
}

void ContactFilter::setIgnored(std::uint64_t a, std::uint64_t b, bool ignored) {
  if (ignored) ignored_.insert(key(a, b));
  else ignored_.erase(key(a, b));
}

bool ContactFilter::ignored(std::uint64_t a, std::uint64_t b) const { return ignored_.count(key(a, b)) != 0; }

void ContactFilter::forget(std::uint64_t id) {
  std::erase_if(ignored_, [id](const auto& k) { return k.first == id || k.second == id; });
}

}  // namespace ashblade
