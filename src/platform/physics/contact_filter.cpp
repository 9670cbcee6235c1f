#include "platform/physics/contact_filter.h"

#include <algorithm>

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
  return partners_.empty() || !ignored(a->physicsId(), b->physicsId());
}

b2Filter ContactFilter::filterFor(int layer, bool hasIgnoredPairs) {
  b2Filter filter;
  // Layers outside 0..31 touch every layer, as -1 does.
  filter.groupIndex = static_cast<std::int16_t>(layer >= 0 && layer < 32 ? layer : -1);
  if (hasIgnoredPairs) filter.categoryBits |= kHasIgnoredPairs;
  return filter;
}

void ContactFilter::setIgnored(std::uint64_t a, std::uint64_t b, bool ignored) {
  if (ignored == this->ignored(a, b)) return;
  if (ignored) {
    partners_[a].push_back(b);
    if (b != a) partners_[b].push_back(a);
  } else {
    unlink(a, b);
    unlink(b, a);
  }
}

bool ContactFilter::ignored(std::uint64_t a, std::uint64_t b) const {
  const auto it = partners_.find(a);
  return it != partners_.end() && std::find(it->second.begin(), it->second.end(), b) != it->second.end();
}

void ContactFilter::forget(std::uint64_t id) {
  const auto it = partners_.find(id);
  if (it == partners_.end()) return;
  const std::vector<std::uint64_t> partners = std::move(it->second);
  partners_.erase(it);
  for (std::uint64_t p : partners) unlink(p, id);
}

void ContactFilter::unlink(std::uint64_t from, std::uint64_t to) {
  const auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::erase(it->second, to);
  if (it->second.empty()) partners_.erase(it);
}

}  // namespace ashblade
