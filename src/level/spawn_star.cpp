#include "level/spawn_star.h"

#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

void SpawnStar::onStart() { startRoutine(spawn()); }

Routine SpawnStar::spawn() {
  for (;;) {
    Runtime& rt = runtime();
    float column = static_cast<float>(rt.random().range(0, rt.screen().width));
    float row = static_cast<float>(rt.random().range(0, rt.screen().height));
    // Without a main camera this ends the routine (the runtime logs the missing reference).
    Ref<Camera> camera = Camera::mainCamera(rt);
    float depth = camera->farClipPlane / 2;
    glm::vec3 at = camera->screenToWorld({column, row, depth});
    glm::quat turn = eulerDegrees({0, 0, rt.random().range(0.0f, 360.0f)});
    rt.instantiate(star, at, turn);
    co_await WaitSeconds{1.5f};
  }
}

}  // namespace ashblade
