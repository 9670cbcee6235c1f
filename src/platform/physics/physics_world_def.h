#pragma once
// Settings of the physics world. A scene's top-level "physics" section sets some of them:
//
//   "physics": { "gravity": [0, -9.81], "fixedStep": 0.02, "ignoreLayerPairs": [["Enemy", "Pickup"]] }
//
// Keys left out keep the values the world was created with (the defaults below).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace ashblade {

struct PhysicsWorldDef {
  /// Acceleration of gravity, world units per second squared. Scene key "gravity".
  glm::vec2 gravity{0.0f, -9.81f};
  /// Length of one physics step, seconds of scaled game time; becomes Time::fixedDeltaTime when a
  /// scene loads. Scene key "fixedStep".
  float fixedStep = 0.02f;
  /// Solver passes per step: more make stacks and joints stiffer and cost more.
  int velocityIterations = 8;
  int positionIterations = 3;
  /// Bodies that have come to rest stop being simulated until something moves or touches them.
  bool allowSleeping = true;
  /// Whether overlap queries report trigger colliders too.
  bool queriesHitTriggers = true;
  /// Pairs of layers whose colliders never touch (either order). Scene key "ignoreLayerPairs",
  /// a list of [layer, layer] by name or number.
  std::vector<std::pair<int, int>> ignoreLayerPairs;
};

}  // namespace ashblade
