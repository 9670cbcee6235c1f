/*
 * Overwrites the whole velocity, gravity's share included; needs a Rigidbody2D on the same object.
 */
#include "level/arrow_flight.h"

namespace ashblade {

void ArrowFlight::onFixedUpdate() {
  Ref<Rigidbody2D> body = getComponent<Rigidbody2D>();
  glm::vec3 along = transform().right() * speed;
  body->setVelocity({along.x, along.y});
}

}  // namespace ashblade
