// Colliders and bodies joining and leaving the simulation: registration, building bodies and
// fixtures, and taking them down again with the exits their partners expect.

#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"
#include "platform/physics/fixture_shapes.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/transform_sync.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Only registers the collider; its fixtures come later, from buildPending. Each registration takes
// a fresh id, and `index` is the collider's place in colliders_, which unregister needs to remove
// it without a search.
void PhysicsWorld::colliderEnabled(Collider& c) {
  Collider::State& s = c.state_;
  if (s.registered) return;  // re-enabled before a deferred removal: it simply stays
  s.world = this;
  s.registered = true;
  s.id = nextColliderId_++;
  s.index = colliders_.size();
  s.owner = nullptr;
  s.body = nullptr;
  s.fixtures.clear();
  colliders_.push_back(&c);
  markForBuild(c);
}

void PhysicsWorld::colliderDisabled(Collider& c) {
  if (!c.state_.registered) return;
  // Contacts are being delivered, so the removal is only noted here. Otherwise the fixtures go
  // first, as that is what makes Box2D report the ended contacts that deliverQueued then hands
  // out.
  if (delivering_) {
    deferred_.push_back({&c, nullptr});
    return;
  }
  removeCollider(c);
  deliverQueued();
}

void PhysicsWorld::colliderDestroyed(Collider& c) {
  if (!c.state_.registered) return;
  // Only reached without a preceding disable when the whole runtime goes: no callbacks then.
  std::erase_if(deferred_, [&](const Removal& r) { return r.collider == &c; });
  tracker_.setSilent(true);
  removeCollider(c);
  tracker_.setSilent(false);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody2D& rb) {
  if (rb.registered_) return;
  rb.world_ = this;
  rb.registered_ = true;
  rb.index_ = rigidbodies_.size();
  rigidbodies_.push_back(&rb);
  unbuilt_.emplace_back(&rb);
  // A target asked for before the body was registered has to be queued again here, since
  // unregistering clears targets and the list is filtered by registration.
  if (rb.moveTarget_) moves_.emplace_back(&rb);
  // Colliders at and below it now belong to it (or to a nearer body below it).
  markSubtreeForBuild(rb.object());
}

void PhysicsWorld::rigidbodyDisabled(Rigidbody2D& rb) {
  if (!rb.registered_) return;
  if (delivering_) {
    deferred_.push_back({nullptr, &rb});
    return;
  }
  removeRigidbody(rb);
  deliverQueued();
}

void PhysicsWorld::rigidbodyDestroyed(Rigidbody2D& rb) {
  if (!rb.registered_) return;
  std::erase_if(deferred_, [&](const Removal& r) { return r.rigidbody == &rb; });
  tracker_.setSilent(true);
  removeRigidbody(rb);
  tracker_.setSilent(false);
}

// Without a record there is nothing to update: ensureBody reads the freeze and the mass when it
// makes the body.
void PhysicsWorld::rigidbodyMassChanged(Rigidbody2D& rb) {
  if (BodyRecord* r = rb.record_) {
    r->body->SetFixedRotation(rb.freezeRotation());  // also stops any turning
    updateMass(*r);
  }
}

void PhysicsWorld::rigidbodyTypeChanged(Rigidbody2D& rb) { retyped_.emplace_back(&rb); }

void PhysicsWorld::rigidbodyMoveAsked(Rigidbody2D& rb) { moves_.emplace_back(&rb); }

// Sorting by index puts repeated requests side by side, which is what lets unique drop them: refs
// to the bodies at 2, 0 and 2 give 0, 2. Bodies destroyed or unregistered since they were queued
// are skipped, so callers may leave stale refs in their lists.
std::vector<Rigidbody2D*> PhysicsWorld::registeredInListOrder(const std::vector<Ref<Rigidbody2D>>& refs) const {
  std::vector<Rigidbody2D*> out;
  for (const Ref<Rigidbody2D>& ref : refs)
    if (Rigidbody2D* rb = ref.get(); rb && rb->registered_ && rigidbodies_[rb->index_] == rb) out.push_back(rb);
  std::sort(out.begin(), out.end(), [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->index_ < b->index_; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// needsBuild is set exactly while the collider waits in toBuild_; it prevents double entries and
// tells unregister whether the list must be searched.
void PhysicsWorld::markForBuild(Collider& c) {
  if (c.state_.needsBuild) return;
  c.state_.needsBuild = true;
  toBuild_.push_back(&c);
}

// Goes below nearer bodies too. Their colliders are marked needlessly but keep their fixtures, as
// build finds them in place.
void PhysicsWorld::markSubtreeForBuild(SceneObject& root) {
  for (const auto& component : root.components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state_.registered) markForBuild(*c);
  for (SceneObject* child : root.children()) markSubtreeForBuild(*child);
}

void PhysicsWorld::buildPending(bool allowRebuilds) {
  // Bodies first: a Rigidbody2D without colliders still falls. In the order of the body list,
  // as bodies are numbered by creation.
  if (!unbuilt_.empty()) {
    std::vector<Rigidbody2D*> waiting = registeredInListOrder(unbuilt_);
    unbuilt_.clear();
    for (Rigidbody2D* rb : waiting) {
      // Building a collider may already have made this body through ensureBody.
      if (rb->record_) continue;
      if (rb->isActiveAndEnabled()) ensureBody(*rb);
      else unbuilt_.emplace_back(rb);  // disabled meanwhile: its removal is on the way
    }
  }
  if (toBuild_.empty()) return;
  std::vector<Collider*> list;
  // The loop runs over a swapped-out list, so colliders put back for the next step land in the
  // emptied toBuild_ and are not visited again now.
  list.swap(toBuild_);
  for (Collider* c : list) {
    if (!c->state_.registered || !c->state_.needsBuild) continue;
    if (!allowRebuilds && c->state_.body) {
      toBuild_.push_back(c);  // moving it would end contacts: wait for the step
      continue;
    }
    build(*c);
  }
}

// Attaches the collider to the nearest Rigidbody2D at or above its object, or to a static body of
// its own if there is none. The ancestors walked are kept up to and including the owner's object:
// for a collider on a hand below an arm below a hero with the body, they are arm and hero.
void PhysicsWorld::build(Collider& c) {
  Collider::State& s = c.state_;
  s.needsBuild = false;
  Rigidbody2D* owner = nullptr;
  std::vector<SceneObject*> ancestors;
  for (SceneObject* o = &c.object(); o; o = o->parent()) {
    if (o != &c.object()) ancestors.push_back(o);
    if (Rigidbody2D* rb = o->findComponent<Rigidbody2D>()) {
      owner = rb;
      break;
    }
  }
  // A disabled Rigidbody2D keeps its colliders out of the simulation.
  bool simulated = !owner || (owner->registered_ && owner->isActiveAndEnabled());
  BodyRecord* target = owner && simulated ? ensureBody(*owner) : nullptr;
  // Already on the right body: the owner's record, or its own static one. The fixtures are then
  // left alone, because recreating them would end the contacts. The ancestors are still renewed,
  // since the chain can change while the owner stays the same.
  bool inPlace = s.body && simulated && s.owner == owner && (owner ? s.body == target : s.body->rigidbody == nullptr);
  s.ancestors = std::move(ancestors);
  if (inPlace) return;
  if (s.body) destroyFixtures(c);
  s.owner = owner;
  // Stays registered without a body; enabling the Rigidbody2D marks its subtree and brings the
  // collider back here.
  if (!simulated) return;
  if (!target) target = &createRecord(c.object(), nullptr, BodyType::Static);
  createFixtures(c, *target);
}

// Returns the existing record or makes one, then hands over the velocity and force that were set
// while there was no body. The pending values are cleared so that a body rebuilt after a disable
// doesn't receive them twice. Angular velocity is pending in degrees per second, and Box2D takes
// radians: 90 becomes about 1.57.
BodyRecord* PhysicsWorld::ensureBody(Rigidbody2D& rb) {
  if (rb.record_) return rb.record_;
  BodyRecord& r = createRecord(rb.object(), &rb, rb.bodyType());
  rb.record_ = &r;
  b2Body& b = *r.body;
  b.SetLinearVelocity(toB2(rb.pendingVelocity_));
  if (!rb.freezeRotation()) b.SetAngularVelocity(glm::radians(rb.pendingAngularVelocity_));
  updateMass(r);
  if (rb.pendingForce_ != glm::vec2(0.0f)) b.ApplyForceToCenter(toB2(rb.pendingForce_), true);
  rb.pendingVelocity_ = {};
  rb.pendingAngularVelocity_ = 0;
  rb.pendingForce_ = {};
  return &r;
}

// Starts the body at the object's present pose and appends the record to bodies_, b2Bodies_ and
// movedSinceSync_, which must stay the same length because r.index addresses all three.
BodyRecord& PhysicsWorld::createRecord(SceneObject& object, Rigidbody2D* rb, BodyType type) {
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& r = *owned;
  r.object = &object;
  r.rigidbody = rb;
  r.id = nextBodyId_++;
  rememberSeen(r, object.transform().localToWorld());
  r.synced = poseFromMatrix(r.seenWorld);
  r.frameChanged = false;
  r.depth = depthOf(object);
  r.appliedType = type;
  if (type == BodyType::Kinematic) {
    ++kinematicBodies_;
    sensors_.touchAll();  // a new one to watch
  }

  b2BodyDef def;
  def.type = toB2(type);
  def.position = toB2(r.synced.position);
  def.angle = r.synced.angle;
  if (rb) {
    def.gravityScale = rb->gravityScale();
    def.linearDamping = rb->linearDrag();
    def.angularDamping = rb->angularDrag();
    def.fixedRotation = rb->freezeRotation();
  }
  // The record is held by unique_ptr, so this address stays valid when bodies_ grows or reorders.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.body = world_->CreateBody(&def);
  r.index = bodies_.size();
  bodies_.push_back(std::move(owned));
  b2Bodies_.push_back(type == BodyType::Static ? nullptr : r.body);
  movableBodies_ += type != BodyType::Static;
  movedSinceSync_.push_back(0);
  // Comes after the push, so that the flag at r.index exists before anything can set it.
  watchMoves(r, movedSinceSync_);
  writeOrderDirty_ = true;
  return r;
}

// Everything that refers to the record, its body or its fixtures is cleared before the memory
// goes. The sensor pass must forget the fixtures before DestroyBody frees them, and the record
// must outlive that call, which reports contacts ending while the colliders still point to it.
void PhysicsWorld::destroyRecord(BodyRecord& r) {
  ++attachments_;
  unwatchMoves(r);
  std::erase(framesChangedBodies_, &r);
  if (r.appliedType == BodyType::Kinematic) --kinematicBodies_;
  std::erase(kinematicMoves_, &r);
  for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) sensors_.forgetFixture(f);
  sensors_.forgetBody(r.body);
  world_->DestroyBody(r.body);  // reports the end of its touching contacts
  neighbours_.reset();
  // The colliders stay registered but have no body; removeRigidbody queues them for a new one.
  for (Collider* c : r.colliders) {
    c->state_.body = nullptr;
    c->state_.fixtures.clear();
  }
  if (r.rigidbody) r.rigidbody->record_ = nullptr;
  std::size_t i = r.index;
  movableBodies_ -= b2Bodies_[i] != nullptr;
  std::unique_ptr<BodyRecord> doomed = std::move(bodies_[i]);
  // The last record fills the gap in all three arrays: removing 0 of 3 moves record 2 to index 0.
  // When the removed record is itself the last, this must be skipped, as bodies_[i] is already
  // empty.
  if (i + 1 != bodies_.size()) {
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index = i;
    b2Bodies_[i] = b2Bodies_.back();
    movedSinceSync_[i] = movedSinceSync_.back();
  }
  bodies_.pop_back();
  b2Bodies_.pop_back();
  movedSinceSync_.pop_back();
  writeOrderDirty_ = true;
}

// Builds the shapes in the body's frame and stores the parameters, relative pose and transform
// version they came from, so that later changes can be told by comparison.
void PhysicsWorld::createFixtures(Collider& c, BodyRecord& r) {
  glm::mat4 world = c.object().transform().localToWorld();
  Affine2 toBody = objectToBody(world, *r.body);
  ShapeList shapes;
  c.buildShapes(toBody, shapes);
  scratchParams_.clear();
  c.shapeParams(scratchParams_);
  c.state_.setBuilt(scratchParams_);
  c.state_.builtToBody = toBody;
  c.state_.seenWorld = world;
  c.state_.seenVersion = c.object().transform().worldVersion();
  addFixtures(c, r, shapes);
}

void PhysicsWorld::addFixtures(Collider& c, BodyRecord& r, const ShapeList& shapes) {
  Collider::State& s = c.state_;
  reportProblem(c, shapes.problem);
  for (const ColliderShape& shape : shapes.shapes) {
    b2FixtureDef def;
    def.shape = shapeOf(shape);
    def.friction = c.friction;
    def.restitution = c.bounciness;
    // Density 0 keeps a trigger from adding mass; solid shapes count by their area.
    def.density = c.isTrigger ? 0.0f : 1.0f;
    def.isSensor = c.isTrigger;
    def.filter = ContactFilter::filterFor(c.object().layer(), filter_.hasIgnoredPairs(s.id));
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    s.fixtures.push_back(r.body->CreateFixture(&def));
  }
  neighbours_.reset();
  s.builtTrigger = c.isTrigger;
  s.builtFriction = c.friction;
  s.builtBounciness = c.bounciness;
  s.builtLayer = c.object().layer();
  // After dropFixtures the collider is still attached, and must not be listed on the body twice.
  if (s.body != &r) {
    s.body = &r;
    r.colliders.push_back(&c);
  }
  ++attachments_;
  // Must follow the fixtures: Box2D recomputes the mass from densities as they are added, which
  // would overwrite the Rigidbody2D's own mass.
  updateMass(r);
  wake(r);
}

void PhysicsWorld::dropFixtures(Collider& c) {
  Collider::State& s = c.state_;
  if (!s.body) return;
  for (b2Fixture* f : s.fixtures) {
    sensors_.forgetFixture(f);
    s.body->body->DestroyFixture(f);  // reports the end of its touching contacts
  }
  if (!s.fixtures.empty()) neighbours_.reset();
  s.fixtures.clear();
  // Destroying a fixture also makes Box2D recompute the mass from densities, so it is set again.
  updateMass(*s.body);
}

void PhysicsWorld::destroyFixtures(Collider& c) {
  Collider::State& s = c.state_;
  BodyRecord* r = s.body;
  if (!r) return;
  if (!r->rigidbody) {
    destroyRecord(*r);  // the collider's own static body
    return;
  }
  dropFixtures(c);
  std::erase(r->colliders, &c);
  s.body = nullptr;
  ++attachments_;
}

// Does nothing for a collider's own static body, which has no Rigidbody2D to take a mass from.
void PhysicsWorld::updateMass(BodyRecord& r) {
  if (r.rigidbody) applyMass(*r.body, r.rigidbody->mass());
}

// Logs a problem once, not at every rebuild. An empty problem resets the memory, so the same fault
// is logged again if it returns.
void PhysicsWorld::reportProblem(Collider& c, const std::string& problem) {
  if (problem == c.state_.reportedProblem) return;
  c.state_.reportedProblem = problem;
  if (!problem.empty())
    runtime_.log().warning("\"" + c.object().path() + "\": " + c.typeName() + ": " + problem + "; that shape is left out");
}

void PhysicsWorld::removeCollider(Collider& c) {
  destroyFixtures(c);
  unregister(c);
}

void PhysicsWorld::removeRigidbody(Rigidbody2D& rb) {
  if (BodyRecord* r = rb.record_) {
    // A copy, because destroyRecord frees the record along with its collider list.
    std::vector<Collider*> attached = r->colliders;
    destroyRecord(*r);
    // They may belong to another body now, or wait for this one to come back.
    for (Collider* c : attached) {
      c->state_.owner = nullptr;
      if (c->state_.registered) markForBuild(*c);
    }
  }
  unregister(rb);
}

void PhysicsWorld::unregister(Collider& c) {
  ++attachments_;
  Collider::State& s = c.state_;
  filter_.forget(s.id);
  std::size_t i = s.index;
  // The last collider takes the freed place and learns its new index; if this one is the last, it
  // is assigned to itself and then popped.
  colliders_[i] = colliders_.back();
  colliders_[i]->state_.index = i;
  colliders_.pop_back();
  if (s.needsBuild) std::erase(toBuild_, &c);
  s.registered = false;
  s.needsBuild = false;
  s.owner = nullptr;
  s.ancestors.clear();
}

void PhysicsWorld::unregister(Rigidbody2D& rb) {
  std::size_t i = rb.index_;
  rigidbodies_[i] = rigidbodies_.back();
  rigidbodies_[i]->index_ = i;
  rigidbodies_.pop_back();
  rb.registered_ = false;
  // A move asked for but not yet applied is dropped with the registration. Refs still queued
  // elsewhere are filtered out by registeredInListOrder.
  rb.moveTarget_.reset();
}

}  // namespace ashblade
