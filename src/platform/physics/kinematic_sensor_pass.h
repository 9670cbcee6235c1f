#pragma once
// Box2D only pairs up shapes when at least one of the two bodies is dynamic. A game also expects
// a trigger on a kinematic body (an enemy's attack zone, a moving hazard) to notice fixed
// colliders and other kinematic bodies, and a kinematic body to notice fixed trigger zones. After
// each step this pass finds those overlaps (at least one side a trigger, at least one side
// kinematic, none dynamic) and reports their starts and ends to the contact tracker, so they get
// the same enter / stay / exit callbacks as any other pair.

#include <cstdint>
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

 private:
  struct Overlap {
    b2Fixture* a;
    b2Fixture* b;
    // Deterministic order: collider ids and shape indices, not addresses.
    std::uint64_t idA, idB;
    int shapeA, shapeB;
  };
  static bool before(const Overlap& x, const Overlap& y);

  ContactTracker& tracker_;
  ContactFilter& filter_;
  std::vector<Overlap> current_;  // sorted by `before`
  std::vector<Overlap> scratch_;
};

}  // namespace ashblade
