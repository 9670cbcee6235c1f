// The hero's damage, death and respawn with real contacts and its real animation controller:
// hits and their protection, the death animation leading to Death, lives, game over, the fire-hit
// effect, and the coins kept when the application quits.

#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "level/down_player.h"
#include "platform/physics/box_collider2d.h"
#include "player/fireball.h"
#include "player/hero_world.h"

namespace ashblade {
namespace {

using testing::HeroWorld;
using testing::kStep;

/// An enemy's blade: a trigger tagged "EnemySword" over the hero, switched on for each hit.
struct Blade {
  BoxCollider2D* collider;
  explicit Blade(HeroWorld& w) {
    SceneObject& o = w.rt().createObject("Blade");
    o.setTag("EnemySword");
    o.transform().setPosition({0, 1, 0});
    collider = &o.addComponent<BoxCollider2D>();
    collider->size = {1.5f, 1.5f};
    collider->isTrigger = true;
    collider->setEnabled(false);
  }
  /// One contact: the blade comes in for a step and leaves again.
  void strike(HeroWorld& w) {
    collider->setEnabled(true);
    w.frames(1);
    collider->setEnabled(false);
  }
};

/// The out-of-lives step loads "GameOver" by name; it needs that scene in the build list.
void needGameOverScene(Runtime& rt) {
  if (rt.scenes().find("GameOver")) return;
  auto list = rt.scenes().buildList();
  list.push_back({"GameOver", testing::fixture("player/game_over.json").string(), static_cast<int>(list.size())});
  rt.scenes().setBuildList(list);
}

TEST(HeroDamage, TenHitsKillAndTheDeathAnimationRespawnsAtTheCostOfALife) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.isAttackTime = 0;  // the protection ends on the next frame
  Blade blade(w);
  int raised = 0;
  hero.Dead.subscribe(Ref<Component>(blade.collider), [&] { ++raised; });

  for (int hit = 1; hit <= 9; ++hit) {
    blade.strike(w);
    EXPECT_EQ(hero.Health, 100 - 10 * hit);
    EXPECT_EQ(w.anim().currentStateName(), "Hurt") << "hit " << hit;
    w.frames(1);
  }
  EXPECT_EQ(raised, 0);

  blade.strike(w);
  const double diedAt = w.rt().time().time();
  EXPECT_EQ(hero.Health, 0);
  EXPECT_EQ(w.anim().currentStateName(), "Dead");
  EXPECT_EQ(raised, 1);  // from inside the hit
  w.frames(3);
  EXPECT_EQ(raised, 4);  // and then on every physics step

  // The death state's hook calls Death one second in: back at the respawn point, one life less.
  hero.transform().setPosition({5, 0.1f, 0});
  ASSERT_TRUE(w.runUntil([&] { return hero.Health == 100; }, 100));
  EXPECT_NEAR(w.rt().time().time() - diedAt, 1.0, 0.05);
  EXPECT_EQ(w.coins().CollectedHealths(), 4);
  EXPECT_NEAR(w.heroPos().x, 0, 1e-4f);
  EXPECT_EQ(hero.object().parent(), DownPlayer::Me()->ReSpawn.get());
  const int raisedWhileDead = raised;
  // Through the revival (and the flinch of a hit still pending from the quick blows) to standing.
  EXPECT_TRUE(w.runUntil([&] { return w.anim().currentStateName() == "Idle"; }, 30));
  EXPECT_EQ(raised, raisedWhileDead);
  EXPECT_EQ(w.coins().CollectedHealths(), 4);
}

TEST(HeroDamage, HitsDuringTheProtectionDoNothing) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.isAttackTime = 0.5f;
  Blade blade(w);
  blade.strike(w);
  EXPECT_EQ(hero.Health, 90);
  EXPECT_TRUE(hero.isAttack);
  w.frames(10);
  blade.strike(w);  // 0.2 s later
  EXPECT_EQ(hero.Health, 90);
  w.frames(20);     // past 0.5 s
  EXPECT_FALSE(hero.isAttack);
  blade.strike(w);
  EXPECT_EQ(hero.Health, 80);
}

TEST(HeroDamage, EnemyFireShowsTheFireHitEffectEvenWhenItDoesNotHurt) {
  for (bool hurts : {true, false}) {
    SCOPED_TRACE(hurts ? "EnemyFire listed" : "EnemyFire not listed");
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    if (!hurts) hero.DamageSource = {"EnemySword"};
    SceneObject& fire = w.spawn("templates/fireball_enemy.json", {0, 1});
    fire.getComponent<Fireball>()->speedFire = 0;
    w.frames(1);
    EXPECT_TRUE(hero.FireDestroy->activeSelf());
    EXPECT_EQ(hero.Health, hurts ? 90 : 100);
    // The effect's last frame asks the hero to hide it, which its next frame does.
    ASSERT_TRUE(w.runUntil([&] { return !hero.FireDestroy->activeSelf(); }, 40));
    EXPECT_FALSE(hero.DestroyFire);
  }
}

TEST(HeroDeath, CostsOneLifeNeverBelowZeroAndResetsTheHero) {
  for (int lives : {5, 1, 0}) {
    SCOPED_TRACE(lives);
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    w.coins().setCollectedHealths(lives);
    hero.transform().setPosition({6, 0.1f, 0});
    hero.Health = 40;
    hero.BtnMove(1);
    hero.Jump = true;
    hero.Death();
    EXPECT_EQ(w.coins().CollectedHealths(), lives > 0 ? lives - 1 : 0);
    EXPECT_EQ(hero.Health, 100);
    EXPECT_FALSE(hero.Jump);
    EXPECT_FALSE(hero.move);
    EXPECT_FLOAT_EQ(hero.direction, 0);
    EXPECT_EQ(w.heroPos(), glm::vec2(w.find("ReSpawn").transform().position()));
    EXPECT_EQ(hero.object().parent(), &w.find("ReSpawn"));
    // The respawn holds at the next physics step (the body follows the moved object). With no
    // life left the next frame goes on to the game-over screen instead.
    if (lives > 1) {
      w.frames(1);
      EXPECT_NEAR(w.heroPos().x, 0, 1e-3f);
    }
  }
}

TEST(HeroDeath, HappensAlsoWhenTheRespawnSoundCannotPlay) {
  testing::ExpectErrorLog expected("sounds/no_such_sound.wav");
  for (const char* clip : {"", "sounds/no_such_sound.wav"}) {
    SCOPED_TRACE(*clip ? "a clip that cannot be loaded" : "a source without a clip");
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    hero.audioRespawn->clip = clip;
    hero.transform().setPosition({6, 0.1f, 0});
    hero.Health = 40;
    hero.Jump = true;
    hero.Death();
    EXPECT_FALSE(hero.audioRespawn->isPlaying());
    EXPECT_FALSE(hero.Jump);
    EXPECT_EQ(w.coins().CollectedHealths(), 4);
    EXPECT_EQ(hero.Health, 100);
    EXPECT_EQ(w.heroPos(), glm::vec2(w.find("ReSpawn").transform().position()));
  }
}

/// How a frame is paced: one physics step each, some without one, most without one, two each.
struct Pacing {
  const char* name;
  double frameSeconds;
};
const Pacing kPacings[] = {{"one step a frame", kStep},
                           {"61 frames a second", 1.0 / 61.0},
                           {"144 frames a second", 1.0 / 144.0},
                           {"two steps a frame", 2 * kStep}};

enum class Killer { EnemyBlade, Barrier, FallZone };

struct DeathCase {
  Pacing pacing;
  float respawnAboveGround;
  Killer killer;
};

std::string describe(const DeathCase& c) {
  return std::string(c.pacing.name) + (c.respawnAboveGround > 0 ? ", respawn above the ground" : ", respawn on the ground") +
         (c.killer == Killer::EnemyBlade ? ", killed by a blade"
          : c.killer == Killer::Barrier  ? ", killed by a barrier"
                                         : ", fallen into a pit");
}
void PrintTo(const DeathCase& c, std::ostream* os) { *os << describe(c); }

std::string deathCaseName(const ::testing::TestParamInfo<DeathCase>& info) {
  std::string name;
  for (char c : describe(info.param))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    else if (c == ' ') name += '_';
  return name;
}

class OneDeath : public ::testing::TestWithParam<DeathCase> {};

// Whatever the frame rate and wherever the respawn point stands, one death is one life: the hero
// comes back once, stands up again and plays on.
TEST_P(OneDeath, CostsExactlyOneLife) {
  const DeathCase c = GetParam();
  HeroWorld w("arena.json", c.pacing.frameSeconds);
  needGameOverScene(w.rt());
  SceneObject& respawn = w.find("ReSpawn");
  respawn.transform().setPosition({0, c.respawnAboveGround, 0});
  PlayerControl& hero = w.hero();
  hero.transform().setPosition({0, c.respawnAboveGround, 0});
  w.settle();
  ASSERT_TRUE(hero.IsGround);
  ASSERT_EQ(w.coins().CollectedHealths(), 5);

  hero.transform().setPosition({4, 0.05f, 0});
  w.runFor(0.2);
  if (c.killer == Killer::EnemyBlade) {
    hero.Health = 10;
    Blade blade(w);
    blade.collider->object().transform().setPosition({4, 1, 0});
    blade.collider->setEnabled(true);
    ASSERT_TRUE(w.runUntil([&] { return hero.Health <= 0; }, 20));
    blade.collider->setEnabled(false);
    EXPECT_EQ(w.anim().currentStateName(), "Dead");
  } else if (c.killer == Killer::Barrier) {
    w.spawn("templates/barrier.json", {5.5f, 0.5f});
    hero.BtnMove(1);
    ASSERT_TRUE(w.runUntil([&] { return w.heroPos().x < 2; }, 200)) << "the barrier never killed the hero";
  } else {
    hero.transform().setPosition({41, 0.05f, 0});  // just past the end of the ground
    hero.BtnMove(1);
    ASSERT_TRUE(w.runUntil([&] { return w.heroPos().x < 2; }, 2000)) << "the hero never reached the fall zone";
    hero.BtnStopMove();  // the fall zone only puts the hero back; the run button is still held
  }

  w.runFor(3);
  EXPECT_EQ(w.coins().CollectedHealths(), 4);
  EXPECT_EQ(hero.Health, 100);
  EXPECT_NEAR(w.heroPos().x, 0, 0.3f);
  EXPECT_NE(w.anim().currentStateName(), "Dead");
  EXPECT_NE(w.rt().scenes().activeScene().name, "GameOver");

  // And it plays on: it runs and the lives stay.
  hero.BtnMove(1);
  w.runFor(0.5);
  EXPECT_GT(w.heroPos().x, 2);
  EXPECT_EQ(w.coins().CollectedHealths(), 4);
}

std::vector<DeathCase> deathCases() {
  std::vector<DeathCase> out;
  for (const Pacing& p : kPacings)
    for (float above : {0.0f, 1.0f})
      for (Killer k : {Killer::EnemyBlade, Killer::Barrier, Killer::FallZone}) out.push_back({p, above, k});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Pacings, OneDeath, ::testing::ValuesIn(deathCases()), deathCaseName);

TEST(HeroLives, OutOfLivesLoadsGameOverAndHidesTheHero) {
  HeroWorld w;
  w.settle();
  needGameOverScene(w.rt());
  PlayerControl& hero = w.hero();
  w.rt().dontDestroyOnLoad(hero.object());  // as the shop keeps it
  hero.transform().setPosition({6, 0.1f, 0});
  hero.BtnMove(1);
  hero.Health = 30;
  w.coins().setCollectedHealths(0);
  const int loads = w.rt().scenes().loadCount();
  w.frames(1);
  EXPECT_EQ(w.rt().scenes().loadCount(), loads + 1);
  EXPECT_EQ(w.rt().scenes().activeScene().name, "GameOver");
  EXPECT_FALSE(hero.object().activeSelf());
  EXPECT_EQ(hero.Health, 100);
  EXPECT_FALSE(hero.move);
}

TEST(HeroLives, GameOverWaitsForAnUprightBodyWhileTheStepRepeats) {
  HeroWorld w;
  w.settle();
  needGameOverScene(w.rt());
  PlayerControl& hero = w.hero();
  hero.body->transform().setLocalRotation(eulerDegrees({0, 0, 10}));
  w.coins().setCollectedHealths(0);
  const int loads = w.rt().scenes().loadCount();
  for (int i = 0; i < 3; ++i) {
    hero.Health = 30;
    hero.transform().setPosition({6, 5, 0});
    w.frames(1);
    EXPECT_EQ(hero.Health, 100);  // the step ran again
    EXPECT_EQ(hero.object().parent(), &w.find("ReSpawn"));
  }
  EXPECT_EQ(w.rt().scenes().loadCount(), loads);
  EXPECT_TRUE(hero.object().activeSelf());

  hero.body->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  w.frames(1);
  EXPECT_EQ(w.rt().scenes().loadCount(), loads + 1);
}

TEST(HeroQuit, StoresTheCoinsAlsoAfterDeathAndGameOver) {
  enum class When { Playing, JustDied, AfterGameOver };
  for (When when : {When::Playing, When::JustDied, When::AfterGameOver}) {
    SCOPED_TRACE(static_cast<int>(when));
    HeroWorld w;
    w.settle();
    needGameOverScene(w.rt());
    PlayerControl& hero = w.hero();
    w.rt().dontDestroyOnLoad(hero.object());
    w.coins().setCollectedCoins(17);
    if (when == When::JustDied) {
      hero.Health = 0;
      w.frames(2);
    }
    if (when == When::AfterGameOver) {
      w.coins().setCollectedHealths(0);
      w.frames(2);
      ASSERT_FALSE(hero.object().activeSelf());
    }
    EXPECT_EQ(w.rt().store().getInt("Coins"), when == When::AfterGameOver ? 17 : 0);
    w.rt().shutdown();
    EXPECT_EQ(w.rt().store().getInt("Coins"), 17);
  }
}

}  // namespace
}  // namespace ashblade
