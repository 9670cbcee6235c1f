// One fixed step of the world: bringing Box2D up to date with the scene, stepping it, and
// bringing the scene up to date with Box2D.

#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/collider.h"
#include "platform/physics/fixture_owner.h"
#include "platform/physics/fixture_shapes.h"
#include "platform/physics/predicted_bounds.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/transform_sync.h"
#include "platform/runtime/runtime.h"
#include "platform/scene/transform.h"

namespace ashblade {

namespace {
/// Calls f(i) for each i at which `flags` is set, in order (mostly zero: eight at a time).
template <class F>
void forEachFlagged(const std::vector<unsigned char>& flags, F&& f) {
  const std::size_t n = flags.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, flags.data() + i, sizeof word);
    if (word == 0) continue;
    for (std::size_t j = i; j < i + 8; ++j)
      if (flags[j]) f(j);
  }
  for (; i < n; ++i)
    if (flags[i]) f(i);
}
}  // namespace

void PhysicsWorld::fixedStep(float dt) {
  ++step_;
  tracker_.setStep(step_);
  checkOwnersAndTypes();
  syncBodiesFromTransforms();
  buildPending(true);
  refreshColliders();
  // Every collider with fixtures has just been brought to its object's layer.
  filter_.layersKeptAt(seenLayers_);
  applyMoves(dt);
  stepDt_ = dt;
  noteAwakeBodies();
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  // Box2D only simulates, and wakes bodies from, bodies that are awake: when none was before
  // the step, none is after.
  if (awakeCount_ > 0) noteAwakeBodies();
  finishMoves();
  noteSteppedBodies();
  if (kinematicBodies_ > 0 || !sensors_.idle()) sensors_.update(*world_);
  writeBack();
  deliverStepContacts();
}

bool PhysicsWorld::ownerChanged(const Collider& c) const {
  const Collider::State& s = c.state_;
  if (s.owner && &s.owner->object() == &c.object()) return false;  // a body on the object itself
  SceneObject* p = c.object().parent();
  for (SceneObject* a : s.ancestors) {
    if (p != a) return true;
    p = p->parent();
  }
  // Without an owner the chain went up to the root, which must still be one.
  return !s.owner && p != nullptr;
}

void PhysicsWorld::checkOwnersAndTypes() {
  // Owners and depths only change when some object changes parent.
  hierarchyChanged_ = SceneObject::hierarchyVersion() != seenHierarchy_;
  seenHierarchy_ = SceneObject::hierarchyVersion();
  if (hierarchyChanged_)
    for (Collider* c : colliders_)
      if (!c->state_.needsBuild && ownerChanged(*c)) markForBuild(*c);
  if (retyped_.empty()) return;
  std::vector<Rigidbody2D*> retyped = registeredInListOrder(retyped_);
  retyped_.clear();
  for (Rigidbody2D* rb : retyped) {
    BodyRecord* r = rb->record_;
    if (!r || rb->bodyType() == r->appliedType) continue;
    r->body->SetType(toB2(rb->bodyType()));  // ends its contacts; they start again as the new type
    neighbours_.reset();  // a fixed body's proxies were re-placed
    sensors_.touchAll();
    kinematicBodies_ += (rb->bodyType() == BodyType::Kinematic) - (r->appliedType == BodyType::Kinematic);
    r->appliedType = rb->bodyType();
    movableBodies_ -= b2Bodies_[r->index] != nullptr;
    b2Bodies_[r->index] = r->appliedType == BodyType::Static ? nullptr : r->body;
    movableBodies_ += b2Bodies_[r->index] != nullptr;
    updateMass(*r);
    wake(*r);
  }
}

void PhysicsWorld::syncBodiesFromTransforms() {
  transformsChanged_ = hierarchyChanged_ || Transform::changeCount() != seenTransformChanges_;
  // Only the bodies the last synchronisation listed have frameChanged set.
  for (BodyRecord* r : framesChangedBodies_) r->frameChanged = false;
  framesChanged_ = false;
  framesChangedBodies_.clear();
  if (!transformsChanged_) {
    // No transform anywhere changed since every body was last seen: none was moved.
    forgetMoved();
    return;
  }
  if (hierarchyChanged_) {
    // Depths may have changed: every body is looked at, in list order.
    forgetMoved();
    for (auto& owned : bodies_) {
      BodyRecord& r = *owned;
      int depth = depthOf(*r.object);
      if (depth != r.depth) {
        r.depth = depth;
        writeOrderDirty_ = true;
      }
      syncBody(r);
    }
    return;
  }
  // The bodies whose objects may have moved are flagged: those, in list order, are all a look at
  // every body would place.
  // (Placing a body flags none.) What placing them reads is asked for a few bodies ahead.
  std::vector<std::uint32_t>& flagged = steppedScratch_;
  flagged.clear();
  forEachFlagged(movedSinceSync_, [&](std::size_t i) {
    movedSinceSync_[i] = 0;
    flagged.push_back(static_cast<std::uint32_t>(i));
  });
  constexpr std::size_t kRecordsAhead = 8, kEntriesAhead = 4, kTargetsAhead = 2;
  const std::size_t n = flagged.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k + kRecordsAhead < n) {
      const BodyRecord& ahead = *bodies_[flagged[k + kRecordsAhead]];
      prefetchRecord(ahead);
      __builtin_prefetch(&ahead.neighbours);
      neighbours_.prefetch(flagged[k + kRecordsAhead]);
    }
    if (k + kEntriesAhead < n)
      neighbours_.prefetchEntries(flagged[k + kEntriesAhead], bodies_[flagged[k + kEntriesAhead]]->neighbours);
    if (k + kTargetsAhead < n)
      neighbours_.prefetchTargets(*world_, flagged[k + kTargetsAhead], bodies_[flagged[k + kTargetsAhead]]->neighbours);
    syncBody(*bodies_[flagged[k]]);
  }
}

void PhysicsWorld::syncBody(BodyRecord& r) {
  if (!mayHaveMoved(r)) return;
  glm::mat4 world = r.object->transform().localToWorld();
  r.frameChanged = world != r.seenWorld;
  rememberSeen(r, world);
  if (!r.frameChanged) return;
  framesChanged_ = true;
  framesChangedBodies_.push_back(&r);
  Pose2D pose = poseFromMatrix(world);
  const b2Vec2& p = r.body->GetPosition();
  if (pose.position.x != p.x || pose.position.y != p.y || pose.angle != r.body->GetAngle()) {
    place(r, toB2(pose.position), pose.angle);
    wake(r);
  }
  r.synced = pose;
}

void PhysicsWorld::forgetMoved() { std::fill(movedSinceSync_.begin(), movedSinceSync_.end(), 0); }

void PhysicsWorld::refreshColliders() {
  layersChanged_ = SceneObject::layerVersion() != seenLayers_;
  seenLayers_ = SceneObject::layerVersion();
  // A collider needs a look only when one of its fields was set, its layer changed, or its
  // object moved (with its body or relative to it); when none of that happened anywhere, the
  // step leaves every collider as it is.
  const bool fieldsChanged = colliderFieldChanges() != seenFieldChanges_;
  seenFieldChanges_ = colliderFieldChanges();
  if (!fieldsChanged && !layersChanged_ && !framesChanged_ && !transformsChanged_) return;
  std::vector<BodyRecord*> resync;
  // When only transforms changed, and no collider changed body since the carried ones were
  // listed, a collider on its body's own object whose frame did not change has nothing to
  // follow: only the others are looked at, in the same order as by the whole walk.
  if (!fieldsChanged && !layersChanged_ && !hierarchyChanged_ && transformsChanged_ && attachments_ == attachmentsSeen_) {
    std::vector<Collider*> moved;
    collectMovedColliders(moved);
    for (Collider* c : moved)
      if (c->state_.body && !c->state_.needsBuild) refreshCollider(*c, resync, true);
  } else {
    for (Collider* c : colliders_)
      if (c->state_.body && !c->state_.needsBuild) refreshCollider(*c, resync, false);
    // Listed after the walk, which may itself rebuild fixtures.
    carried_.clear();
    for (Collider* c : colliders_)
      if (c->state_.body && &c->object() != c->state_.body->object) carried_.push_back(c);
    attachmentsSeen_ = attachments_;
  }
  std::sort(resync.begin(), resync.end());
  resync.erase(std::unique(resync.begin(), resync.end()), resync.end());
  for (BodyRecord* r : resync) {
    // Re-places the reshaped fixtures in the broad phase; contacts are kept.
    place(*r, r->body->GetPosition(), r->body->GetAngle());
    updateMass(*r);
    wake(*r);
  }
}

void PhysicsWorld::collectMovedColliders(std::vector<Collider*>& out) {
  out = carried_;
  for (BodyRecord* r : framesChangedBodies_)
    for (Collider* c : r->colliders)
      if (&c->object() == r->object) out.push_back(c);  // the carried ones are in already
  std::sort(out.begin(), out.end(),
            [](const Collider* a, const Collider* b) { return a->state_.index < b->state_.index; });
}

void PhysicsWorld::refreshCollider(Collider& c, std::vector<BodyRecord*>& resync, bool fieldsAsBuilt) {
  Collider::State& s = c.state_;
  BodyRecord& r = *s.body;
  SceneObject& o = c.object();
  if (!fieldsAsBuilt && (c.friction != s.builtFriction || c.bounciness != s.builtBounciness)) {
    s.builtFriction = c.friction;
    s.builtBounciness = c.bounciness;
    for (b2Fixture* f : s.fixtures) {
      f->SetFriction(c.friction);
      f->SetRestitution(c.bounciness);
    }
    for (b2ContactEdge* e = r.body->GetContactList(); e; e = e->next) {
      if (colliderOf(e->contact->GetFixtureA()) != &c && colliderOf(e->contact->GetFixtureB()) != &c) continue;
      e->contact->ResetFriction();
      e->contact->ResetRestitution();
    }
  }
  if (layersChanged_ && o.layer() != s.builtLayer) {
    s.builtLayer = o.layer();
    refilter(c);
  }
  bool paramsChanged = !fieldsAsBuilt && !c.shapeParamsEqual(s.built());
  bool triggerChanged = !fieldsAsBuilt && c.isTrigger != s.builtTrigger;
  bool own = &o == r.object;
  bool moved = r.frameChanged || (!own && o.transform().worldVersion() != s.seenVersion);
  if (!paramsChanged && !triggerChanged && !moved) return;
  glm::mat4 world = own ? r.seenWorld : o.transform().localToWorld();
  if (!own && !r.frameChanged && world == s.seenWorld && !paramsChanged && !triggerChanged) {
    s.seenVersion = o.transform().worldVersion();
    return;
  }
  if (!own) {  // one on its body's own object goes by the body's record instead
    s.seenWorld = world;
    s.seenVersion = o.transform().worldVersion();
  }
  Affine2 toBody = objectToBody(world, *r.body);
  if (!paramsChanged && !triggerChanged && nearlyEqual(toBody, s.builtToBody)) return;

  ShapeList shapes;
  c.buildShapes(toBody, shapes);
  scratchParams_.clear();
  c.shapeParams(scratchParams_);
  s.setBuilt(scratchParams_);
  s.builtToBody = toBody;
  if (!triggerChanged && shapesFit(s.fixtures, shapes)) {
    reportProblem(c, shapes.problem);
    reshape(s.fixtures, shapes);
    resync.push_back(&r);
    return;
  }
  dropFixtures(c);
  addFixtures(c, r, shapes);
}

void PhysicsWorld::applyMoves(float dt) {
  if (moves_.empty()) return;
  std::vector<Rigidbody2D*> asked = registeredInListOrder(moves_);
  moves_.clear();
  for (Rigidbody2D* rb : asked) {
    if (!rb->moveTarget_) continue;
    if (!rb->record_) {
      moves_.emplace_back(rb);  // applied once its body exists
      continue;
    }
    glm::vec2 target = *rb->moveTarget_;
    rb->moveTarget_.reset();
    BodyRecord& r = *rb->record_;
    b2Body& b = *r.body;
    if (b.GetType() == b2_kinematicBody && dt > 0) {
      if (!r.kinematicMove) kinematicMoves_.push_back(&r);
      r.kinematicMove = true;
      r.moveTarget = target;
      r.velocityBeforeMove = b.GetLinearVelocity();
      b2Vec2 p = b.GetPosition();
      b.SetLinearVelocity({(target.x - p.x) / dt, (target.y - p.y) / dt});
      b.SetAwake(true);
    } else {
      place(r, toB2(target), b.GetAngle());  // gravity and forces act this step
      wake(r);
    }
  }
}

void PhysicsWorld::finishMoves() {
  if (kinematicMoves_.empty()) return;
  std::vector<BodyRecord*> moved;
  moved.swap(kinematicMoves_);
  std::sort(moved.begin(), moved.end(), [](const BodyRecord* a, const BodyRecord* b) { return a->index < b->index; });
  for (BodyRecord* r : moved) {
    if (!r->kinematicMove) continue;
    r->kinematicMove = false;
    r->body->SetLinearVelocity(r->velocityBeforeMove);
    place(*r, toB2(r->moveTarget), r->body->GetAngle());  // exactly at the target
  }
}

void PhysicsWorld::noteAwakeBodies() {
  awakeInStep_.resize(b2Bodies_.size(), 0);
  if (awakeCount_ == movableBodies_) return;
  for (std::size_t i = 0; i < b2Bodies_.size(); ++i) {
    if (awakeInStep_[i] || !b2Bodies_[i] || !b2Bodies_[i]->IsAwake()) continue;
    awakeInStep_[i] = 1;
    ++awakeCount_;
  }
}

void PhysicsWorld::noteSteppedBodies() {
  if (!neighbours_.tracking()) return;  // no cache to keep up to date: no list to gather
  // As at write-back: only bodies awake before or after the step can have moved.
  std::vector<std::uint32_t>& stepped = steppedScratch_;
  stepped.clear();
  if (stepDt_ >= b2_timeToSleep) {
    for (std::size_t i = 0; i < b2Bodies_.size(); ++i)
      if (b2Bodies_[i]) stepped.push_back(static_cast<std::uint32_t>(i));
  } else if (awakeCount_ > 0) {
    forEachFlagged(awakeInStep_, [&](std::size_t i) { stepped.push_back(static_cast<std::uint32_t>(i)); });
  }
  neighbours_.bodiesMoved(*world_, stepped, b2Bodies_);
}

void PhysicsWorld::writeBack() {
  if (writeOrderDirty_) {
    writeOrder_.clear();
    for (auto& r : bodies_) writeOrder_.push_back(r.get());
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyRecord* a, const BodyRecord* b) {
      return std::tie(b->depth, a->id) < std::tie(a->depth, b->id);  // deepest first, then oldest
    });
    writeMovers_.clear();
    for (std::size_t i = 0; i < writeOrder_.size(); ++i) {
      writeOrder_[i]->writeRank = i;
      if (writeOrder_[i]->rigidbody) writeMovers_.push_back(writeOrder_[i]);
    }
    writeOrderDirty_ = false;
  }
  bool parentsMoved = false;
  auto writeAll = [&parentsMoved](const std::vector<BodyRecord*>& records) {
    constexpr std::size_t kRecordsAhead = 8, kBodiesAhead = 5, kTargetsAhead = 2;
    const std::size_t n = records.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i + kRecordsAhead < n) prefetchRecord(*records[i + kRecordsAhead]);
      if (i + kBodiesAhead < n) prefetchBodyPose(*records[i + kBodiesAhead]);
      if (i + kTargetsAhead < n) prefetchWriteTargets(*records[i + kTargetsAhead]);
      BodyRecord& r = *records[i];
      parentsMoved |= writeBodyPose(r) && !r.object->children().empty();
    }
  };
  // Only bodies awake before or after the step can have moved: a sleeping body is not simulated,
  // and a body Box2D wakes during a step (sleep timer reset) cannot fall asleep in that same
  // step unless the step is longer than the time it takes to fall asleep.
  if (stepDt_ >= b2_timeToSleep || awakeCount_ * 4 >= writeOrder_.size()) {
    writeAll(writeMovers_);
  } else if (awakeCount_ > 0) {
    std::vector<BodyRecord*> moved;
    moved.reserve(awakeCount_);
    for (std::size_t i = 0; i < awakeInStep_.size(); ++i)
      if (awakeInStep_[i]) moved.push_back(bodies_[i].get());
    std::sort(moved.begin(), moved.end(), [](const BodyRecord* a, const BodyRecord* b) { return a->writeRank < b->writeRank; });
    writeAll(moved);
  }
  std::fill(awakeInStep_.begin(), awakeInStep_.end(), 0);
  awakeCount_ = 0;
  if (parentsMoved) {
    // Bodies below a body that just moved were carried along through their transforms: place
    // them there now, so that body and transform agree when the step's callbacks run.
    // They are among the bodies flagged as moved since the synchronisation (write-back does not
    // flag the bodies it places): those below others, in write-back order.
    std::vector<BodyRecord*> below;
    forEachFlagged(movedSinceSync_, [&](std::size_t i) {
      if (bodies_[i]->depth > 0) below.push_back(bodies_[i].get());
    });
    std::sort(below.begin(), below.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->writeRank < b->writeRank; });
    for (BodyRecord* r : below) {
      if (!mayHaveMoved(*r)) continue;
      glm::mat4 world = r->object->transform().localToWorld();
      bool carried = world != r->seenWorld;
      rememberSeen(*r, world);
      if (!carried) continue;
      r->synced = poseFromMatrix(world);
      place(*r, toB2(r->synced.position), r->synced.angle);
      wake(*r);
    }
  }
  // Every body's transform is now seen: until some transform changes, none was moved.
  seenTransformChanges_ = Transform::changeCount();
}

void PhysicsWorld::place(BodyRecord& r, const b2Vec2& position, float angle) {
  leadPlacedBody(*world_, *r.body, b2Transform(position, b2Rot(angle)));
  r.body->SetTransform(position, angle);
  neighbours_.bodyMoved(*world_, static_cast<std::uint32_t>(r.index), *r.body);
}

void PhysicsWorld::wake(BodyRecord& r) {
  b2Body& b = *r.body;
  if (b.GetType() != b2_staticBody) b.SetAwake(true);
  if (b.GetType() == b2_dynamicBody) return;
  sensors_.touch(b);  // its overlaps with other non-dynamic bodies are looked at again
  // Box2D only updates contacts of moving bodies: bodies resting against a fixed or kinematic
  // body that jumped must wake to notice, as must those it now overlaps.
  for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->other->SetAwake(true);
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) wakeAround(r, *f);
}

void PhysicsWorld::wakeAround(BodyRecord& r, b2Fixture& fixture) {
  if (!fixture.GetBody()->IsEnabled()) return;
  // Every fixture whose broad-phase bounds overlap this one's, as QueryAABB gives them but in
  // another order: neither use depends on it (waking each is the same in any order, and the sensor
  // pass sorts what it finds among them by collider ids).
  std::vector<b2Fixture*>& found = neighbourScratch_;
  neighbours_.lookUp(*world_, fixture, r.neighbours, found);
  for (b2Fixture* f : found)
    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
  // Only kinematic bodies: with one, every step has a sensor pass, which uses and clears the notes.
  if (fixture.GetBody()->GetType() == b2_kinematicBody) sensors_.noteQuery(fixture, fixture.GetAABB(0), found);
}

}  // namespace ashblade
