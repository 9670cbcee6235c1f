#include "platform/animation/animation_system.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void AnimationSystem::track(Animator& animator) { animators_.emplace_back(animator); }

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return !a.empty(); }));
}

void AnimationSystem::frameUpdate(float dt) {
  // Animators created by events during this loop join from the next frame on.
  const std::size_t count = animators_.size();
  bool anyGone = false;
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (!a) {
      anyGone = true;
      continue;
    }
    if (!a->isActiveAndEnabled()) continue;
    runtime_.invoke(*a, "animation", [a, dt] { a->advance(dt); });
  }
  if (anyGone)
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.empty(); }),
                     animators_.end());
}

}  // namespace ashblade
