#include "platform/physics/contact_filter.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"
#include "platform/scene/scene_object.h"

namespace ashblade {

bool ContactFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const b2Filter& da = fa->GetFilterData();
  const b2Filter& db = fb->GetFilterData();
  const bool kept = SceneObject::layerVersion() == keptAt_;
  // Answered from the fixtures alone while the kept layers hold and the pair is not one that
  // might be ignored, which is every pair in most levels.
  if (kept && !layers_.collides(da.groupIndex, db.groupIndex)) return false;
  if (kept && !(da.categoryBits & db.categoryBits & kHasIgnoredPairs)) return true;
  const Collider* a = colliderOf(fa);
  const Collider* b = colliderOf(fb);
  if (!a || !b) return true;
  if (!kept && !layers_.collides(a->object().layer(), b->object().layer())) return false;
  return !ignored_.contains(a->physicsId(), b->physicsId());
}

b2Filter ContactFilter::filterFor(int layer, bool hasIgnoredPairs) {
  b2Filter filter;
  // Layers outside 0..31 touch every layer, as -1 does.
  filter.groupIndex = static_cast<std::int16_t>(layer >= 0 && layer < 32 ? layer : -1);
  if (hasIgnoredPairs) filter.categoryBits |= kHasIgnoredPairs;
  return filter;
}

void ContactFilter::setIgnored(std::uint64_t a, std::uint64_t b, bool ignored) {
  if (ignored) ignored_.add(a, b);
  else ignored_.remove(a, b);
}

bool ContactFilter::ignored(std::uint64_t a, std::uint64_t b) const { return ignored_.contains(a, b); }

}  // namespace ashblade
