#pragma once
// The 2D physics world: a Box2D world kept in step with the scene.
//
// Each fixed step (after every onFixedUpdate):
//   1. colliders and bodies enabled since the last step join the simulation; re-parented
//      colliders move to their new body; changed collider fields and body types are applied;
//   2. every body whose object was moved through its Transform since the last step is placed
//      there (velocity kept), and collider shapes follow changes of their object's pose relative
//      to the body (a child turned with its character, a new scale);
//   3. movePosition requests are applied (see Rigidbody2D::movePosition);
//   4. Box2D steps by the fixed step;
//   5. body poses are written back to the transforms of dynamic and kinematic bodies;
//      (Steps 2 and 5 cost little for a resting scene: bodies Box2D has put to sleep are passed
//      over at write-back, and when no transform and no collider field was set anywhere since
//      the last step, nothing can have moved or changed shape, so neither is looked at. Each
//      body's record watches its object's transform, so step 2 looks only at the bodies whose
//      objects' world matrices changed since. When only transforms changed, only the colliders
//      of bodies whose frame changed and the colliders of child objects are looked at for shape
//      changes.)
//   6. contact callbacks run: the exits of contacts that existed before the step, then the enters,
//      then the exits of contacts that began and ended within the step; then a stay for every
//      pair that entered at an earlier step and still touches (the first stay comes the step
//      after the enter).
// Both sides of a contact get their callbacks, each told the OTHER collider. A pair is a trigger
// contact when either collider is a trigger. Triggers on kinematic bodies also notice fixed
// colliders and other kinematic bodies (KinematicSensorPass); two solid non-dynamic bodies never
// touch.
//
// Inside contact callbacks game code may change transforms, velocities and fields, and may
// destroy objects (Runtime::destroy waits for the end of the frame). Disabling a collider or
// deactivating an object there takes it out of the world only after the callbacks of this step;
// its exit callbacks follow then. Outside the callbacks, disabling, deactivating or destroying
// takes the collider out at once and its partners get their exit callbacks at once.

#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/core/ref.h"
#include "platform/physics/body_record.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/contact_filter.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/kinematic_sensor_pass.h"
#include "platform/physics/neighbour_cache.h"
#include "platform/physics/physics_world_def.h"
#include "platform/reflect/layer_mask.h"
#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Collider;
class Rigidbody2D;
class Runtime;

class PhysicsWorld final : public RuntimeSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime, PhysicsWorldDef def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(float dt) override;
  /// Applies the scene's "physics" section (see PhysicsWorldDef); errors are logged naming the
  /// scene and the key, and that key keeps its default.
  void sceneLoaded(const SceneDocument& document) override;

  /// Settings in force: the defaults given at creation with the current scene's section applied.
  const PhysicsWorldDef& settings() const { return settings_; }
  glm::vec2 gravity() const { return settings_.gravity; }
  void setGravity(glm::vec2 gravity);
  /// Layer collision matrix; changes reach existing contacts at the next step.
  void setLayersCollide(int layerA, int layerB, bool collide);
  bool layersCollide(int layerA, int layerB) const { return filter_.layers().collides(layerA, layerB); }

  /// Stops (or, with false, restores) contact between two colliders. An existing contact between
  /// them ends at the next step, with its exit callbacks; after undoing, they touch again from
  /// the next step or the one after. Forgotten when either collider leaves the simulation.
  void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool isIgnoringCollision(const Collider& a, const Collider& b) const;

  /// Colliders whose shapes overlap the circle and whose object's layer is in `mask`, each once,
  /// in the order they joined the simulation. Sees the world as of the last step (plus colliders
  /// enabled since, placed where their objects are).
  std::vector<Ref<Collider>> overlapCircle(glm::vec2 center, float radius, LayerMask mask = LayerMask::all());
  /// Colliders containing the point (edges contain none), filtered and ordered like overlapCircle.
  std::vector<Ref<Collider>> overlapPoint(glm::vec2 point, LayerMask mask = LayerMask::all());
  /// Whether the two colliders are in contact (as the callbacks last reported).
  bool isTouching(const Collider& a, const Collider& b) const { return tracker_.touching(a, b); }

  /// Debugging: every broad-phase lookup that wakes the neighbours of a placed body, answered from
  /// its cache, is also answered by a walk of Box2D's tree; neighbourMismatches counts the answers
  /// that differ (there should be none).
  void verifyNeighbours(bool on) { neighbours_.setVerifying(on); }
  std::uint64_t neighbourMismatches() const { return neighbours_.mismatches(); }
  /// Lookups answered from a cache.
  std::uint64_t cachedNeighbourLookups() const { return neighbours_.cachedAnswers(); }

  /// Number of fixed steps taken.
  std::uint64_t stepCount() const { return step_; }
  /// The underlying Box2D world (benchmarks, debugging); do not create or destroy bodies in it.
  b2World& box2d() { return *world_; }

  // Called by the physics components.
  void colliderEnabled(Collider& c);
  void colliderDisabled(Collider& c);
  void colliderDestroyed(Collider& c);
  void rigidbodyEnabled(Rigidbody2D& rb);
  void rigidbodyDisabled(Rigidbody2D& rb);
  void rigidbodyDestroyed(Rigidbody2D& rb);
  /// Mass or rotation freeze changed.
  void rigidbodyMassChanged(Rigidbody2D& rb);
  /// Body type changed; applied at the next step.
  void rigidbodyTypeChanged(Rigidbody2D& rb);
  /// movePosition was called; the move is applied at the next step.
  void rigidbodyMoveAsked(Rigidbody2D& rb);

 private:
  struct Removal {
    Collider* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
  };

  void applySettings(const PhysicsWorldDef& def);
  void refilterAll();
  void refilter(Collider& c);

  // Joining and leaving.
  void markForBuild(Collider& c);
  void markSubtreeForBuild(SceneObject& root);
  void buildPending(bool allowRebuilds);
  void build(Collider& c);
  bool ownerChanged(const Collider& c) const;
  BodyRecord* ensureBody(Rigidbody2D& rb);
  BodyRecord& createRecord(SceneObject& object, Rigidbody2D* rb, BodyType type);
  void destroyRecord(BodyRecord& record);
  void createFixtures(Collider& c, BodyRecord& record);
  void addFixtures(Collider& c, BodyRecord& record, const ShapeList& shapes);
  /// Destroys the collider's fixtures but keeps it attached to its body.
  void dropFixtures(Collider& c);
  /// Destroys the collider's fixtures and detaches it (with its own static body, if it has one).
  void destroyFixtures(Collider& c);
  void reportProblem(Collider& c, const std::string& problem);
  void removeCollider(Collider& c);
  void removeRigidbody(Rigidbody2D& rb);
  void unregister(Collider& c);
  void unregister(Rigidbody2D& rb);
  void updateMass(BodyRecord& record);
  /// The live, registered bodies among `refs`, each once, in the order of rigidbodies_.
  std::vector<Rigidbody2D*> registeredInListOrder(const std::vector<Ref<Rigidbody2D>>& refs) const;

  // Each step.
  void checkOwnersAndTypes();
  void syncBodiesFromTransforms();
  /// Places the body where its object now is, if the object moved since it was last seen.
  void syncBody(BodyRecord& record);
  /// Clears movedSinceSync_ (after a look at every body).
  void forgetMoved();
  void refreshColliders();
  /// With `fieldsAsBuilt` (no collider field was set since every collider with fixtures was
  /// last compared, and every one built since was built from its fields), only its pose is
  /// looked at: its fields are not read.
  void refreshCollider(Collider& c, std::vector<BodyRecord*>& resync, bool fieldsAsBuilt);
  /// The colliders a step in which only transforms changed must look at: those of bodies whose
  /// frame changed and the carried ones, in collider list order.
  void collectMovedColliders(std::vector<Collider*>& out);
  void applyMoves(float dt);
  void finishMoves();
  /// Adds the bodies Box2D has awake now to this step's list of bodies that may move.
  void noteAwakeBodies();
  /// Tells the neighbour cache of the bodies this step's Box2D step may have moved.
  void noteSteppedBodies();
  void writeBack();
  /// Places the body (velocity kept); the neighbour cache is told. Every SetTransform the world
  /// makes goes through here, and every change of which proxies exist (fixtures created or
  /// destroyed, bodies destroyed or retyped) resets the cache: it answers right only so.
  void place(BodyRecord& record, const b2Vec2& position, float angle);
  void wake(BodyRecord& record);
  void wakeAround(BodyRecord& record, b2Fixture& fixture);

  // Callbacks.
  void deliverStepContacts();
  void deliverQueued();
  void perform(const Removal& r);

  Runtime& runtime_;
  PhysicsWorldDef base_;
  PhysicsWorldDef settings_;
  ContactFilter filter_;
  ContactTracker tracker_;
  KinematicSensorPass sensors_{tracker_, filter_};
  /// Told of every body placed or stepped, and reset whenever fixtures come or go.
  NeighbourCache neighbours_;
  std::vector<b2Fixture*> neighbourScratch_;
  std::vector<std::uint32_t> steppedScratch_;
  std::unique_ptr<b2World> world_;

  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  /// bodies_[i]->body at index i, or null for a static body (which Box2D never has awake), side
  /// by side so that looking for awake bodies is a quick scan.
  std::vector<b2Body*> b2Bodies_;
  /// Entries of b2Bodies_ that are not null.
  std::size_t movableBodies_ = 0;
  std::vector<BodyRecord*> writeOrder_;
  /// writeOrder_ without the static bodies of colliders that have no Rigidbody2D: nothing but the
  /// synchronisation places those, and it records the pose it gives them, so they never have
  /// one to write back.
  std::vector<BodyRecord*> writeMovers_;
  bool writeOrderDirty_ = false;
  /// Per entry of bodies_: awake before or after this step's Box2D step (a body asleep at both
  /// times kept its pose), and how many are.
  std::vector<unsigned char> awakeInStep_;
  std::size_t awakeCount_ = 0;
  float stepDt_ = 0;
  /// Per entry of bodies_: its object's world matrix went stale since the last synchronisation
  /// (set by the record's watch). A body without the flag has not moved since it was last seen.
  std::vector<unsigned char> movedSinceSync_;
  /// Transform::changeCount when every body's transform was last known seen; while it stays,
  /// no body was moved through its transform.
  std::uint64_t seenTransformChanges_ = static_cast<std::uint64_t>(-1);
  /// Some body has frameChanged set.
  bool framesChanged_ = true;
  /// The bodies whose frameChanged the last synchronisation set (complete while it looked at
  /// every body, that is while transformsChanged_).
  std::vector<BodyRecord*> framesChangedBodies_;
  /// Counts every change of which colliders are on which bodies (fixtures added, colliders
  /// detached, bodies destroyed, colliders leaving); carried_ belongs to attachmentsSeen_.
  std::uint64_t attachments_ = 0;
  std::uint64_t attachmentsSeen_ = static_cast<std::uint64_t>(-1);
  /// The colliders on the body of another object (a child's collider moving with its parent's
  /// body), in collider list order: the only ones that can move without their body's frame
  /// changing.
  std::vector<Collider*> carried_;
  /// Some transform changed (or some object changed parent) since the last step's write-back.
  bool transformsChanged_ = true;
  /// colliderFieldChanges() as of the last step.
  std::uint64_t seenFieldChanges_ = static_cast<std::uint64_t>(-1);
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody2D*> rigidbodies_;
  std::vector<Collider*> toBuild_;
  std::vector<Removal> deferred_;
  std::vector<float> scratchParams_;
  std::vector<StayingPair> stayingScratch_;
  // What changed since the last step, so that a step looks only at those.
  std::vector<Ref<Rigidbody2D>> retyped_;
  std::vector<Ref<Rigidbody2D>> moves_;
  std::vector<BodyRecord*> kinematicMoves_;
  std::vector<Ref<Rigidbody2D>> unbuilt_;  // registered, waiting for their body
  int kinematicBodies_ = 0;
  std::uint64_t seenHierarchy_ = static_cast<std::uint64_t>(-1);
  bool hierarchyChanged_ = true;
  std::uint64_t seenLayers_ = static_cast<std::uint64_t>(-1);
  bool layersChanged_ = true;
  std::uint64_t nextColliderId_ = 1;
  std::uint64_t nextBodyId_ = 1;
  std::uint64_t step_ = 0;
  bool delivering_ = false;
};

}  // namespace ashblade
