// Surfaces that let the hero's body through: the pass-through platform (jumped up through from
// its zone below, stood on from above) and the block that ignores the hero's capsule for good.

#include <gtest/gtest.h>

#include "level/game_scene.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace ashblade {
namespace {

using testing::GameScene;

void step(GameScene& scene, int n = 1) {
  for (int i = 0; i < n; ++i) scene.rt->frame(0.02);
}

TEST(PassThroughPlatform, TheHeroJumpsUpThroughItAndLandsOnIt) {
  GameScene scene({.objects = {R"({ "name": "Ledge", "template": "templates/platform.json", "position": [10, 1.8] })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  PlayerControl& hero = scene.hero();
  scene.placeHero({10, 0.05f});
  step(scene, 10);
  // A jump to just above the ledge (top at 2.0).
  hero.MaxJump->transform().setPosition(hero.transform().position() + glm::vec3(0, 2.6f, 0));
  hero.Jump = true;
  float peak = 0;
  for (int i = 0; i < 150; ++i) {
    step(scene);
    peak = std::max(peak, hero.transform().position().y);
  }
  EXPECT_GT(peak, 2.0f);
  EXPECT_NEAR(hero.transform().position().y, 2.0f, 0.05f) << "standing on the ledge";
  EXPECT_EQ(scene.errors(), "");
}

TEST(IgnoreCapsule, TheHeroBodyWalksThroughWhileOtherBodiesMeetIt) {
  GameScene scene({.objects = {R"({ "name": "Ghost", "template": "templates/ignore_capsule.json", "position": [6, 0.5] })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  auto& physics = *scene.rt->system<PhysicsWorld>();
  auto& block = scene.component<BoxCollider2D>("Ghost");
  EXPECT_TRUE(physics.isIgnoringCollision(block, *scene.hero().Capsule));
  scene.hero().BtnMove(1);
  step(scene, 120);
  EXPECT_GT(scene.hero().transform().position().x, 7) << "the block stopped the hero";

  SceneObject& crate = scene.rt->createObject("Crate");
  crate.transform().setPosition({6, 2, 0});
  crate.addComponent<Rigidbody2D>();
  crate.addComponent<BoxCollider2D>().size = {0.4f, 0.4f};
  step(scene, 60);
  EXPECT_NEAR(crate.transform().position().y, 1.2f, 0.05f) << "other bodies rest on the block";
}

}  // namespace
}  // namespace ashblade
