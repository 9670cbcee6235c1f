#include "enemies/enemy_sight.h"

#include "enemies/enemy.h"
#include "platform/physics/collider.h"
#include "player/player_control.h"

namespace ashblade {

void EnemySight::onFixedUpdate() {
  if (Enemy* enemy = _enemy.get()) {
    transform().setPosition(enemy->transform().position() + glm::vec3(0, -0.6f, 0));
    transform().setRotation(enemy->transform().rotation());
  } else if (PlayerControl* hero = player.get(); hero && !hero->Jump) {
    transform().setPosition(hero->transform().position() + glm::vec3(0, 2, 0));
  }
}

void EnemySight::onTriggerEnter(Collider& other) {
  if (other.object().compareTag("Player") && _enemy) _enemy->Target = other.object().ref();
}

void EnemySight::onTriggerExit(Collider& other) {
  if (other.object().compareTag("Player") && _enemy) _enemy->Target.reset();
}

}  // namespace ashblade
