#pragma once
// Keeps track of which collider pairs touch, from Box2D's begin/end reports (and the world's own
// overlap pass for triggers Box2D does not pair up). A pair may touch through several shapes at
// once (a capsule is three); it enters when the first starts touching and exits when the last
// stops. Enter and exit events are queued in the order they happen and delivered by the world
// after the step; pairs that entered at an earlier step get a stay at every step.
//
// Box2D calls BeginContact / EndContact inside b2World::Step (the world is locked) and while
// bodies or fixtures are destroyed. They only update this bookkeeping: nothing here may create or
// destroy bodies or fixtures, nor run game code; callbacks are delivered later by the world.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "platform/core/ref.h"

namespace ashblade {

class Collider;
class Rigidbody2D;

struct ContactEvent {
  enum class Phase { Enter, Exit };
  Phase phase = Phase::Enter;
  bool trigger = false;
  Ref<Collider> a, b;
  /// Each collider's Rigidbody2D when the event happened (empty for a fixed collider).
  Ref<Rigidbody2D> aBody, bBody;
};

struct StayingPair {
  bool trigger = false;
  Ref<Collider> a, b;
};

class ContactTracker : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// One more / one fewer touching shape pair between the two fixtures' colliders.
  void begin(b2Fixture* a, b2Fixture* b);
  void end(b2Fixture* a, b2Fixture* b);

  /// Number of the physics step under way; pairs entered at it get no stay yet.
  void setStep(std::uint64_t step) { step_ = step; }
  /// While silent, ends only update the bookkeeping and queue nothing (colliders going away with
  /// the whole runtime, when no callback may run).
  void setSilent(bool silent) { silent_ = silent; }

  /// Whether anything hears a collider's callbacks. Pairs where neither side does are left out of
  /// the stays; the answer is kept per pair and asked again when `version` (given to
  /// collectStaying) changes.
  using ReceiverTest = bool (*)(Collider&);
  void setReceiverTest(ReceiverTest test) { receivers_ = test; }

  bool hasEvents() const { return !events_.empty(); }
  std::vector<ContactEvent> takeEvents();
  /// Pairs that were touching before this step and still are, in collider id order; only those
  /// where the receiver test holds for either collider.
  void collectStaying(std::vector<StayingPair>& out, std::uint64_t receiversVersion);
  bool touching(const Collider& a, const Collider& b) const;
  std::size_t pairCount() const { return pairs_.size(); }

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Ref<Collider> a, b;  // a has the lower id
    // The same colliders, valid while the pair exists: a collider's shapes (and so its pairs)
    // go before the collider does.
    Collider* rawA = nullptr;
    Collider* rawB = nullptr;
    int shapes = 0;      // touching shape pairs
    bool trigger = false;
    bool heard = true;  // the receiver test holds for either side
    std::uint64_t enteredStep = 0;
  };
  static Key keyOf(const Collider& a, const Collider& b);

  bool heard(const Pair& p) const { return !receivers_ || receivers_(*p.rawA) || receivers_(*p.rawB); }

  std::map<Key, Pair> pairs_;
  /// The pairs someone hears, in key order (nodes of pairs_, which stay put).
  std::map<Key, Pair*> heard_;
  ReceiverTest receivers_ = nullptr;
  std::uint64_t heardVersion_ = 0;
  std::vector<ContactEvent> events_;
  std::uint64_t step_ = 0;
  bool silent_ = false;
};

}  // namespace ashblade
