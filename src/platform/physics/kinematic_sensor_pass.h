#pragma once
// Box2D only pairs up shapes when at least one of the two bodies is dynamic. A game also expects
// a trigger on a kinematic body (an enemy's attack zone, a moving hazard) to notice fixed
// colliders and other kinematic bodies, and a kinematic body to notice fixed trigger zones. After
// each step this pass finds those overlaps (at least one side a trigger, at least one side
// kinematic, none dynamic) and reports their starts and ends to the contact tracker, so they get
// the same enter / stay / exit callbacks as any other pair.
//
// Only bodies that may have changed are looked at again: kinematic bodies whose pose differs from
// the last pass, and bodies the world touched (placed, reshaped, refiltered, given fixtures).
// Overlaps between two bodies that did neither are kept as they were; touchAll makes the next pass
// look at every body (body types or layer rules changed, kinematic bodies came or went).

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

namespace ashblade {

class ContactFilter;
class ContactTracker;

class KinematicSensorPass {
 public:
  KinematicSensorPass(ContactTracker& tracker, ContactFilter& filter) : tracker_(tracker), filter_(filter) {}

  void update(b2World& world);
  /// No overlap is being tracked (with no kinematic body either, update has nothing to do).
  bool idle() const { return current_.empty(); }
  /// Ends the overlaps of a fixture that is about to be destroyed.
  void forgetFixture(const b2Fixture* fixture);
  /// The body is about to be destroyed (its fixtures are forgotten one by one).
  void forgetBody(const b2Body* body);
  /// The body (not dynamic) may have moved, changed shape or filter, or gained fixtures.
  void touch(b2Body& body);
  void touchAll() { all_ = true; }
  /// The world just looked up what overlaps `box`, the bounds of a kinematic body's fixture
  /// (`found`: every fixture the broad phase gave). While no fixture is destroyed, the next pass
  /// takes these instead of asking again, if the fixture's bounds are still exactly `box`: any
  /// other fixed or kinematic body that changed since is looked at from its own side (in a full
  /// pass, which does not, notes are not used).
  void noteQuery(const b2Fixture& fixture, const b2AABB& box, const std::vector<b2Fixture*>& found);

 private:
  struct Overlap {
    b2Fixture* a;
    b2Fixture* b;
    b2Body* bodyA;
    b2Body* bodyB;
    // Deterministic order: collider ids and shape indices, not addresses.
    std::uint64_t idA, idB;
    int shapeA, shapeB;
  };
  struct Noted {
    const b2Fixture* fixture;
    b2AABB box;
    std::size_t begin, end;  // in notedHits_
  };
  /// The noted hits for the fixture's current bounds, or null.
  const b2Fixture* const* notedHits(const b2Fixture& fixture, std::size_t& count) const;
  void forgetNotes();
  struct Mover {
    b2Body* body;
    b2Transform seen;  // pose at the last pass
  };
  static bool before(const Overlap& x, const Overlap& y);
  /// A pair of fixtures either way round.
  using PairKey = std::pair<const b2Fixture*, const b2Fixture*>;
  static PairKey keyOf(const b2Fixture* x, const b2Fixture* y) {
    return std::less<>()(x, y) ? PairKey{x, y} : PairKey{y, x};
  }
  /// The overlap of x and y before this incremental pass, if they overlapped then.
  const Overlap* previous(const b2Fixture* x, const b2Fixture* y) const;
  /// Appends the overlaps of `body`'s fixtures with the fixtures of other bodies; with
  /// `lowerOnly`, only those with a kinematic body of higher id or a fixed one (a full pass).
  void findOverlaps(b2World& world, b2Body& body, bool lowerOnly, std::vector<Overlap>& out);
  void fullPass(b2World& world, std::vector<Overlap>& out);
  /// Fills changed_ with the touched bodies and the kinematic ones that moved; false when none.
  bool collectChanged();
  void incrementalPass(b2World& world, std::vector<Overlap>& out);

  ContactTracker& tracker_;
  ContactFilter& filter_;
  std::vector<Overlap> current_;  // sorted by `before`
  std::vector<Overlap> scratch_;
  std::vector<Overlap> found_;
  std::vector<Overlap> kept_;
  /// During an incremental pass, the overlaps (in current_) of the bodies looked at again, by
  /// fixture pair.
  struct Previous {
    PairKey key;
    const Overlap* overlap;
  };
  std::vector<Previous> previous_;
  std::vector<Mover> movers_;     // every kinematic body, as of the last full pass
  std::vector<b2Body*> touched_;  // each flagged in its BodyRecord
  std::vector<b2Body*> changed_;  // this pass's bodies to look at, sorted
  std::vector<Noted> noted_;  // in the order noted; sorted by fixture (stable) at each pass
  std::vector<b2Fixture*> notedHits_;
  bool all_ = true;
};

}  // namespace ashblade
