#include "platform/physics/contact_filter.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

bool ContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const Collider* a = colliderOf(fa);
  const Collider* b = colliderOf(fb);
  if (!a || !b) return true;
  const bool kept = SceneObject::layerVersion() == keptAt_;
  const int layerA = kept ? fa->GetFilterData().groupIndex : a->object().layer();
  const int layerB = kept ? fb->GetFilterData().groupIndex : b->object().layer();
  if (!layers_.collides(layerA, layerB)) return false;
  return ignored_.empty() || !ignored(a->physicsId(), b->physicsId());
}

b2Filter ContactFilter::filterFor(int layer) {
  b2Filter filter;
  // Layers outside 0..31 touch every layer, as -1 does.
  filter.groupIndex = static_cast<std::int16_t>(layer >= 0 && layer < 32 ? layer : -1);
  return filter;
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
