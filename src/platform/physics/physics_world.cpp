#include "platform/physics/physics_world.h"

#include <algorithm>
#include <tuple>

#include "platform/physics/collider.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/fixture_owner.h"
#include "platform/physics/fixture_shapes.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/transform_sync.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

const b2Shape* shapeOf(const ShapeSpec& spec) {
  return std::visit([](const auto& s) -> const b2Shape* { return &s; }, spec);
}

class FixtureCollector : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

std::vector<Ref<Collider>> sortedUnique(std::vector<Collider*>& hits) {
  std::sort(hits.begin(), hits.end(), [](const Collider* a, const Collider* b) { return a->physicsId() < b->physicsId(); });
  hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
  std::vector<Ref<Collider>> out;
  out.reserve(hits.size());
  for (Collider* c : hits) out.emplace_back(c);
  return out;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, PhysicsWorldDef def)
    : runtime_(runtime), base_(def), settings_(def), world_(std::make_unique<b2World>(toB2(def.gravity))) {
  world_->SetContactListener(&tracker_);
  world_->SetContactFilter(&filter_);
  applySettings(def);
}

PhysicsWorld::~PhysicsWorld() {
  // The runtime destroys its objects before its systems; any component still registered here
  // forgets the world rather than reach it later.
  for (Collider* c : colliders_) c->state_ = Collider::State{};
  for (Rigidbody2D* rb : rigidbodies_) {
    rb->world_ = nullptr;
    rb->registered_ = false;
    rb->record_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
}

// ---------------------------------------------------------------------------------------------
// Settings

void PhysicsWorld::sceneLoaded(const nlohmann::json& scene) {
  PhysicsWorldDef def = base_;
  if (scene.is_object() && scene.contains("physics")) {
    std::vector<std::string> errors;
    def = readPhysicsSection(scene["physics"], base_, [this](std::string_view n) { return runtime_.layerByName(n); },
                             errors);
    std::string name = scene.value("name", std::string("(unnamed)"));
    for (const std::string& e : errors) runtime_.log().error("scene \"" + name + "\": " + e);
  }
  applySettings(def);
  runtime_.time().setFixedDeltaTime(def.fixedStep);
}

void PhysicsWorld::applySettings(const PhysicsWorldDef& def) {
  settings_ = def;
  world_->SetGravity(toB2(def.gravity));
  world_->SetAllowSleeping(def.allowSleeping);
  filter_.layers().reset();
  for (auto [a, b] : def.ignoreLayerPairs) filter_.layers().set(a, b, false);
  refilterAll();
}

void PhysicsWorld::setGravity(glm::vec2 gravity) {
  settings_.gravity = gravity;
  world_->SetGravity(toB2(gravity));
  for (auto& r : bodies_)
    if (r->body->GetType() == b2_dynamicBody) r->body->SetAwake(true);
}

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
  filter_.layers().set(layerA, layerB, collide);
  refilterAll();
}

void PhysicsWorld::refilterAll() {
  for (auto& r : bodies_) {
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
  }
}

void PhysicsWorld::refilter(Collider& c) {
  for (b2Fixture* f : c.state_.fixtures) f->Refilter();
  if (!c.state_.body) return;
  // Refilter ends filtered contacts at the next step but finds new pairs only at the end of it;
  // re-placing the body makes the next step look for them at its start.
  b2Body& b = *c.state_.body->body;
  b.SetTransform(b.GetPosition(), b.GetAngle());
  wake(*c.state_.body);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (!a.state_.registered || !b.state_.registered) {
    runtime_.log().warning("ignoreCollision: \"" + (a.state_.registered ? b : a).object().path() +
                           "\" has no active collider in the physics world; nothing changed");
    return;
  }
  if (filter_.ignored(a.state_.id, b.state_.id) == ignore) return;
  filter_.setIgnored(a.state_.id, b.state_.id, ignore);
  refilter(a);
  refilter(b);
}

bool PhysicsWorld::isIgnoringCollision(const Collider& a, const Collider& b) const {
  return a.state_.registered && b.state_.registered && filter_.ignored(a.state_.id, b.state_.id);
}

// ---------------------------------------------------------------------------------------------
// Queries

std::vector<Ref<Collider>> PhysicsWorld::overlapCircle(glm::vec2 center, float radius, LayerMask mask) {
  if (!delivering_) buildPending(false);
  if (!(radius >= 0)) return {};
  b2CircleShape circle;
  circle.m_p = toB2(center);
  circle.m_radius = radius;
  b2AABB box;
  box.lowerBound = toB2(center - glm::vec2(radius));
  box.upperBound = toB2(center + glm::vec2(radius));
  FixtureCollector q;
  world_->QueryAABB(&q, box);
  b2Transform identity;
  identity.SetIdentity();
  std::vector<Collider*> hits;
  for (b2Fixture* f : q.found) {
    Collider* c = colliderOf(f);
    if (!c || !c->isActiveAndEnabled() || !mask.contains(c->object().layer())) continue;
    if (f->IsSensor() && !settings_.queriesHitTriggers) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())) hits.push_back(c);
  }
  return sortedUnique(hits);
}

std::vector<Ref<Collider>> PhysicsWorld::overlapPoint(glm::vec2 point, LayerMask mask) {
  if (!delivering_) buildPending(false);
  b2AABB box;
  box.lowerBound = toB2(point);
  box.upperBound = toB2(point);
  FixtureCollector q;
  world_->QueryAABB(&q, box);
  std::vector<Collider*> hits;
  for (b2Fixture* f : q.found) {
    Collider* c = colliderOf(f);
    if (!c || !c->isActiveAndEnabled() || !mask.contains(c->object().layer())) continue;
    if (f->IsSensor() && !settings_.queriesHitTriggers) continue;
    if (f->TestPoint(toB2(point))) hits.push_back(c);
  }
  return sortedUnique(hits);
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::fixedStep(float dt) {
  ++step_;
  tracker_.setStep(step_);
  checkOwnersAndTypes();
  syncBodiesFromTransforms();
  buildPending(true);
  refreshColliders();
  applyMoves(dt);
  world_->Step(dt, settings_.velocityIterations, settings_.positionIterations);
  finishMoves();
  sensors_.update(*world_);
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
  for (Collider* c : colliders_)
    if (!c->state_.needsBuild && ownerChanged(*c)) markForBuild(*c);
  for (Rigidbody2D* rb : rigidbodies_) {
    BodyRecord* r = rb->record_;
    if (!r || rb->bodyType() == r->appliedType) continue;
    r->body->SetType(toB2(rb->bodyType()));  // ends its contacts; they start again as the new type
    r->appliedType = rb->bodyType();
    updateMass(*r);
    wake(*r);
  }
}

void PhysicsWorld::syncBodiesFromTransforms() {
  for (auto& owned : bodies_) {
    BodyRecord& r = *owned;
    int depth = depthOf(*r.object);
    if (depth != r.depth) {
      r.depth = depth;
      writeOrderDirty_ = true;
    }
    glm::mat4 world = r.object->transform().localToWorld();
    r.frameChanged = world != r.seenWorld;
    if (!r.frameChanged) continue;
    r.seenWorld = world;
    Pose2D pose = poseFromMatrix(world);
    const b2Vec2& p = r.body->GetPosition();
    if (pose.position.x != p.x || pose.position.y != p.y || pose.angle != r.body->GetAngle()) {
      r.body->SetTransform(toB2(pose.position), pose.angle);  // velocity kept
      wake(r);
    }
    r.synced = pose;
  }
}

void PhysicsWorld::refreshColliders() {
  std::vector<BodyRecord*> resync;
  for (Collider* c : colliders_)
    if (c->state_.body && !c->state_.needsBuild) refreshCollider(*c, resync);
  std::sort(resync.begin(), resync.end());
  resync.erase(std::unique(resync.begin(), resync.end()), resync.end());
  for (BodyRecord* r : resync) {
    // Re-places the reshaped fixtures in the broad phase; contacts are kept.
    r->body->SetTransform(r->body->GetPosition(), r->body->GetAngle());
    updateMass(*r);
    wake(*r);
  }
}

void PhysicsWorld::refreshCollider(Collider& c, std::vector<BodyRecord*>& resync) {
  Collider::State& s = c.state_;
  BodyRecord& r = *s.body;
  SceneObject& o = c.object();
  if (c.friction != s.builtFriction || c.bounciness != s.builtBounciness) {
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
  if (o.layer() != s.builtLayer) {
    s.builtLayer = o.layer();
    refilter(c);
  }
  scratchParams_.clear();
  c.shapeParams(scratchParams_);
  bool paramsChanged = scratchParams_ != s.builtParams;
  bool triggerChanged = c.isTrigger != s.builtTrigger;
  glm::mat4 world;
  bool moved;
  if (&o == r.object) {
    world = r.seenWorld;
    moved = r.frameChanged;
  } else {
    world = o.transform().localToWorld();
    moved = r.frameChanged || world != s.seenWorld;
  }
  if (!paramsChanged && !triggerChanged && !moved) return;
  s.seenWorld = world;
  Affine2 toBody = objectToBody(world, *r.body);
  if (!paramsChanged && !triggerChanged && nearlyEqual(toBody, s.builtToBody)) return;

  ShapeList shapes;
  c.buildShapes(toBody, shapes);
  s.builtParams = scratchParams_;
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
  for (Rigidbody2D* rb : rigidbodies_) {
    if (!rb->moveTarget_ || !rb->record_) continue;
    glm::vec2 target = *rb->moveTarget_;
    rb->moveTarget_.reset();
    BodyRecord& r = *rb->record_;
    b2Body& b = *r.body;
    if (b.GetType() == b2_kinematicBody && dt > 0) {
      r.kinematicMove = true;
      r.moveTarget = target;
      r.velocityBeforeMove = b.GetLinearVelocity();
      b2Vec2 p = b.GetPosition();
      b.SetLinearVelocity({(target.x - p.x) / dt, (target.y - p.y) / dt});
      b.SetAwake(true);
    } else {
      b.SetTransform(toB2(target), b.GetAngle());  // velocity kept; gravity and forces act this step
      wake(r);
    }
  }
}

void PhysicsWorld::finishMoves() {
  for (auto& r : bodies_) {
    if (!r->kinematicMove) continue;
    r->kinematicMove = false;
    r->body->SetLinearVelocity(r->velocityBeforeMove);
    r->body->SetTransform(toB2(r->moveTarget), r->body->GetAngle());  // exactly at the target
  }
}

void PhysicsWorld::writeBack() {
  if (writeOrderDirty_) {
    writeOrder_.clear();
    for (auto& r : bodies_) writeOrder_.push_back(r.get());
    std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyRecord* a, const BodyRecord* b) {
      return std::tie(b->depth, a->id) < std::tie(a->depth, b->id);  // deepest first, then oldest
    });
    writeOrderDirty_ = false;
  }
  bool parentsMoved = false;
  for (BodyRecord* r : writeOrder_) parentsMoved |= writeBodyPose(*r) && !r->object->children().empty();
  if (!parentsMoved) return;
  // Bodies below a body that just moved were carried along through their transforms: place them
  // there now, so that body and transform agree when the step's callbacks run.
  for (BodyRecord* r : writeOrder_) {
    if (r->depth == 0) continue;
    glm::mat4 world = r->object->transform().localToWorld();
    if (world == r->seenWorld) continue;
    r->seenWorld = world;
    r->synced = poseFromMatrix(world);
    r->body->SetTransform(toB2(r->synced.position), r->synced.angle);
    wake(*r);
  }
}

void PhysicsWorld::wake(BodyRecord& r) {
  b2Body& b = *r.body;
  if (b.GetType() != b2_staticBody) b.SetAwake(true);
  if (b.GetType() == b2_dynamicBody) return;
  // Box2D only updates contacts of moving bodies: bodies resting against a fixed or kinematic
  // body that jumped must wake to notice, as must those it now overlaps.
  for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->other->SetAwake(true);
  for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) wakeAround(*f);
}

void PhysicsWorld::wakeAround(b2Fixture& fixture) {
  if (!fixture.GetBody()->IsEnabled()) return;
  FixtureCollector q;
  world_->QueryAABB(&q, fixture.GetAABB(0));
  for (b2Fixture* f : q.found)
    if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
}

// ---------------------------------------------------------------------------------------------
// Joining and leaving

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

void PhysicsWorld::rigidbodyMassChanged(Rigidbody2D& rb) {
  if (BodyRecord* r = rb.record_) {
    r->body->SetFixedRotation(rb.freezeRotation());  // also stops any turning
    updateMass(*r);
  }
}

void PhysicsWorld::markForBuild(Collider& c) {
  if (c.state_.needsBuild) return;
  c.state_.needsBuild = true;
  toBuild_.push_back(&c);
}

void PhysicsWorld::markSubtreeForBuild(SceneObject& root) {
  for (const auto& component : root.components())
    if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->state_.registered) markForBuild(*c);
  for (SceneObject* child : root.children()) markSubtreeForBuild(*child);
}

void PhysicsWorld::buildPending(bool allowRebuilds) {
  // Bodies first: a Rigidbody2D without colliders still falls.
  for (Rigidbody2D* rb : rigidbodies_)
    if (!rb->record_ && rb->isActiveAndEnabled()) ensureBody(*rb);
  if (toBuild_.empty()) return;
  std::vector<Collider*> list;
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
  bool inPlace = s.body && simulated && s.owner == owner && (owner ? s.body == target : s.body->rigidbody == nullptr);
  s.ancestors = std::move(ancestors);
  if (inPlace) return;
  if (s.body) destroyFixtures(c);
  s.owner = owner;
  if (!simulated) return;
  if (!target) target = &createRecord(c.object(), nullptr, BodyType::Static);
  createFixtures(c, *target);
}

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

BodyRecord& PhysicsWorld::createRecord(SceneObject& object, Rigidbody2D* rb, BodyType type) {
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& r = *owned;
  r.object = &object;
  r.rigidbody = rb;
  r.id = nextBodyId_++;
  r.seenWorld = object.transform().localToWorld();
  r.synced = poseFromMatrix(r.seenWorld);
  r.frameChanged = false;
  r.depth = depthOf(object);
  r.appliedType = type;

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
  def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
  r.body = world_->CreateBody(&def);
  r.index = bodies_.size();
  bodies_.push_back(std::move(owned));
  writeOrderDirty_ = true;
  return r;
}

void PhysicsWorld::destroyRecord(BodyRecord& r) {
  for (b2Fixture* f = r.body->GetFixtureList(); f; f = f->GetNext()) sensors_.forgetFixture(f);
  world_->DestroyBody(r.body);  // reports the end of its touching contacts
  for (Collider* c : r.colliders) {
    c->state_.body = nullptr;
    c->state_.fixtures.clear();
  }
  if (r.rigidbody) r.rigidbody->record_ = nullptr;
  std::size_t i = r.index;
  std::unique_ptr<BodyRecord> doomed = std::move(bodies_[i]);
  if (i + 1 != bodies_.size()) {
    bodies_[i] = std::move(bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();
  writeOrderDirty_ = true;
}

void PhysicsWorld::createFixtures(Collider& c, BodyRecord& r) {
  glm::mat4 world = c.object().transform().localToWorld();
  Affine2 toBody = objectToBody(world, *r.body);
  ShapeList shapes;
  c.buildShapes(toBody, shapes);
  scratchParams_.clear();
  c.shapeParams(scratchParams_);
  c.state_.builtParams = scratchParams_;
  c.state_.builtToBody = toBody;
  c.state_.seenWorld = world;
  addFixtures(c, r, shapes);
}

void PhysicsWorld::addFixtures(Collider& c, BodyRecord& r, const ShapeList& shapes) {
  Collider::State& s = c.state_;
  reportProblem(c, shapes.problem);
  for (const ShapeSpec& spec : shapes.shapes) {
    b2FixtureDef def;
    def.shape = shapeOf(spec);
    def.friction = c.friction;
    def.restitution = c.bounciness;
    def.density = c.isTrigger ? 0.0f : 1.0f;
    def.isSensor = c.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    s.fixtures.push_back(r.body->CreateFixture(&def));
  }
  s.builtTrigger = c.isTrigger;
  s.builtFriction = c.friction;
  s.builtBounciness = c.bounciness;
  s.builtLayer = c.object().layer();
  if (s.body != &r) {
    s.body = &r;
    r.colliders.push_back(&c);
  }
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
  s.fixtures.clear();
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
}

void PhysicsWorld::updateMass(BodyRecord& r) {
  if (r.rigidbody) applyMass(*r.body, r.rigidbody->mass());
}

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
  Collider::State& s = c.state_;
  filter_.forget(s.id);
  std::size_t i = s.index;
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
  rb.moveTarget_.reset();
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void PhysicsWorld::deliverStepContacts() {
  std::vector<ContactEvent> events = tracker_.takeEvents();
  // Box2D reports a step's changes in its own order. Callbacks get the exits of contacts that
  // existed before first (so moving from one zone into the next reads as leaving, then entering),
  // then the enters, then the exits of contacts that began and ended within this step.
  std::vector<std::pair<Handle, Handle>> enteredNow;
  std::vector<int> rank(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent& e = events[i];
    std::pair<Handle, Handle> key{e.a.handle(), e.b.handle()};
    if (e.phase == ContactEvent::Phase::Enter) {
      rank[i] = 1;
      enteredNow.push_back(key);
    } else {
      rank[i] = std::find(enteredNow.begin(), enteredNow.end(), key) != enteredNow.end() ? 2 : 0;
    }
  }
  std::vector<std::size_t> order(events.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return rank[x] < rank[y]; });
  std::vector<StayingPair> staying;
  tracker_.collectStaying(staying);
  delivering_ = true;
  for (std::size_t i : order) deliverEvent(runtime_, events[i]);
  for (const StayingPair& p : staying) deliverStay(runtime_, p);
  delivering_ = false;
  deliverQueued();
}

void PhysicsWorld::deliverQueued() {
  if (delivering_) return;
  // Removals asked for during callbacks run now; their exit callbacks may ask for more.
  while (tracker_.hasEvents() || !deferred_.empty()) {
    if (!tracker_.hasEvents()) {
      Removal r = deferred_.front();
      deferred_.erase(deferred_.begin());
      perform(r);
      continue;
    }
    std::vector<ContactEvent> events = tracker_.takeEvents();
    delivering_ = true;
    for (const ContactEvent& e : events) deliverEvent(runtime_, e);
    delivering_ = false;
  }
}

void PhysicsWorld::perform(const Removal& r) {
  // Skipped when the component came back (re-enabled) before its turn.
  if (r.collider && r.collider->state_.registered && !r.collider->isActiveAndEnabled()) removeCollider(*r.collider);
  if (r.rigidbody && r.rigidbody->registered_ && !r.rigidbody->isActiveAndEnabled()) removeRigidbody(*r.rigidbody);
}

}  // namespace ashblade
