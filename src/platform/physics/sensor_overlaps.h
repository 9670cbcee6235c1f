#pragma once
// The overlaps the kinematic sensor pass tracks, each listed with both of its bodies, so that the
// overlaps of one body are found without looking at the others. Each body's list runs through the
// overlaps themselves (its head and length are in the body's BodyRecord); adding and removing an
// overlap take constant time, and slots of removed overlaps are used again.
//
// Every body named by a tracked overlap must be alive: remove a fixture's overlaps before the
// fixture is destroyed.

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace ashblade {

struct SensorOverlap {
  b2Fixture* a;
  b2Fixture* b;
  b2Body* bodyA;
  b2Body* bodyB;
  // Deterministic order: collider ids and shape indices, not addresses.
  std::uint64_t idA, idB;
  int shapeA, shapeB;
};

class SensorOverlaps {
 public:
  using Slot = std::uint32_t;

  bool empty() const { return live_ == 0; }
  Slot add(const SensorOverlap& overlap);
  void remove(Slot slot);
  /// Forgets every overlap (their bodies' lists included).
  void clear();
  const SensorOverlap& operator[](Slot slot) const { return slots_[slot].overlap; }
  /// A number kept with the overlap for the caller's own use (0 when added).
  std::uint64_t& mark(Slot slot) { return slots_[slot].mark; }

  /// Calls f(slot) for each overlap of the body, in no particular order; f must not add or remove.
  template <class F>
  void forEachOf(const b2Body* body, F&& f) const {
    for (Slot s = head(body); s != kNone;) {
      const Entry& e = slots_[s];
      const Slot next = e.overlap.bodyA == body ? e.nextA : e.nextB;
      f(s);
      s = next;
    }
  }
  /// Calls f(slot) for every overlap, in no particular order; f must not add or remove.
  template <class F>
  void forEach(F&& f) const {
    for (Slot s = 0; s < slots_.size(); ++s)
      if (slots_[s].live) f(s);
  }
  /// The overlap of fixtures x and y (either way round), or kNone. Looks through the list of
  /// `near`, the body of one of them, when it is short (the other body's record then need not
  /// be read), otherwise through the shorter of the two lists.
  Slot find(const b2Fixture* x, const b2Fixture* y, const b2Body* near) const;

  static constexpr Slot kNone = ~Slot{0};

 private:
  struct Entry {
    SensorOverlap overlap;
    // Neighbours in bodyA's and bodyB's lists.
    Slot prevA = kNone, nextA = kNone, prevB = kNone, nextB = kNone;
    std::uint64_t mark = 0;
    bool live = false;
  };
  static constexpr std::uint32_t kShortList = 8;
  static Slot head(const b2Body* body);
  void linkInto(b2Body* body, Slot slot);
  void unlinkFrom(b2Body* body, Slot slot);

  std::vector<Entry> slots_;
  std::vector<Slot> free_;
  std::size_t live_ = 0;
};

}  // namespace ashblade
