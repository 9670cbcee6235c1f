// Traps, springs, fall zones and the running dust on a real level with the hero.

#include <gtest/gtest.h>

#include "level/arrow.h"
#include "level/game_scene.h"
#include "player/coins_manager.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace traps_test {

using testing::GameScene;
using testing::GameSceneDef;

/// One frame holding exactly one physics step.
void step(GameScene& scene, int n = 1) {
  // The explicit length overrides the scene's default of 1/61 s, with which some frames would hold
  // no physics step and the step counts in these tests would not be exact.
  for (int i = 0; i < n; ++i) scene.rt->frame(0.02);
}

// TimeFire grows by 0.02 for each step the hero stays in the area, and the step of entry adds
// nothing. When it reaches TimeFireReset the trap fires and the count returns to 0.
TEST(ArrowTrap, KeepsItsIntervalAcrossVisits) {
  GameScene scene({.objects = {R"({ "name": "Trap", "template": "templates/arrow_trap.json", "position": [10, 0],
                                    "set": { "Arrow": { "TimeFireReset": 1.0 } } })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  auto& trap = scene.component<Arrow>("Trap");
  step(scene);
  scene.placeHero({8, 0.05f});
  step(scene, 36);  // enters at the first step, then 35 stays: 0.7 s
  EXPECT_NEAR(trap.TimeFire, 0.7f, 1e-4f);
  EXPECT_TRUE(scene.rt->findAllByTag("Arrow").empty());

  scene.placeHero({-10, 0.05f});
  // These 50 steps last 1 s, longer than the 0.3 s still to go, so a count that kept running
  // without the hero would show here.
  step(scene, 50);
  EXPECT_NEAR(trap.TimeFire, 0.7f, 1e-4f) << "leaving does not reset the count";

  scene.placeHero({8, 0.05f});
  int steps = 0;
  // The limit keeps a trap that never fires from hanging the test; the step bounds below then
  // report it.
  while (scene.rt->findAllByTag("Arrow").empty() && steps < 100) {
    step(scene);
    ++steps;
  }
  // The entry step, then 0.3 s of stays (15 steps; float sums may need one more).
  EXPECT_GE(steps, 16);
  EXPECT_LE(steps, 17);
  // The loop ends at the step in which the arrow appears, so no later stay has added to the count
  // yet.
  EXPECT_EQ(trap.TimeFire, 0);
  ASSERT_EQ(scene.rt->findAllByTag("Arrow").size(), 1u);
  SceneObject& arrow = *scene.rt->findAllByTag("Arrow")[0];
  EXPECT_NEAR(glm::distance(arrow.transform().position(), scene.object("Trap/Launcher/Muzzle").transform().position()), 0, 0.2f);
  const float x = arrow.transform().position().x;
  step(scene, 5);
  EXPECT_LT(arrow.transform().position().x, x) << "the shot flies the way the muzzle faces (-x)";
}

// The hit is read from its results: one life fewer than at the start, and the hero back near the
// respawn point at x = 0 after being placed at 12.
TEST(ArrowTrap, AnArrowKillsTheHeroWhichRespawnsForALife) {
  GameScene scene({.objects = {R"({ "name": "Trap", "template": "templates/arrow_trap.json", "position": [10, 0],
                                    "set": { "Arrow": { "TimeFireReset": 0.1 } } })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  auto& coins = *CoinsManager::Instance();
  const int lives = coins.CollectedHealths();
  scene.placeHero({12, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return coins.CollectedHealths() == lives - 1; }, 120)) << scene.errors();
  EXPECT_LT(scene.hero().transform().position().x, 1);
}

TEST(Trampoline, LiftsTheHeroJumpPowerAboveAndRestoresPowerJump) {
  GameScene scene({.objects = {R"({ "name": "Spring", "template": "templates/trampoline.json", "position": [10, 0],
                                    "set": { "Trampoline": { "JumpPower": 4 } } })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  PlayerControl& hero = scene.hero();
  auto& springAnim = scene.component<Animator>("Spring");
  scene.placeHero({10, 1.2f});
  // PowerJump turning 1.4 marks the launch. The heights below are read straight after that frame,
  // because the hero rises in the following steps and the ceiling is measured from where it was
  // launched.
  ASSERT_TRUE(scene.runUntil([&] { return hero.PowerJump == 1.4f; }, 60)) << "the spring never launched";
  EXPECT_TRUE(hero.Jump);
  EXPECT_TRUE(springAnim.getBool("UpJump"));
  const float launchY = hero.transform().position().y;
  const float ceiling = hero.MaxJump->transform().position().y;
  EXPECT_NEAR(ceiling, launchY + 4, 0.05f);

  float peak = launchY;
  int n = 0;
  // Jump stays true until the rise is over, so the loop follows the hero to its highest point. The
  // count caps it at 300 steps, 6 s, and the assertion after it tells a finished jump from a
  // timeout.
  while (hero.Jump && n++ < 300) {
    step(scene);
    peak = std::max(peak, hero.transform().position().y);
  }
  ASSERT_FALSE(hero.Jump);
  EXPECT_GE(peak, ceiling - 1e-3f);
  step(scene);
  EXPECT_EQ(hero.PowerJump, 1);
  EXPECT_FALSE(springAnim.getBool("UpJump")) << "leaving the area ends the spring's animation";
}

TEST(FallZone, AtZeroLivesStillReturnsTheHeroToTheRespawnPoint) {
  GameScene scene({});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  auto& coins = *CoinsManager::Instance();
  // A hero whose body is turned about z does not leave for the game-over screen at once, so the
  // fall itself can be watched.
  scene.hero().body->transform().setRotation(eulerDegrees({0, 0, 1}));
  coins.setCollectedHealths(0);
  // This puts the hero at the height of the fall zone, far below the ground. Only 3 frames are
  // allowed for the return, and the life count must stay at 0 instead of going negative.
  scene.placeHero({4, -15});
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero().transform().position().y > -1; }, 3)) << scene.errors();
  EXPECT_EQ(coins.CollectedHealths(), 0);
  EXPECT_EQ(scene.hero().object().parent(), &scene.object("ReSpawn"));
  EXPECT_TRUE(scene.hero().audioRespawn->isPlaying());
}

TEST(RunningDust, ShowsWhileTheHeroRunsOnTheGroundOutsideAJump) {
  GameSceneDef def;
  def.heroChildren = {R"({ "name": "RunningDust", "template": "templates/running_dust.json" })"};
  GameScene scene(def);
  ASSERT_TRUE(scene.loaded) << scene.error;
  SceneObject& dust = scene.object("Player/RunningDust/Dust");
  PlayerControl& hero = scene.hero();
  // Gives the hero time to settle on the ground, so that standing still is what keeps the dust
  // hidden and not being in the air.
  step(scene, 20);
  EXPECT_FALSE(dust.activeSelf()) << "standing";
  hero.BtnMove(1);
  step(scene, 3);
  EXPECT_TRUE(dust.activeSelf()) << "running";
  // Set directly while the run goes on, so the jump is the only thing that changes and must hide
  // the dust within one step.
  hero.Jump = true;
  step(scene);
  EXPECT_FALSE(dust.activeSelf()) << "jumping while running";
  hero.Jump = false;
  // Clearing Jump leaves the hero in the air; 40 steps, 0.8 s, let it come down before the dust is
  // expected again.
  step(scene, 40);
  EXPECT_TRUE(dust.activeSelf()) << "landed, still running";
  hero.BtnStopMove();
  step(scene);
  EXPECT_FALSE(dust.activeSelf());
}

TEST(Barrier, KillsTheHeroBodyOnly) {
  GameScene scene({.objects = {R"({ "name": "Gate", "template": "templates/barrier.json", "position": [10, 0.5] })"}});
  ASSERT_TRUE(scene.loaded) << scene.error;
  step(scene);
  auto& coins = *CoinsManager::Instance();
  const int lives = coins.CollectedHealths();
  // The barrier is centred at 0.5 and the hero is set just above 1, so contact comes from the top
  // and not from walking into its side.
  scene.placeHero({10, 1.05f});  // standing on it
  ASSERT_TRUE(scene.runUntil([&] { return coins.CollectedHealths() == lives - 1; }, 30)) << scene.errors();
  EXPECT_LT(scene.hero().transform().position().x, 1);
}

}  // namespace traps_test
}  // namespace ashblade
