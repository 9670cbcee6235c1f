// The world's settings, queries, ignored pairs and the delivery of contact callbacks.

#include "platform/physics/physics_world.h"

#include "platform/physics/physics_section.h"
#include "platform/scene/scene_document.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_delivery.h"
#include "platform/physics/fixture_owner.h"
#include "platform/physics/fixture_shapes.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/transform_sync.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {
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
  tracker_.setSilenceTest(nobodyHearsStays);
  world_->SetContactFilter(&filter_);
  applySettings(def);
}

PhysicsWorld::~PhysicsWorld() {
  // The runtime destroys its objects before its systems; any component still registered here
  // forgets the world rather than reach it later.
  for (auto& r : bodies_) unwatchMoves(*r);  // their components are still there, and so their objects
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

void PhysicsWorld::sceneLoaded(const SceneDocument& document) {
  const nlohmann::json& scene = document.json;
  PhysicsWorldDef def = base_;
  if (scene.is_object() && scene.contains("physics")) {
    std::vector<std::string> errors;
    def = readPhysicsSection(scene["physics"], base_, [this](std::string_view n) { return runtime_.layerByName(n); },
                             errors);
    std::string name = scene.contains("name") && scene["name"].is_string() ? scene["name"].get<std::string>() : "(unnamed)";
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
  sensors_.touchAll();
  for (auto& r : bodies_) {
    for (b2Fixture* f = r->body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    if (r->body->GetType() != b2_staticBody) r->body->SetAwake(true);
  }
}

void PhysicsWorld::refilter(Collider& c) {
  const b2Filter kept = ContactFilter::filterFor(c.state_.builtLayer, filter_.hasIgnoredPairs(c.state_.id));
  for (b2Fixture* f : c.state_.fixtures) f->SetFilterData(kept);  // and refilters
  if (!c.state_.body) return;
  // Refilter ends filtered contacts at the next step but finds new pairs only at the end of it;
  // re-placing the body makes the next step look for them at its start.
  b2Body& b = *c.state_.body->body;
  place(*c.state_.body, b.GetPosition(), b.GetAngle());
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
  if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) return {};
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
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return {};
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
  std::uint64_t version = SceneObject::componentVersion();
  std::vector<StayingPair> staying;
  staying.swap(stayingScratch_);  // keeps its room from step to step
  tracker_.collectStaying(staying, version);  // pairs nobody hears are skipped
  delivering_ = true;
  for (std::size_t i : order) deliverEvent(runtime_, events[i]);
  // A component added during the callbacks may hear pairs passed over as silent: the pairs still
  // to come are then looked at again (callbacks start no pair; those they end reach nobody).
  if (SceneObject::componentVersion() != version) {
    version = SceneObject::componentVersion();
    staying.clear();
    tracker_.collectStaying(staying, version);
  }
  for (std::size_t i = 0; i < staying.size(); ++i) {
    prefetchStays(staying, i);
    deliverStay(runtime_, staying[i]);
    if (SceneObject::componentVersion() == version) continue;
    version = SceneObject::componentVersion();
    std::pair<std::uint64_t, std::uint64_t> next = staying[i].key;
    ++next.second;  // the first pair after this one
    staying.resize(i + 1);
    tracker_.collectStaying(staying, version, next);
  }
  staying.clear();
  stayingScratch_.swap(staying);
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
