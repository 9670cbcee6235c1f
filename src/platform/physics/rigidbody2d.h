#pragma once
// A physics body for its object: the object's colliders, and those of descendants without a
// Rigidbody2D of their own, move with it. After each physics step the body's pose is written to
// the object's transform (world position and z angle; the object's parent and any turn about y
// are kept). Moving the object through its Transform (setPosition, translate, re-parenting under
// a moving platform) moves the body there before the next step, keeping its velocity.
//
// Fields (content names): bodyType ("Dynamic", "Kinematic", "Static"), mass, gravityScale,
// linearDrag, angularDrag, freezeRotation. A body type change takes effect at the next physics
// step; the others at once. A disabled Rigidbody2D takes its colliders out of the simulation.

#include <cstddef>
#include <optional>

#include <glm/glm.hpp>

#include "platform/physics/body_type.h"
#include "platform/physics/contact_listeners.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace ashblade {

class PhysicsWorld;
class Collider;
struct BodyRecord;
struct ContactDelivery;

class Rigidbody2D final : public Component {
 public:
  ~Rigidbody2D() override;

  BodyType bodyType() const { return bodyType_; }
  void setBodyType(BodyType type);
  /// Mass in kilograms (default 1), spread over the body's solid colliders by their area.
  /// Values of zero or less are taken as a small positive mass.
  float mass() const { return mass_; }
  void setMass(float kilograms);
  /// Multiplier of the world's gravity for this body (default 1).
  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float scale);
  /// Linear damping, 1/seconds (default 0): each step v *= 1 / (1 + dt * linearDrag).
  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float drag);
  /// Angular damping, 1/seconds (default 0.05).
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  /// The body never turns (characters).
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  /// Velocity in world units per second.
  glm::vec2 velocity() const;
  void setVelocity(glm::vec2 velocity);
  /// Angular velocity in degrees per second, counter-clockwise (always 0 with freezeRotation).
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// A continuous force in newtons at the centre of mass, for the next step only: over that step
  /// of length dt the velocity changes by force * dt / mass (plus gravity). Call it every fixed
  /// update to keep pushing. Dynamic bodies only.
  void addForce(glm::vec2 force);
  /// An instant change of momentum (newton seconds): velocity changes by impulse / mass at once.
  /// Dynamic bodies only.
  void addImpulse(glm::vec2 impulse);
  /// Moves the body to `target` (world position) during the next step. A kinematic body travels
  /// there with the velocity that covers the distance in that step (so it carries and pushes what
  /// it meets), then resumes its own velocity. A dynamic or static body is placed at the target at
  /// the start of the next step, keeping its current velocity, so gravity and forces still act
  /// during that step. The last call before a step wins.
  void movePosition(glm::vec2 target);
  /// World position of the body: its object's, which game code may have moved since the last step.
  glm::vec2 position() const;
  /// Whether the body is currently simulated or resting (asleep).
  bool isAwake() const;
  void wakeUp();

  void onEnable() override;
  void onDisable() override;

  static void describe(TypeBuilder<Rigidbody2D>& t);

 private:
  friend class PhysicsWorld;
  friend struct ContactDelivery;

  BodyType bodyType_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  float gravityScale_ = 1.0f;
  float linearDrag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;

  // Bookkeeping of the physics world.
  PhysicsWorld* world_ = nullptr;
  bool registered_ = false;
  std::size_t index_ = 0;  // place in the world's list
  BodyRecord* record_ = nullptr;
  /// Set before the body exists; applied when it is created.
  glm::vec2 pendingVelocity_{0.0f};
  float pendingAngularVelocity_ = 0.0f;
  glm::vec2 pendingForce_{0.0f};
  std::optional<glm::vec2> moveTarget_;
  ContactListenerCache listeners_;
};

}  // namespace ashblade
