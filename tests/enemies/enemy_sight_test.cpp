// What attaches an enemy to the level around it: its vision area (placed below it, turned with
// it, taking and dropping the hero as target), the sword that closes after one hit, and the
// animation-state hooks "Idle" and "follow".

#include <gtest/gtest.h>

#include <fstream>

#include "enemies/enemy_scene.h"
#include "enemies/enemy_sight.h"
#include "enemies/melee_state.h"
#include "enemies/sword_collider.h"
#include "platform/animation/animator.h"
#include "platform/input/key_codes.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace ashblade {
namespace {

using testing::EnemyScene;
using testing::kEnemyX;
using testing::stateName;

TEST(EnemySight, FollowsItsEnemyAndTakesTheHeroWhileInside) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(2);
  Enemy& e = scene.enemy();
  SceneObject& sight = scene.object("Enemy/Sight");
  EXPECT_NEAR(glm::distance(sight.transform().position(), e.transform().position() + glm::vec3(0, -0.6f, 0)), 0, 1e-3f);

  e.ChangeDir();  // now facing -x: the one-sided area looks that way
  scene.frames(2);
  // The dot product of two unit vectors is 1 only when they point the same way; an area still
  // facing +x would give -1.
  EXPECT_NEAR(glm::dot(sight.transform().right(), glm::vec3(-1, 0, 0)), 1, 1e-4f);
  EXPECT_FALSE(e.Target);

  scene.placeHero({kEnemyX - 4, 0.05f});  // in front of it, inside the area
  ASSERT_TRUE(scene.runUntil([&] { return bool(e.Target); }, 5));
  EXPECT_EQ(e.Target.get(), &scene.hero().object());

  // The melee state is set by hand, so the idle state checked at the end shows the loss of the
  // target acting on a fighting enemy.
  e.ChangeStates(std::make_unique<MeleeState>());
  scene.placeHero({-30, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return !e.Target; }, 5));
  // With the target gone, the melee enemy goes idle in its next frame.
  scene.frames(1);
  EXPECT_EQ(stateName(e), "IdleState");
}

TEST(EnemySight, NeverMeetsItsOwnEnemysBody) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(3);
  auto& area = *scene.object("Enemy/Sight").getComponent<Collider>();
  auto& body = *scene.object("Enemy/Body").getComponent<Collider>();
  PhysicsWorld& physics = *scene.rt->system<PhysicsWorld>();
  // Both are checked: the first shows that the pair is set to be ignored, the second that no
  // contact is held after three frames.
  EXPECT_TRUE(physics.isIgnoringCollision(area, body));
  EXPECT_FALSE(physics.isTouching(area, body));
  // The hero still walks into it (the area's other pairs are untouched).
  scene.placeHero({kEnemyX + 4, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return physics.isTouching(area, *scene.hero().Capsule); }, 5));
}

TEST(EnemySight, WithoutAnEnemyFollowsTheHeroUnlessItJumps) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  SceneObject& sight = scene.object("Enemy/Sight");
  auto& area = *sight.getComponent<EnemySight>();
  // Clearing the enemy and setting player switches the area to its other mode, in which it stays 2
  // above the hero.
  area._enemy.reset();
  area.player = scene.hero();
  scene.frames(3);
  glm::vec3 hero = scene.hero().transform().position();
  EXPECT_NEAR(glm::distance(sight.transform().position(), hero + glm::vec3(0, 2, 0)), 0, 0.05f);
  scene.hero().Jump = true;
  glm::vec3 kept = sight.transform().position();
  // An area that still followed the hero would go to about (5, 5), two above this new place.
  scene.placeHero({5, 3});
  // Set again right before the frame, so the flag holds when the frame starts, whatever placing
  // the hero did to it.
  scene.hero().Jump = true;
  scene.rt->frame(0.02);
  EXPECT_EQ(sight.transform().position(), kept);
}

TEST(SwordCollider, ClosesOnTheFirstHitOfItsTargetTagOnly) {
  EnemyScene scene;
  ASSERT_TRUE(scene.loaded) << scene.error;
  SceneObject& sword = scene.rt->createObject("TestSword");
  sword.transform().setPosition({-40, 1, 0});
  // Gravity does not pull a kinematic body down, so the sword stays at its height of 1 while the
  // crate and then the hero meet it.
  sword.addComponent<Rigidbody2D>().setBodyType(BodyType::Kinematic);
  auto& edge = sword.addComponent<EdgeCollider2D>();
  edge.isTrigger = true;
  sword.addComponent<SwordCollider>().targetTag = "Player";
  SceneObject& crate = scene.rt->createObject("Crate");
  // The crate stands exactly where the sword is, so its tag, not its distance, is what should
  // leave the sword open.
  crate.setTag("Ground");
  crate.transform().setPosition({-40, 1, 0});
  crate.addComponent<BoxCollider2D>();
  scene.frames(3);
  EXPECT_TRUE(edge.enabled()) << "another tag leaves the sword open";

  scene.rt->destroy(crate);
  scene.placeHero({-40, 0.2f});
  ASSERT_TRUE(scene.runUntil([&] { return !edge.enabled(); }, 5));
}

// One state carries both hooks and lists no transitions, so the chaser stays in it throughout. The
// test writes no x.png, as only the hooks matter here.
constexpr const char* kHookController = R"({
  "format": "ashblade-animation",
  "parameters": { "now_move": { "type": "bool" } },
  "clips": { "c": { "image": "x.png", "frames": [ { "duration": 1 } ] } },
  "states": { "Chase": { "clip": "c", "hooks": [ { "type": "Idle" }, { "type": "follow" } ] } },
  "defaultState": "Chase"
})";

TEST(EnemyHooks, FollowApproachesTheHeroAndIdleStartsWalkingOnSpace) {
  testing::TempDir content;
  std::filesystem::create_directories(content / "animation");
  std::ofstream(content / "animation" / "chase.json") << kHookController;
  auto rt = testing::makeRuntime({.contentDir = content.path()});
  SceneObject& hero = rt->createObject("Hero");
  hero.setTag("Player");
  hero.transform().setPosition({10, 0, 0});
  SceneObject& chaser = rt->createObject("Chaser");
  chaser.transform().setPosition({0, 0, 3});
  auto& anim = chaser.addComponent<Animator>();
  anim.controller = "animation/chase.json";
  rt->frame();
  // speed 6 x frame x 0.5: 3 units per second, z dropped to 0 at once.
  EXPECT_NEAR(chaser.transform().position().x, 3.0f / 61.0f, 1e-5f);
  EXPECT_EQ(chaser.transform().position().z, 0);
  // One frame before and 60 now make 61 frames of 1/61 second, one second in all, so x reaches 3.
  rt->runFrames(60);
  EXPECT_NEAR(chaser.transform().position().x, 3.0f, 1e-3f);
  // The gap of 0.01 is less than a step of 3/61, about 0.049, so a full step would carry the
  // chaser past the hero.
  hero.transform().setPosition({3.01f, 0, 0});
  rt->frame();
  EXPECT_NEAR(chaser.transform().position().x, 3.01f, 1e-5f) << "lands on the hero when closer than a step";

  // Checked before the key is queued, so the true value below is known to be a change.
  EXPECT_FALSE(anim.getBool("now_move"));
  rt->input().queue(InputEvent::keyDown(KeyCode::Space));
  rt->frame();
  EXPECT_TRUE(anim.getBool("now_move"));
}

}  // namespace
}  // namespace ashblade
