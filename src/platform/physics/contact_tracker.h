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
  /// The colliders as they were when the pair was collected: only a hint of where to look (see
  /// prefetchStay), never used as the colliders themselves.
  const Collider* hintA = nullptr;
  const Collider* hintB = nullptr;
  /// The pair's place in the collider id order: (lower id, higher id).
  std::pair<std::uint64_t, std::uint64_t> key;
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

  /// Whether nobody can hear a stay on a collider's side (of a trigger pair or a solid one). Pairs
  /// silent on both sides are left out of the stays: the answer must stay true until some
  /// component is added anywhere, which changes the `version` given to collectStaying, and the
  /// pair is then asked again.
  using SilenceTest = bool (*)(Collider&, bool trigger);
  void setSilenceTest(SilenceTest test) {
    silenceTest_ = test;
    allSilentAt_ = 0;
  }

  bool hasEvents() const { return !events_.empty(); }
  std::vector<ContactEvent> takeEvents();
  /// Appends the pairs that were touching before this step and still are, in collider id order,
  /// from `from` on; only those the silence test does not find silent on both sides.
  void collectStaying(std::vector<StayingPair>& out, std::uint64_t componentVersion,
                      std::pair<std::uint64_t, std::uint64_t> from = {0, 0});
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
    std::uint64_t enteredStep = 0;
  };
  /// One entry per pair, side by side in key order, holding what the walk for stays reads, so
  /// that pairs found silent cost one entry each and no look at the colliders.
  struct Staying {
    Key key;
    Pair* pair;  // a node of pairs_, which stays put
    // The pair's colliders, here so that collecting reads no node of pairs_.
    Ref<Collider> a, b;
    const Collider* rawA;
    const Collider* rawB;
    std::uint64_t enteredStep;
    /// componentVersion + 1 when `silent` was found (0: never).
    std::uint64_t checkedAt;
    /// Step from which a heard pair is asked again: the first stays teach which components have
    /// no stay of their own, so a pair heard at first may turn out silent.
    std::uint64_t recheckStep;
    bool silent;
    bool trigger;
  };
  static constexpr std::uint64_t kRecheckSteps = 64;
  static Key keyOf(const Collider& a, const Collider& b);
  std::vector<Staying>::iterator stayingAt(const Key& key);

  std::map<Key, Pair> pairs_;
  std::vector<Staying> staying_;  // sorted by key
  /// componentVersion + 1 at a whole walk that found every pair silent and passed over none as
  /// entered at that step (0: none since the last pair began): until a pair begins or a component
  /// is added, a walk would find the same, so there is none (a resting scene nobody listens to).
  std::uint64_t allSilentAt_ = 0;
  SilenceTest silenceTest_ = nullptr;
  std::vector<ContactEvent> events_;
  std::uint64_t step_ = 0;
  bool silent_ = false;
};

}  // namespace ashblade
