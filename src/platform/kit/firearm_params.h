#pragma once
// How a kit character's equipped firearm handles. It belongs to the character, not to an item:
// the shop copies it from a kept character into a new one together with the look.
//
// Scene format (every key optional, unknown keys rejected):
//   "firearm": { "shotsPerSecond": 4, "magazineSize": 12, "reloadSeconds": 1.2,
//                "projectileSpeed": 18, "spreadDegrees": 2, "muzzleOffset": [0.6, 0.1] }

#include <glm/vec2.hpp>

namespace ashblade {

struct FirearmParams {
  float shotsPerSecond = 4;
  int magazineSize = 12;
  float reloadSeconds = 1.2f;
  /// World units per second.
  float projectileSpeed = 18;
  /// Half-angle of the random cone shots leave in.
  float spreadDegrees = 2;
  /// Where shots start, from the character's position, facing right.
  glm::vec2 muzzleOffset{0.6f, 0.1f};

  friend bool operator==(const FirearmParams&, const FirearmParams&) = default;
};

}  // namespace ashblade
