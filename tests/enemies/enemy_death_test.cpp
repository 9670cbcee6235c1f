// An enemy hit by the hero's sword on a real level: ten health per hit, the hurt animation
// freezing it, and death: one second into its death state it drops a coin and a key one unit
// above itself and is gone, and its health bar hides itself.

#include <gtest/gtest.h>

#include "enemies/enemy_scene.h"
#include "enemies/melee_state.h"
#include "platform/physics/box_collider2d.h"
#include "player/bar.h"

namespace ashblade {
namespace {

using testing::EnemyScene;

/// A sword-tagged trigger dropped onto the enemy's body for one physics step at least.
SceneObject& swingAt(EnemyScene& scene, const Enemy& e) {
  SceneObject& blade = scene.rt->createObject("Blade");
  blade.setTag("Sword");
  blade.transform().setPosition(e.transform().position() + glm::vec3(0, 0.9f, 0));
  auto& box = blade.addComponent<BoxCollider2D>();
  box.isTrigger = true;
  box.size = {0.3f, 0.3f};
  return blade;
}

TEST(EnemyDeath, AHitCostsTenAndPlaysTheHurtAnimationThatFreezesTheEnemy) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& e = scene.enemy();
  e.ChangeStates(std::make_unique<MeleeState>());
  scene.targetAt(12);  // beyond both distances: it stays in melee, striking the air
  SceneObject& blade = swingAt(scene, e);
  ASSERT_TRUE(scene.runUntil([&] { return e.Health < 100; }, 5));
  EXPECT_EQ(e.Health, 90);
  scene.rt->destroy(blade);
  scene.frames(1);
  EXPECT_EQ(e.Anim->currentTag(), "Torvo_Damage");
  // While hurt the melee timer stands still.
  auto* melee = dynamic_cast<MeleeState*>(e.currentState());
  ASSERT_NE(melee, nullptr);
  float before = melee->_timeAttack;
  scene.frames(3);
  EXPECT_EQ(melee->_timeAttack, before);
  EXPECT_EQ(scene.errors(), "");
}

TEST(EnemyDeath, TheLastHitDropsACoinAndAKeyAndTheBarHides) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Enemy& e = scene.enemy();
  SceneObject& bar = scene.object("Enemy/HealthBar");
  Ref<SceneObject> body = e.gameObjectRef();
  e.Health = 10;
  scene.frames(2);
  // The bar floats at (1.4, 2.3) from its enemy and shows its health.
  EXPECT_EQ(bar.transform().position(), e.transform().position() + glm::vec3(1.4f, 2.3f, 0));
  EXPECT_EQ(bar.getComponent<Bar>()->FillAmount(), 10);

  swingAt(scene, e);
  ASSERT_TRUE(scene.runUntil([&] { return e.Anim->currentStateName() == "Dead"; }, 10)) << scene.errors();
  EXPECT_EQ(e.Health, 0);
  const double diedAt = scene.rt->time().time();
  glm::vec3 last = e.transform().position();
  int frames = 0;
  while (body && frames < 200) {
    last = body->transform().position();
    scene.frames(1);
    ++frames;
  }
  ASSERT_FALSE(body) << "the enemy was not removed";
  // The Die hook calls Death in the first frame at least one second into the death state.
  const double lived = scene.rt->time().time() - diedAt;
  EXPECT_GE(lived, 1.0 - 1e-6);
  EXPECT_LE(lived, 1.0 + 2.0 / 61.0);

  const glm::vec3 drop{last.x, last.y + 1, 0};
  auto coins = scene.rt->findAllByTag("Coin");
  auto keys = scene.rt->findAllByTag("Keys");
  ASSERT_EQ(coins.size(), 1u);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_NEAR(glm::distance(coins[0]->transform().position(), drop), 0, 1e-3f);
  EXPECT_NEAR(glm::distance(keys[0]->transform().position(), drop), 0, 1e-3f);

  scene.frames(1);
  EXPECT_FALSE(bar.activeSelf());
  EXPECT_TRUE(scene.rt->findByPath("Enemy/Sight"));  // the vision area stays where it was
  EXPECT_EQ(scene.errors(), "");
}

}  // namespace
}  // namespace ashblade
