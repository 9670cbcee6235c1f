#pragma once
// Where the hero is and how many lives it has, for the heat maps of a run; nullopt when no hero
// is active (menus, the shop).

#include <optional>

#include <glm/glm.hpp>

namespace ashblade {

class Runtime;

struct HeroSample {
  /// World position of the hero's feet.
  glm::vec2 position{0};
  /// Lives left; a drop between two samples is a death.
  int lives = 0;
};

std::optional<HeroSample> heroSample(Runtime& runtime);

}  // namespace ashblade
