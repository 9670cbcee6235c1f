/*
 * Eases the camera towards its target once per frame.
 */
#include "camera/camera_controller.h"

#include <algorithm>

#include "platform/runtime/runtime.h"

namespace ashblade {

void CameraController::onUpdate() {
  glm::vec3 target = Target->transform().position();
  glm::vec3 desired{target.x, target.y + PosY, -100};
  // At Smoothvalue 2 a 0.1 s frame covers 0.2 of the gap; from 0.5 s on, the clamp lands exactly
  // on the target.
  float t = std::clamp(runtime().time().deltaTime() * static_cast<float>(Smoothvalue), 0.0f, 1.0f);
  glm::vec3 current = transform().position();
  transform().setPosition(current + (desired - current) * t);
}

}  // namespace ashblade
