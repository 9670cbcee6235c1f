#include "platform/physics/kinematic_sensor_pass.h"

#include <algorithm>
#include <cassert>
#include <iterator>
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

bool samePose(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}
}  // namespace

bool KinematicSensorPass::before(const Overlap& x, const Overlap& y) {
  return std::tie(x.idA, x.shapeA, x.idB, x.shapeB) < std::tie(y.idA, y.shapeA, y.idB, y.shapeB);
}

void KinematicSensorPass::findOverlaps(b2World& world, b2Body& body, bool full, std::vector<Overlap>& out) {
  const bool selfKinematic = body.GetType() == b2_kinematicBody;
  const std::uint64_t selfId = recordOf(&body)->id;
  FixtureCollector query;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    std::size_t count = 0;
    // A full pass looks from kinematic bodies only, so a fixed body that moved since the note would
    // be missed: notes serve the incremental pass alone.
    const b2Fixture* const* hits = full ? nullptr : notes_.hits(*f, count);
    if (!hits) {
      query.found.clear();
      world.QueryAABB(&query, f->GetAABB(0));
      hits = query.found.data();
      count = query.found.size();
    }
    for (std::size_t h = 0; h < count; ++h) {
      b2Fixture* g = const_cast<b2Fixture*>(hits[h]);
      b2Body* other = g->GetBody();
      if (other == &body || other->GetType() == b2_dynamicBody) continue;  // Box2D pairs those itself
      const bool otherKinematic = other->GetType() == b2_kinematicBody;
      if (!selfKinematic && !otherKinematic) continue;  // two fixed bodies never touch
      const bool otherFirst = !selfKinematic || (otherKinematic && recordOf(other)->id < selfId);
      // Two kinematic bodies: in a full pass, only the one with the lower id reports the pair.
      if (full && otherFirst) continue;
      if (!f->IsSensor() && !g->IsSensor()) continue;
      // Tested the same way whichever side finds it: from the kinematic side (the one with the
      // lower id when both are).
      b2Fixture* x = otherFirst ? g : f;
      b2Fixture* y = otherFirst ? f : g;
      if (!filter_.ShouldCollide(x, y)) continue;
      b2Body* bx = x->GetBody();
      b2Body* by = y->GetBody();
      if (!b2TestOverlap(x->GetShape(), 0, y->GetShape(), 0, bx->GetTransform(), by->GetTransform())) continue;
      if (!full) {
        // The same pair as before keeps its ids and shape indices.
        if (Slot s = current_.find(x, y, &body); s != SensorOverlaps::kNone) {
          current_.mark(s) = pass_;
          continue;
        }
      }
      Overlap o{x, y, bx, by, colliderOf(x)->physicsId(), colliderOf(y)->physicsId(), shapeIndex(x), shapeIndex(y)};
      if (std::tie(o.idB, o.shapeB) < std::tie(o.idA, o.shapeA)) {
        std::swap(o.a, o.b);
        std::swap(o.bodyA, o.bodyB);
        std::swap(o.idA, o.idB);
        std::swap(o.shapeA, o.shapeB);
      }
      out.push_back(o);
    }
  }
}

void KinematicSensorPass::fullPass(b2World& world) {
  all_ = false;
  for (b2Body* b : touched_) recordOf(b)->sensorTouched = false;
  touched_.clear();
  movers_.clear();
  found_.clear();
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_kinematicBody) continue;
    movers_.push_back({body, body->GetTransform()});
    if (body->IsEnabled()) findOverlaps(world, *body, true, found_);
  }
  // Each pair is found once: from its kinematic side, the one with the lower id when both are.
  std::sort(found_.begin(), found_.end(), before);
  old_.clear();
  current_.forEach([&](Slot s) { old_.push_back(current_[s]); });
  std::sort(old_.begin(), old_.end(), before);
  std::set_difference(old_.begin(), old_.end(), found_.begin(), found_.end(), std::back_inserter(ended_), before);
  std::set_difference(found_.begin(), found_.end(), old_.begin(), old_.end(), std::back_inserter(started_), before);
  current_.clear();
  for (const Overlap& o : found_) current_.add(o);
}

bool KinematicSensorPass::collectChanged() {
  // Each body once: the flag of the touched ones stays up until every mover is looked at.
  changed_.swap(touched_);
  touched_.clear();
  for (Mover& m : movers_) {
    if (samePose(m.body->GetTransform(), m.seen)) continue;
    m.seen = m.body->GetTransform();
    BodyRecord* r = recordOf(m.body);
    if (r->sensorTouched) continue;
    r->sensorTouched = true;
    changed_.push_back(m.body);
  }
  for (b2Body* b : changed_) recordOf(b)->sensorTouched = false;
  return !changed_.empty();
}

void KinematicSensorPass::incrementalPass(b2World& world) {
  // The overlaps of bodies that did not change are as they were; those of changed ones are found
  // again (each found again the same as before, as every fixture keeps its collider and place).
  ++pass_;
  found_.clear();
  for (b2Body* b : changed_)
    if (b->GetType() != b2_dynamicBody && b->IsEnabled()) findOverlaps(world, *b, false, found_);
  // The changed bodies' overlaps not found again end (each once, though two changed bodies both
  // list theirs).
  gone_.clear();
  for (b2Body* b : changed_) {
    current_.forEachOf(b, [&](Slot s) {
      if (current_.mark(s) == pass_) return;
      current_.mark(s) = pass_;
      gone_.push_back(s);
    });
  }
  for (Slot s : gone_) {
    ended_.push_back(current_[s]);
    current_.remove(s);
  }
  std::sort(ended_.begin(), ended_.end(), before);
  // The new ones start; a pair of two changed bodies may have been found from both.
  std::sort(found_.begin(), found_.end(), before);
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Overlap& x, const Overlap& y) { return x.a == y.a && x.b == y.b; }),
               found_.end());
  started_.swap(found_);
  for (const Overlap& o : started_) current_.add(o);
}

void KinematicSensorPass::noteQuery(const b2Fixture& fixture, const b2AABB& box, const std::vector<b2Fixture*>& found) {
  notes_.note(fixture, box, found);
}

void KinematicSensorPass::update(b2World& world) {
  ended_.clear();
  started_.clear();
  if (all_) {
    fullPass(world);
  } else {
    if (!collectChanged()) {
      notes_.clear();
      return;  // nothing moved or changed: every overlap stays as it is
    }
    incrementalPass(world);
  }
  notes_.clear();
  // Ends first, then starts, each in the deterministic order.
  for (const Overlap& o : ended_) tracker_.end(o.a, o.b);
  for (const Overlap& o : started_) tracker_.begin(o.a, o.b);
}

void KinematicSensorPass::touch(b2Body& body) {
  BodyRecord* r = recordOf(&body);
  if (!r || r->sensorTouched) return;
  r->sensorTouched = true;
  touched_.push_back(&body);
}

void KinematicSensorPass::forgetBody(const b2Body* body) {
  if (BodyRecord* r = recordOf(body)) {
    assert(r->sensorOverlapCount == 0 && "its fixtures are forgotten first");
    if (r->sensorTouched) {
      r->sensorTouched = false;
      std::erase(touched_, body);
    }
  }
  std::erase_if(movers_, [body](const Mover& m) { return m.body == body; });
}

void KinematicSensorPass::forgetFixture(const b2Fixture* fixture) {
  notes_.clear();  // a note may name it
  gone_.clear();
  current_.forEachOf(fixture->GetBody(), [&](Slot s) {
    if (current_[s].a == fixture || current_[s].b == fixture) gone_.push_back(s);
  });
  std::sort(gone_.begin(), gone_.end(), [this](Slot x, Slot y) { return before(current_[x], current_[y]); });
  for (Slot s : gone_) {
    const Overlap o = current_[s];
    current_.remove(s);
    tracker_.end(o.a, o.b);
  }
}

}  // namespace ashblade
