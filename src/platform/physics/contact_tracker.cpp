/*
 * Counts touching shape pairs per collider pair, so that several begin and end reports for the
 * same two colliders become one Enter and one Exit event. Each pair is held twice, in pairs_ by
 * key and in the sorted staying_ list, and begin and end change both together. Events wait in
 * events_ until takeEvents empties it, while collectStaying walks staying_ for pairs entered at an
 * earlier step, which relies on setStep having given the step's number before its contacts are
 * reported.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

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
  // A capsule whose three shapes touch takes the count to 1, 2, 3, and just the first gets past
  // here.
  if (p.shapes++ > 0) return;
  p.a = Ref<Collider>(a);
  p.b = Ref<Collider>(b);
  p.rawA = a;
  p.rawB = b;
  p.trigger = fa->IsSensor() || fb->IsSensor();
  p.enteredStep = step_;
  // The new pair may be heard, so an earlier all-silent result must no longer let collectStaying
  // return at once.
  allSilentAt_ = 0;
  staying_.insert(stayingAt(key), Staying{key, &p, p.a, p.b, a, b, step_, 0, 0, false, p.trigger});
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
  // The list entry goes first: its key is read from the map node, which the next line destroys.
  staying_.erase(stayingAt(it->first));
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

std::vector<ContactTracker::Staying>::iterator ContactTracker::stayingAt(const Key& key) {
  return std::lower_bound(staying_.begin(), staying_.end(), key,
                          [](const Staying& s, const Key& k) { return s.key < k; });
}

void ContactTracker::collectStaying(std::vector<StayingPair>& out, std::uint64_t componentVersion, Key from) {
  const std::uint64_t mark = componentVersion + 1;
  const bool whole = from == Key{0, 0};
  if (whole && allSilentAt_ == mark) return;
  bool allSilent = whole;
  for (auto it = stayingAt(from); it != staying_.end(); ++it) {
    Staying& s = *it;
    // Too new for a stay, but it must block the all-silent mark, or the next walk would skip it.
    if (s.enteredStep >= step_) {
      allSilent = false;
      continue;
    }
    if (s.checkedAt != mark || (!s.silent && step_ >= s.recheckStep)) {
      // Silent stays silent until a component is added; heard is asked again at the next step,
      // then now and then (a pair still heard then costs no more than delivering to it would).
      const bool again = s.checkedAt == mark;
      const Pair& p = *s.pair;
      s.checkedAt = mark;
      s.silent = silenceTest_ && silenceTest_(*p.rawA, s.trigger) && silenceTest_(*p.rawB, s.trigger);
      // A pair first asked at step 10 is asked again from step 11 and, if still heard then, from
      // step 75.
      s.recheckStep = step_ + (again ? kRecheckSteps : 1);
    }
    if (s.silent) continue;
    allSilent = false;
    out.push_back({s.trigger, s.a, s.b, s.rawA, s.rawB, s.key});
  }
  if (whole) allSilentAt_ = allSilent ? mark : 0;
}

bool ContactTracker::touching(const Collider& a, const Collider& b) const { return pairs_.count(keyOf(a, b)) != 0; }

}  // namespace ashblade
