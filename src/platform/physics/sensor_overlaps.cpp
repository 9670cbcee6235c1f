/*
 * Keeps each tracked overlap in one slot of an array and threads it into two doubly linked lists,
 * one per body. An entry holds separate links for its A and B sides, so each step along a list
 * first checks which side the body is on. Adding and removing change the array, both lists and the
 * counts in the body records together; lookups then walk a single body's list.
 */
#include "platform/physics/sensor_overlaps.h"

#include <cassert>

#include "platform/physics/fixture_owner.h"

namespace ashblade {

// The record stores slot + 1, so 0 means an empty list; 0 - 1 wraps round to kNone.
SensorOverlaps::Slot SensorOverlaps::head(const b2Body* body) { return recordOf(body)->sensorOverlaps - 1; }

SensorOverlaps::Slot SensorOverlaps::add(const SensorOverlap& overlap) {
  // With one body on both sides, the side test would always choose A and the B links would never
  // be used.
  assert(overlap.bodyA != overlap.bodyB);
  Slot s;
  if (free_.empty()) {
    s = static_cast<Slot>(slots_.size());
    slots_.emplace_back();
  } else {
    s = free_.back();
    free_.pop_back();
  }
  Entry& e = slots_[s];
  // A reused slot still holds its former links and mark, so everything is reset before linking.
  e = Entry{};
  e.overlap = overlap;
  e.live = true;
  ++live_;
  linkInto(overlap.bodyA, s);
  linkInto(overlap.bodyB, s);
  return s;
}

void SensorOverlaps::remove(Slot s) {
  Entry& e = slots_[s];
  assert(e.live);
  unlinkFrom(e.overlap.bodyA, s);
  unlinkFrom(e.overlap.bodyB, s);
  e.live = false;
  --live_;
  free_.push_back(s);
}

void SensorOverlaps::clear() {
  for (Entry& e : slots_) {
    // Removed entries keep their old body pointers, which may no longer be valid, so they are not
    // followed.
    if (!e.live) continue;
    for (b2Body* b : {e.overlap.bodyA, e.overlap.bodyB}) {
      BodyRecord* r = recordOf(b);
      r->sensorOverlaps = 0;
      r->sensorOverlapCount = 0;
    }
  }
  slots_.clear();
  free_.clear();
  live_ = 0;
}

void SensorOverlaps::linkInto(b2Body* body, Slot s) {
  BodyRecord* r = recordOf(body);
  Entry& e = slots_[s];
  const Slot first = r->sensorOverlaps - 1;
  (e.overlap.bodyA == body ? e.nextA : e.nextB) = first;
  if (first != kNone) {
    Entry& f = slots_[first];
    (f.overlap.bodyA == body ? f.prevA : f.prevB) = s;
  }
  r->sensorOverlaps = s + 1;
  ++r->sensorOverlapCount;
}

void SensorOverlaps::unlinkFrom(b2Body* body, Slot s) {
  BodyRecord* r = recordOf(body);
  Entry& e = slots_[s];
  const bool sideA = e.overlap.bodyA == body;
  const Slot prev = sideA ? e.prevA : e.prevB;
  const Slot next = sideA ? e.nextA : e.nextB;
  if (prev == kNone) {
    // If the last entry goes, next is kNone and adding 1 wraps to 0, the empty list.
    r->sensorOverlaps = next + 1;
  } else {
    Entry& p = slots_[prev];
    (p.overlap.bodyA == body ? p.nextA : p.nextB) = next;
  }
  if (next != kNone) {
    Entry& n = slots_[next];
    (n.overlap.bodyA == body ? n.prevA : n.prevB) = prev;
  }
  --r->sensorOverlapCount;
}

SensorOverlaps::Slot SensorOverlaps::find(const b2Fixture* x, const b2Fixture* y, const b2Body* near) const {
  assert(near == x->GetBody() || near == y->GetBody());
  const b2Body* in = near;
  // With 20 overlaps near and 3 far, the far list is walked; with 8 or fewer near, the far record
  // is never read.
  if (const std::uint32_t n = recordOf(near)->sensorOverlapCount; n > kShortList) {
    const b2Body* far = near == x->GetBody() ? y->GetBody() : x->GetBody();
    if (recordOf(far)->sensorOverlapCount < n) in = far;
  }
  for (Slot s = head(in); s != kNone;) {
    const Entry& e = slots_[s];
    const SensorOverlap& o = e.overlap;
    if ((o.a == x && o.b == y) || (o.a == y && o.b == x)) return s;
    s = o.bodyA == in ? e.nextA : e.nextB;
  }
  return kNone;
}

}  // namespace ashblade
