#pragma once
// Base of the 2D colliders (box, capsule, circle, edge). A collider belongs to the Rigidbody2D on
// its own object or, failing that, on its nearest ancestor, and moves with that body; a collider
// with no Rigidbody2D above it is fixed in the world (a static body of its own, which still follows
// its object when game code moves it).
//
// The outline is given in the collider object's own space and follows the object's world
// transform: position, rotation, scale (lossyScale) and mirroring, so a character turned 180
// degrees about y has its child colliders on its other side. The collision layer is the object's
// layer. The component's enabled flag switches the collider on and off.
//
// Fields (content names): isTrigger, friction, bounciness, offset, plus the shape's own. Changes
// take effect at the next physics step. Fields are set by assignment (see ColliderField).
//
// A trigger collider does not push: it reports onTriggerEnter/Stay/Exit to the components of its
// object (and of its Rigidbody2D's object when that is a different one). Solid colliders report
// onCollisionEnter/Stay/Exit the same way. PhysicsWorld says when each is called and what game
// code may do inside them.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/affine2.h"
#include "platform/physics/body_record.h"
#include "platform/physics/collider_field.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/contact_listeners.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/scene/component.h"

class b2Fixture;

namespace ashblade {

class PhysicsWorld;
class Rigidbody2D;
struct ContactDelivery;

class Collider : public Component {
 public:
  ~Collider() override;

  /// Reports overlaps (trigger callbacks) instead of colliding.
  ColliderField<bool> isTrigger = false;
  /// Friction coefficient, 0 (ice) and up; two colliders combine as sqrt(a * b).
  ColliderField<float> friction = 0.4f;
  /// Restitution, 0 (no bounce) to 1 (elastic); two colliders combine as the larger.
  ColliderField<float> bounciness = 0.0f;
  /// Centre of the shape in the object's own space (world units before scale).
  ColliderField<glm::vec2> offset = glm::vec2(0.0f);

  /// The Rigidbody2D this collider moves with; null when it is fixed in the world or not yet
  /// part of the simulation (colliders join at the next physics step or query).
  Rigidbody2D* attachedRigidbody() const { return state_.body ? state_.body->rigidbody : nullptr; }
  /// Whether the collider currently has shapes in the simulation.
  bool inSimulation() const { return !state_.fixtures.empty(); }
  /// The Box2D shapes built for this collider (empty until it joins the simulation).
  const std::vector<b2Fixture*>& fixtures() const { return state_.fixtures; }
  /// Order in which colliders joined the simulation (0 while not part of it); contact callbacks
  /// and query results follow this order.
  std::uint64_t physicsId() const { return state_.registered ? state_.id : 0; }

  void onEnable() override;
  void onDisable() override;

  /// Appends the shapes of this collider to `out`. `toBody` maps the object's own x-y plane into
  /// the frame of the body the shapes are built on (scale and mirroring included).
  virtual void buildShapes(const Affine2& toBody, ShapeList& out) const = 0;
  /// Appends the values the shape is built from (besides the transform), so that the world can
  /// see when game code changes one.
  virtual void shapeParams(std::vector<float>& out) const = 0;
  /// Whether shapeParams would give exactly `built`; colliders with a few fixed values compare
  /// them in place, as the world asks this of every collider at each step after some collider
  /// field was set or something moved.
  virtual bool shapeParamsEqual(std::span<const float> built) const;

  /// Registers the fields shared by all colliders; each collider's describe calls it.
  template <class T>
  static void describeCommon(TypeBuilder<T>& t);

 private:
  friend class PhysicsWorld;
  friend struct ContactDelivery;

  // Bookkeeping of the physics world; nothing here is game-facing.
  struct State {
    // What each step reads first, together (it looks at every collider).
    BodyRecord* body = nullptr;
    /// Next to the body, which contact delivery reads with it.
    ContactListenerCache listeners;
    bool registered = false;
    bool needsBuild = false;
    // What the fixtures were built from.
    bool builtTrigger = false;
    int builtLayer = 0;
    float builtFriction = 0, builtBounciness = 0;
    /// The object's transform worldVersion when seenWorld was read. Both are kept for a
    /// collider on the body of another object only (set when its fixtures are made, and then as
    /// it is looked at); one on its body's own object goes by the body's record.
    std::uint32_t seenVersion = 0;
    /// shapeParams as built: in place when there are few, else in builtParams.
    std::uint32_t builtCount = 0;
    std::array<float, 6> builtInline{};
    std::vector<float> builtParams;

    PhysicsWorld* world = nullptr;
    /// Registration order: orders contact pairs and query results.
    std::uint64_t id = 0;
    std::size_t index = 0;  // place in the world's collider list
    /// Owner found when last built: the Rigidbody2D (maybe disabled, then not simulated), or null.
    Rigidbody2D* owner = nullptr;
    std::vector<b2Fixture*> fixtures;
    /// Parents from the object up to the owner's object (or to the root when there is no owner),
    /// checked each step to notice re-parenting.
    std::vector<SceneObject*> ancestors;
    Affine2 builtToBody;
    glm::mat4 seenWorld{0.0f};
    std::string reportedProblem;

    std::span<const float> built() const {
      if (builtCount <= builtInline.size()) return {builtInline.data(), builtCount};
      return builtParams;
    }
    void setBuilt(const std::vector<float>& params) {
      builtCount = static_cast<std::uint32_t>(params.size());
      if (params.size() <= builtInline.size()) std::copy(params.begin(), params.end(), builtInline.begin());
      else builtParams = params;
    }
  };
  State state_;
};

}  // namespace ashblade
