#include "platform/physics/kinematic_sensor_pass.h"

#include <algorithm>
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

void KinematicSensorPass::findOverlaps(b2World& world, b2Body& body, bool lowerOnly, std::vector<Overlap>& out) {
  const bool selfKinematic = body.GetType() == b2_kinematicBody;
  const std::uint64_t selfId = recordOf(&body)->id;
  FixtureCollector query;
  for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    std::size_t count = 0;
    // A full pass looks from kinematic bodies only, so a fixed body that moved since the note would
    // be missed: notes serve the incremental pass alone.
    const b2Fixture* const* hits = lowerOnly ? nullptr : notedHits(*f, count);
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
      if (lowerOnly && otherFirst) continue;
      if (!f->IsSensor() && !g->IsSensor()) continue;
      // Tested the same way whichever side finds it: from the kinematic side (the one with the
      // lower id when both are).
      b2Fixture* x = otherFirst ? g : f;
      b2Fixture* y = otherFirst ? f : g;
      if (!filter_.ShouldCollide(x, y)) continue;
      b2Body* bx = x->GetBody();
      b2Body* by = y->GetBody();
      if (!b2TestOverlap(x->GetShape(), 0, y->GetShape(), 0, bx->GetTransform(), by->GetTransform())) continue;
      if (const Overlap* seen = previous(x, y)) {
        out.push_back(*seen);  // the same pair as before: the same ids and shape indices
        continue;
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

void KinematicSensorPass::fullPass(b2World& world, std::vector<Overlap>& out) {
  all_ = false;
  for (b2Body* b : touched_) recordOf(b)->sensorTouched = false;
  touched_.clear();
  movers_.clear();
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() != b2_kinematicBody) continue;
    movers_.push_back({body, body->GetTransform()});
    if (body->IsEnabled()) findOverlaps(world, *body, true, out);
  }
  std::sort(out.begin(), out.end(), before);
}

bool KinematicSensorPass::collectChanged() {
  changed_.clear();
  for (b2Body* b : touched_) {
    recordOf(b)->sensorTouched = false;
    changed_.push_back(b);
  }
  touched_.clear();
  for (Mover& m : movers_) {
    if (samePose(m.body->GetTransform(), m.seen)) continue;
    m.seen = m.body->GetTransform();
    changed_.push_back(m.body);
  }
  std::sort(changed_.begin(), changed_.end());
  changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
  return !changed_.empty();
}

const KinematicSensorPass::Overlap* KinematicSensorPass::previous(const b2Fixture* x, const b2Fixture* y) const {
  const PairKey key = keyOf(x, y);
  auto it = std::lower_bound(previous_.begin(), previous_.end(), key,
                             [](const Previous& p, const PairKey& k) { return p.key < k; });
  return it != previous_.end() && it->key == key ? it->overlap : nullptr;
}

void KinematicSensorPass::incrementalPass(b2World& world, std::vector<Overlap>& out) {
  auto isChanged = [&](b2Body* b) { return std::binary_search(changed_.begin(), changed_.end(), b); };
  // The overlaps of bodies that did not change are as they were; those of changed ones are found
  // again (each found again the same as before, as every fixture keeps its collider and place).
  kept_.clear();
  previous_.clear();
  for (const Overlap& o : current_) {
    if (isChanged(o.bodyA) || isChanged(o.bodyB)) previous_.push_back({keyOf(o.a, o.b), &o});
    else kept_.push_back(o);
  }
  std::sort(previous_.begin(), previous_.end(), [](const Previous& p, const Previous& q) { return p.key < q.key; });
  found_.clear();
  for (b2Body* b : changed_)
    if (b->GetType() != b2_dynamicBody && b->IsEnabled()) findOverlaps(world, *b, false, found_);
  std::sort(found_.begin(), found_.end(), before);
  // A pair of two changed kinematic bodies is found from both.
  found_.erase(std::unique(found_.begin(), found_.end(),
                           [](const Overlap& x, const Overlap& y) { return x.a == y.a && x.b == y.b; }),
               found_.end());
  previous_.clear();
  // Together, what a pass over every body would find.
  std::merge(kept_.begin(), kept_.end(), found_.begin(), found_.end(), std::back_inserter(out), before);
}

void KinematicSensorPass::noteQuery(const b2Fixture& fixture, const b2AABB& box, const std::vector<b2Fixture*>& found) {
  noted_.push_back({&fixture, box, notedHits_.size(), notedHits_.size() + found.size()});
  notedHits_.insert(notedHits_.end(), found.begin(), found.end());
}

const b2Fixture* const* KinematicSensorPass::notedHits(const b2Fixture& fixture, std::size_t& count) const {
  // The last note for the fixture counts.
  auto it = std::upper_bound(noted_.begin(), noted_.end(), &fixture,
                             [](const b2Fixture* f, const Noted& n) { return std::less<>()(f, n.fixture); });
  if (it == noted_.begin() || (it - 1)->fixture != &fixture) return nullptr;
  const Noted& n = *(it - 1);
  const b2AABB& now = fixture.GetAABB(0);
  if (now.lowerBound.x != n.box.lowerBound.x || now.lowerBound.y != n.box.lowerBound.y ||
      now.upperBound.x != n.box.upperBound.x || now.upperBound.y != n.box.upperBound.y)
    return nullptr;
  count = n.end - n.begin;
  return notedHits_.data() + n.begin;
}

void KinematicSensorPass::forgetNotes() {
  noted_.clear();
  notedHits_.clear();
}

void KinematicSensorPass::update(b2World& world) {
  scratch_.clear();
  std::stable_sort(noted_.begin(), noted_.end(),
                   [](const Noted& x, const Noted& y) { return std::less<>()(x.fixture, y.fixture); });
  if (all_) {
    fullPass(world, scratch_);
  } else {
    if (!collectChanged()) {
      forgetNotes();
      return;  // nothing moved or changed: every overlap stays as it is
    }
    incrementalPass(world, scratch_);
  }
  forgetNotes();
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

void KinematicSensorPass::touch(b2Body& body) {
  BodyRecord* r = recordOf(&body);
  if (!r || r->sensorTouched) return;
  r->sensorTouched = true;
  touched_.push_back(&body);
}

void KinematicSensorPass::forgetBody(const b2Body* body) {
  if (BodyRecord* r = recordOf(body); r && r->sensorTouched) {
    r->sensorTouched = false;
    std::erase(touched_, body);
  }
  std::erase_if(movers_, [body](const Mover& m) { return m.body == body; });
}

void KinematicSensorPass::forgetFixture(const b2Fixture* fixture) {
  forgetNotes();  // a note may name it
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
