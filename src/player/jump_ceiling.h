#pragma once
// Keeps the hero's jump-ceiling marker (PlayerControl::MaxJump) where a jump's push should end.
//
// The marker is a child of the hero, so by itself it would rise with every jump and the push
// would never end. Instead:
//   - while the hero stands on the ground outside a jump, the marker sits `jumpHeight` above
//     the hero's feet;
//   - otherwise it holds its world height, undoing the hero's motion that it is carried along by;
//   - when something else moved it (a spring puts it where the launch should end), it holds that
//     new height instead.
// The JumpCeilingSystem places every marker after each physics step, once the hero has moved and
// the step's contacts (springs) have run, so the hero's next step compares against the right
// height.

#include <glm/vec3.hpp>

#include "platform/core/ref.h"
#include "platform/reflect/type_builder_fwd.h"
#include "platform/runtime/runtime_system.h"
#include "platform/scene/component.h"

namespace ashblade {

class PlayerControl;
class Runtime;

class JumpCeiling : public Component {
 public:
  /// Height of the ceiling above the hero's feet while it stands, world units.
  float jumpHeight = 1.25f;

  /// The hero this marker belongs to: the PlayerControl on an ancestor (found when created).
  Ref<PlayerControl> hero() const { return hero_; }
  /// World height the marker holds.
  float height() const { return height_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  /// Places the marker before the first physics step.
  void onStart() override;
  /// Places the marker for the hero's next physics step.
  void follow();

  static void describe(TypeBuilder<JumpCeiling>& t);

 private:
  Ref<PlayerControl> hero_;
  bool placed_ = false;
  glm::vec3 placedLocal_{0.0f};  // local position this component gave the marker last
  float height_ = 0;
};

/// Runs JumpCeiling::follow for every active marker after each physics step (the markers list
/// themselves while enabled, so that no step walks the scene for them).
class JumpCeilingSystem : public RuntimeSystem {
 public:
  explicit JumpCeilingSystem(Runtime& runtime) : runtime_(runtime) {}
  void fixedStep(float dt) override;

 private:
  Runtime& runtime_;
};

}  // namespace ashblade
