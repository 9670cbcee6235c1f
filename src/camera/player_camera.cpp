#include "camera/player_camera.h"

#include "platform/runtime/runtime.h"

namespace ashblade {

namespace {

/// Below the minimum gives the minimum; otherwise above the maximum gives the maximum.
float clampLowFirst(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return max;
  return v;
}

}  // namespace

void PlayerCamera::onStart() { target = runtime().findByName("Player"); }

void PlayerCamera::onLateUpdate() {
  glm::vec3 p = target->transform().position();
  transform().setPosition({clampLowFirst(p.x, MinX, MaxX), clampLowFirst(p.y, MinY, MaxY), -4});
}

}  // namespace ashblade
