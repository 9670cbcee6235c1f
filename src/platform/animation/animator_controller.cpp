/*
 * Finds the sprite frame a clip shows at a given play time, and turns state and parameter names
 * into vector indices by a linear search that gives nullopt for an unknown name.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>

namespace ashblade {

const SpriteFrame& AnimationClip::frameAt(double seconds) const {
  double t = seconds < 0 ? 0 : seconds;
  if (loop) t = std::fmod(t, static_cast<double>(length));
  // Frame i covers [end of i-1, end of i); past the end the last frame is held.
  auto it = std::upper_bound(frameEnds.begin(), frameEnds.end(), t,
                             [](double value, float end) { return value < static_cast<double>(end); });
  // With ends 0.25, 0.5 and 1.0, t = 0.25 gives index 1; t = 1.5 without looping gives 3, cut to 2
  // below.
  std::size_t index = static_cast<std::size_t>(it - frameEnds.begin());
  return frames[std::min(index, frames.size() - 1)];
}

std::optional<std::size_t> AnimatorController::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> AnimatorController::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return i;
  return std::nullopt;
}

}  // namespace ashblade
