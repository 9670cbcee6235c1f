#pragma once
// Advances every active Animator once per frame, after the frame updates and timed routines, by
// the frame's scaled time (so a paused game, time scale 1e-5, all but freezes its animations).
// Animators are advanced in the order they were created. One pass of an Animator:
//   1. the transitions are evaluated (any-state ones first, then the current state's, each list
//      in file order); the first whose conditions hold is taken and consumes its triggers, the
//      old state's exit hooks and the new state's enter hooks run. At most one per pass.
//   2. the state's time moves on by frame time x Animator speed x state speed, and every clip
//      event whose time was passed is called, once per pass of the clip, in time order; a state
//      entered since the last pass also has its events at time 0 called.
//   3. the state's update hooks run (also in the pass the state was entered).
//   4. the SpriteRenderer is given the current frame's image and source rectangle.
//
// Game code adds its state hook classes through hooks():
//   runtime.system<AnimationSystem>()->hooks().add<Die>("Die");

#include <cstddef>
#include <vector>

#include "platform/animation/controller_library.h"
#include "platform/animation/hook_registry.h"
#include "platform/core/ref.h"
#include "platform/runtime/runtime_system.h"

namespace ashblade {

class Animator;
class Runtime;

class AnimationSystem : public RuntimeSystem {
 public:
  explicit AnimationSystem(Runtime& runtime) : runtime_(runtime), controllers_(runtime, hooks_) {}

  HookRegistry& hooks() { return hooks_; }
  ControllerLibrary& controllers() { return controllers_; }

  /// Includes an Animator in the passes; Animators do this themselves when created.
  void track(Animator& animator);
  /// Animators still alive that the passes know of.
  std::size_t animatorCount() const;

  void frameUpdate(float dt) override;

 private:
  Runtime& runtime_;
  HookRegistry hooks_;
  ControllerLibrary controllers_;
  std::vector<Ref<Animator>> animators_;
};

}  // namespace ashblade
