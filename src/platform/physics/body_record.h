#pragma once
// The physics world's bookkeeping for one Box2D body: the object whose transform it follows, the
// colliders built on it, and the pose it was last synchronised with (so that a change made
// through the Transform is noticed before the next step).

#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics/affine2.h"
#include "platform/physics/body_type.h"
#include "platform/physics/neighbour_cache.h"
#include "platform/scene/transform.h"

namespace ashblade {

class Collider;
class Rigidbody2D;
class SceneObject;

// Laid out for the per-step passes, which look at every body: what they read first (the body,
// the object, the version and pose last seen, the frame flag) shares the record's first cache line.
struct alignas(64) BodyRecord {
  b2Body* body = nullptr;
  /// The object the body follows: the Rigidbody2D's, or the collider's for a static collider.
  SceneObject* object = nullptr;
  /// The transform's worldVersion when seenWorld was read: an equal number means no move since.
  std::uint32_t seenVersion = 0;
  /// The object's world matrix changed at this step's synchronisation.
  bool frameChanged = true;
  /// Set while movePosition drives a kinematic body for one step.
  bool kinematicMove = false;
  /// Waiting in the kinematic sensor pass's list of bodies to look at again.
  bool sensorTouched = false;
  /// The body pose the object was last placed at, or the body was last moved to.
  Pose2D synced;
  /// Depth of the object in its hierarchy: write-back goes deepest first so that a parent's move
  /// reaches its children's bodies as a change at the next step.
  int depth = 0;
  /// Null for the static body of a collider that has no Rigidbody2D.
  Rigidbody2D* rigidbody = nullptr;
  /// Creation order (orders write-back among bodies at the same depth).
  std::uint64_t id = 0;
  std::size_t index = 0;  // place in the world's body list

  /// Watches the object's transform from the record's creation to its end: when the world matrix
  /// goes stale, the record's entry in `flags` (at `index`) is set, so that a step need not look
  /// at the objects that did not move. While `quiet`, nothing is set.
  struct MoveWatch : Transform::Watch {
    BodyRecord* record = nullptr;
    std::vector<unsigned char>* flags = nullptr;
    bool quiet = false;
  };
  MoveWatch moveWatch;
  std::vector<Collider*> colliders;

  /// The object's world matrix as of the last synchronisation; any difference is a move made by
  /// game code.
  glm::mat4 seenWorld{1.0f};
  /// Place in the world's write-back order.
  std::size_t writeRank = 0;

  b2Vec2 velocityBeforeMove{0.0f, 0.0f};
  glm::vec2 moveTarget{0.0f};
  /// Type the body was created with or last switched to.
  BodyType appliedType = BodyType::Static;
  /// Its fixture's cache of what overlaps it in the broad phase (see PhysicsWorld::wakeAround).
  NeighbourCache::Slot neighbours;

  /// The kinematic sensor pass's overlaps with this body: the first of its list (+ 1, 0 for
  /// none) and their number (see SensorOverlaps).
  std::uint32_t sensorOverlaps = 0;
  std::uint32_t sensorOverlapCount = 0;
  /// The body's latest broad-phase note (+ 1) and the round of notes it belongs to (see
  /// QueryNotes).
  std::uint32_t sensorNote = 0;
  std::uint64_t sensorNoteRound = 0;
};

}  // namespace ashblade
