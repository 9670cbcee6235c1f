/*
 * Keeps a rigidbody's settings in the component and passes changes on to Box2D once record_ shows
 * that its body exists. Until then setters store their value, and velocity, spin, forces and
 * impulses gather in pending fields. Type changes and moves wait for the world's fixed step, while
 * drag, gravity scale and velocity reach an existing body at once.
 */
#include "platform/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/physics/body_record.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

Rigidbody2D::~Rigidbody2D() {
  if (registered_) world_->rigidbodyDestroyed(*this);
}

void Rigidbody2D::onEnable() {
  if (PhysicsWorld* world = runtime().system<PhysicsWorld>()) world->rigidbodyEnabled(*this);
}

void Rigidbody2D::onDisable() {
  if (registered_) world_->rigidbodyDisabled(*this);
}

void Rigidbody2D::setBodyType(BodyType type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (record_) world_->rigidbodyTypeChanged(*this);
}

void Rigidbody2D::setMass(float kilograms) {
  mass_ = kilograms;
  if (record_) world_->rigidbodyMassChanged(*this);
}

void Rigidbody2D::setGravityScale(float scale) {
  gravityScale_ = scale;
  if (record_) record_->body->SetGravityScale(scale);
}

void Rigidbody2D::setLinearDrag(float drag) {
  linearDrag_ = drag;
  if (record_) record_->body->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
  angularDrag_ = drag;
  if (record_) record_->body->SetAngularDamping(drag);
}

// Takes the same path as a mass change because Box2D recomputes rotational inertia when rotation
// is fixed or released.
void Rigidbody2D::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (record_) world_->rigidbodyMassChanged(*this);
}

glm::vec2 Rigidbody2D::velocity() const {
  if (!record_) return pendingVelocity_;
  const b2Vec2& v = record_->body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(glm::vec2 velocity) {
  if (record_) record_->body->SetLinearVelocity({velocity.x, velocity.y});
  else pendingVelocity_ = velocity;
}

float Rigidbody2D::angularVelocity() const {
  // Box2D holds radians, while the pending value is already in degrees and needs no conversion.
  return record_ ? glm::degrees(record_->body->GetAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (freezeRotation_) degreesPerSecond = 0;
  if (record_) record_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
  else pendingAngularVelocity_ = degreesPerSecond;
}

void Rigidbody2D::addForce(glm::vec2 force) {
  if (bodyType_ != BodyType::Dynamic) return;
  if (record_) record_->body->ApplyForceToCenter({force.x, force.y}, true);
  else pendingForce_ += force;
}

void Rigidbody2D::addImpulse(glm::vec2 impulse) {
  if (bodyType_ != BodyType::Dynamic) return;
  // Without a body the impulse becomes a velocity change at the present mass: 6 on a mass of 2
  // adds 3. The floor of 1e-4 prevents division by zero.
  if (record_) record_->body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
  else pendingVelocity_ += impulse / std::max(mass_, 1e-4f);
}

void Rigidbody2D::movePosition(glm::vec2 target) {
  // A waiting target is only overwritten, so the body is not queued twice: asking for x = 1, then
  // x = 2 before the step moves it to 2. PhysicsWorld::applyMoves clears the target when it uses
  // it.
  bool queued = moveTarget_.has_value();
  moveTarget_ = target;
  if (!queued && registered_) world_->rigidbodyMoveAsked(*this);
}

glm::vec2 Rigidbody2D::position() const {
  // After each step the transform holds the body's pose; when game code has moved the object
  // since (a respawn, a platform carrying it), the transform is the newer truth and the body
  // follows it at the next step.
  return glm::vec2(transform().position());
}

bool Rigidbody2D::isAwake() const { return record_ && record_->body->IsAwake(); }

void Rigidbody2D::wakeUp() {
  if (record_) record_->body->SetAwake(true);
}

}  // namespace ashblade
