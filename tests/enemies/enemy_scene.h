#pragma once
// An enemy (templates/enemy.json) placed in a test level, away from the hero, with a target
// stand-in object the tests move around.

#include <memory>
#include <string>
#include <typeinfo>

#include "enemies/enemy.h"
#include "enemies/enemy_state.h"
#include "level/game_scene.h"

namespace ashblade::testing {

/// The enemy's container stands at x = 20; its body starts there, its edges at 17 and 23.
constexpr float kEnemyX = 20;

inline std::string enemyObject(const std::string& name, float x) {
  return R"({ "name": ")" + name + R"(", "template": "templates/enemy.json", "position": [)" + std::to_string(x) +
         R"(, 0] })";
}

class EnemyScene : public GameScene {
 public:
  explicit EnemyScene(std::uint64_t seed = 1234, std::vector<std::string> more = {})
      : GameScene(def(std::move(more)), seed) {}

  static GameSceneDef def(std::vector<std::string> more) {
    GameSceneDef d;
    d.objects = {enemyObject("Enemy", kEnemyX), R"({ "name": "Dummy", "position": [-50, 0] })"};
    for (auto& o : more) d.objects.push_back(std::move(o));
    return d;
  }

  Enemy& enemy(const std::string& name = "Enemy") const { return component<Enemy>(name + "/Body"); }
  SceneObject& dummy() const { return object("Dummy"); }
  /// Puts the target stand-in `dx` units to the right of the enemy's body and makes it the target.
  void targetAt(float dx, const std::string& name = "Enemy") const {
    Enemy& e = enemy(name);
    glm::vec3 p = e.transform().position();
    dummy().transform().setPosition({p.x + dx, p.y, 0});
    e.Target = dummy().ref();
  }
};

template <class S>
bool isState(const Enemy& e) {
  return dynamic_cast<const S*>(e.currentState()) != nullptr;
}

inline std::string stateName(const Enemy& e) {
  const IEnemyState* s = e.currentState();
  if (!s) return "none";
  std::string n = typeid(*s).name();
  for (const char* known : {"IdleState", "PatrolState", "RangedState", "MeleeState"})
    if (n.find(known) != std::string::npos) return known;
  return n;
}

}  // namespace ashblade::testing
