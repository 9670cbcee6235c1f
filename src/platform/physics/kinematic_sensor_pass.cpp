#include "platform/physics/kinematic_sensor_pass.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_filter.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/fixture_owner.h"

namespace ashblade {

namespace {
int shapeIndex(const b2Fixture* f) {
  const Collider* c = colliderOf(f);
  if (!c) return 0;
  const auto& list = c->fixtures();
  return static_cast<int>(std::find(list.begin(), list.end(), f) - list.begin());
}
}  // namespace

bool KinematicSensorPass::before(const Overlap& x, const Overlap& y) {
  return std::tie(x.idA, x.shapeA, x.idB, x.shapeB) < std::tie(y.idA, y.shapeA, y.idB, y.shapeB);
}

void KinematicSensorPass::update(b2World& world) {
  scratch_.clear();
  FixtureCollector query;
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
    const BodyRecord* self = recordOf(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      query.found.clear();
      world.QueryAABB(&query, f->GetAABB(0));
      for (b2Fixture* g : query.found) {
        b2Body* other = g->GetBody();
        if (other == body || other->GetType() == b2_dynamicBody) continue;  // Box2D pairs those itself
        // Two kinematic bodies: only the one with the lower id reports the pair.
        if (other->GetType() == b2_kinematicBody && recordOf(other)->id <= self->id) continue;
        if (!f->IsSensor() && !g->IsSensor()) continue;
        if (!filter_.ShouldCollide(f, g)) continue;
        if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) continue;
        Overlap o{f, g, colliderOf(f)->physicsId(), colliderOf(g)->physicsId(), shapeIndex(f), shapeIndex(g)};
        if (std::tie(o.idB, o.shapeB) < std::tie(o.idA, o.shapeA)) {
          std::swap(o.a, o.b);
          std::swap(o.idA, o.idB);
          std::swap(o.shapeA, o.shapeB);
        }
        scratch_.push_back(o);
      }
    }
  }
  std::sort(scratch_.begin(), scratch_.end(), before);
  // Ends first, then starts, each in the deterministic order.
  std::vector<Overlap> ended, started;
  std::set_difference(current_.begin(), current_.end(), scratch_.begin(), scratch_.end(), std::back_inserter(ended),
                      before);
  std::set_difference(scratch_.begin(), scratch_.end(), current_.begin(), current_.end(), std::back_inserter(started),
                      before);
  current_.swap(scratch_);
  for (const Overlap& o : ended) tracker_.end(o.a, o.b);
  for (const Overlap& o : started) tracker_.begin(o.a, o.b);
}

void KinematicSensorPass::forgetFixture(const b2Fixture* fixture) {
  for (std::size_t i = 0; i < current_.size();) {
    if (current_[i].a == fixture || current_[i].b == fixture) {
      Overlap o = current_[i];
      current_.erase(current_.begin() + static_cast<std::ptrdiff_t>(i));
      tracker_.end(o.a, o.b);
    } else {
      ++i;
    }
  }
}

}  // namespace ashblade
