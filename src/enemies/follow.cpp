#include "enemies/follow.h"

#include "enemies/enemy.h"

namespace ashblade {

void Follow::onUpdate() {
  Enemy* enemy = _enemy.get();
  if (!enemy) {
    object().setActive(false);
    return;
  }
  transform().setPosition(enemy->transform().position() + glm::vec3(1.4f, 2.3f, 0));
}

}  // namespace ashblade
