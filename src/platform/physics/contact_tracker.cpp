#include "platform/physics/contact_tracker.h"

#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"
#include "platform/physics/rigidbody2d.h"

namespace ashblade {

ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
  return a.physicsId() < b.physicsId() ? Key{a.physicsId(), b.physicsId()} : Key{b.physicsId(), a.physicsId()};
}

void ContactTracker::BeginContact(b2Contact* contact) { begin(contact->GetFixtureA(), contact->GetFixtureB()); }

void ContactTracker::EndContact(b2Contact* contact) { end(contact->GetFixtureA(), contact->GetFixtureB()); }

void ContactTracker::begin(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (!a || !b || a == b) return;
  if (b->physicsId() < a->physicsId()) std::swap(a, b);
  Key key = keyOf(*a, *b);
  Pair& p = pairs_[key];
  if (p.shapes++ > 0) return;
  p.a = Ref<Collider>(a);
  p.b = Ref<Collider>(b);
  p.rawA = a;
  p.rawB = b;
  p.trigger = fa->IsSensor() || fb->IsSensor();
  p.enteredStep = step_;
  p.heard = heard(p);
  if (p.heard) heard_.emplace(key, &p);
  if (silent_) return;
  events_.push_back({ContactEvent::Phase::Enter, p.trigger, p.a, p.b, Ref<Rigidbody2D>(a->attachedRigidbody()),
                     Ref<Rigidbody2D>(b->attachedRigidbody())});
}

void ContactTracker::end(b2Fixture* fa, b2Fixture* fb) {
  Collider* a = colliderOf(fa);
  Collider* b = colliderOf(fb);
  if (!a || !b || a == b) return;
  if (b->physicsId() < a->physicsId()) std::swap(a, b);
  auto it = pairs_.find(keyOf(*a, *b));
  if (it == pairs_.end()) return;
  if (--it->second.shapes > 0) return;
  bool trigger = it->second.trigger;
  if (it->second.heard) heard_.erase(it->first);
  pairs_.erase(it);
  if (silent_) return;
  events_.push_back({ContactEvent::Phase::Exit, trigger, Ref<Collider>(a), Ref<Collider>(b),
                     Ref<Rigidbody2D>(a->attachedRigidbody()), Ref<Rigidbody2D>(b->attachedRigidbody())});
}

std::vector<ContactEvent> ContactTracker::takeEvents() {
  std::vector<ContactEvent> out;
  out.swap(events_);
  return out;
}

void ContactTracker::collectStaying(std::vector<StayingPair>& out, std::uint64_t receiversVersion) {
  if (receiversVersion != heardVersion_) {
    heardVersion_ = receiversVersion;
    heard_.clear();
    for (auto& [key, p] : pairs_) {
      p.heard = heard(p);
      if (p.heard) heard_.emplace(key, &p);
    }
  }
  for (const auto& [key, p] : heard_)
    if (p->enteredStep < step_) out.push_back({p->trigger, p->a, p->b});
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const { return pairs_.count(keyOf(a, b)) != 0; }

}  // namespace ashblade
