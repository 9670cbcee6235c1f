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
  // Each Animator, its object, its controller name and its sprite lie apart in memory: asking
  // for them a few Animators ahead, in two steps (the second reads what the first brought in),
  // lets their reads overlap instead of waiting for one after the other.
  constexpr std::size_t kSelfAhead = 8, kPartsAhead = 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kSelfAhead < count)
      if (const Animator* ahead = animators_[i + kSelfAhead].get()) ahead->prefetchSelf();
    if (i + kPartsAhead < count)
      if (const Animator* ahead = animators_[i + kPartsAhead].get()) ahead->prefetchParts();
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
