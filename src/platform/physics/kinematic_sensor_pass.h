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
// Overlaps between two bodies that did neither are kept as they were, untouched: a pass costs the
// changed bodies and their overlaps (and a glance at each kinematic body's pose), not every
// overlap. touchAll makes the next pass look at every body (body types or layer rules changed,
// kinematic bodies came or went).

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/query_notes.h"
#include "platform/physics/sensor_overlaps.h"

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
  using Overlap = SensorOverlap;
  using Slot = SensorOverlaps::Slot;
  struct Mover {
    b2Body* body;
    b2Transform seen;  // pose at the last pass
  };
  static bool before(const Overlap& x, const Overlap& y);
  /// Looks at the overlaps of `body`'s fixtures with the fixtures of other bodies. In a full pass
  /// (`full`), appends those with a kinematic body of higher id or a fixed one; otherwise marks
  /// the tracked ones found again with this pass's number and appends the others.
  void findOverlaps(b2World& world, b2Body& body, bool full, std::vector<Overlap>& out);
  /// Finds every overlap again; fills ended_ and started_.
  void fullPass(b2World& world);
  /// Fills changed_ with the touched bodies and the kinematic ones that moved; false when none.
  bool collectChanged();
  /// Looks at the changed bodies' overlaps again; fills ended_ and started_.
  void incrementalPass(b2World& world);

  ContactTracker& tracker_;
  ContactFilter& filter_;
  SensorOverlaps current_;
  QueryNotes notes_;
  std::uint64_t pass_ = 0;  // number of incremental passes so far (marks overlaps found again)
  // Scratch lists, kept to save allocations: this pass's ends and starts (each in `before` order),
  // the overlaps found, and the tracked ones to end.
  std::vector<Overlap> ended_, started_, found_, old_;
  std::vector<Slot> gone_;
  std::vector<Mover> movers_;     // every kinematic body, as of the last full pass
  std::vector<b2Body*> touched_;  // each flagged in its BodyRecord
  std::vector<b2Body*> changed_;  // this pass's bodies to look at, each once
  bool all_ = true;
};

}  // namespace ashblade
