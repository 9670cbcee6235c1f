// Animation events delivered to the hero's animated body, one by one.

#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include "flow/menu_manager.h"
#include "player/hero_world.h"

namespace ashblade {
namespace {

using testing::HeroWorld;

// The handler runs before this returns, so the tests can check its effects without running a
// frame. Where they do run one, the effect belongs to the next update.
void send(HeroWorld& w, const char* event) { w.rt().sendMessage(*w.hero().body, event); }

TEST(HeroEvents, RunSpeedEventsFollowTheWind) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  send(w, "RemoveMoveEvent");
  EXPECT_FLOAT_EQ(hero.MoveSpeed, 0);
  send(w, "MoveEvent");
  EXPECT_FLOAT_EQ(hero.MoveSpeed, 16);
  // With wind the same event gives half the speed, 8 instead of 16. At (MoveSpeed - 2) / 2 that is
  // 3 units a second rather than 7.
  hero.isWind = true;
  send(w, "MoveEvent");
  EXPECT_FLOAT_EQ(hero.MoveSpeed, 8);
}

TEST(HeroEvents, SwordEventsChangeOnlyWhatDiffers) {
  HeroWorld w;
  w.settle();
  EdgeCollider2D& sword = *w.hero().SwordCollider2D;
  ASSERT_FALSE(sword.enabled());
  send(w, "MeeleAttackPlayerTrue");
  // The repeat finds the collider already on and must leave it so; a handler that toggled would
  // fail here.
  send(w, "MeeleAttackPlayerTrue");
  EXPECT_TRUE(sword.enabled());
  send(w, "MeeleAttackPlayerFlase");
  EXPECT_FALSE(sword.enabled());
}

TEST(HeroEvents, PlayerDeadNeverTakesTheLastLifeBelowZero) {
  // The pair {0, 0} is the edge case: a plain decrement would give -1.
  for (auto [before, after] : {std::pair{3, 2}, {1, 0}, {0, 0}}) {
    HeroWorld w;
    w.settle();
    w.coins().setCollectedHealths(before);
    send(w, "PlayerDead");
    EXPECT_EQ(w.coins().CollectedHealths(), after) << before;
  }
}

TEST(HeroEvents, LiveEventStandsTheHeroUprightAndGivesBackItsBody) {
  struct Case {
    const char* name;
    glm::quat before, after;
  };
  const glm::quat upright(1, 0, 0, 0);
  // The turn is (w 0, y 1) and the tip about (w 0.94, z 0.34). Their product is about (x 0.34, y
  // 0.94) with w and z at 0, so clearing z changes nothing.
  const glm::quat turnedAndTipped = eulerDegrees({0, 180, 0}) * eulerDegrees({0, 0, 40});
  const Case cases[] = {
      {"tipped over", eulerDegrees({0, 0, 40}), upright},
      {"upright", upright, upright},
      {"facing left", eulerDegrees({0, 180, 0}), eulerDegrees({0, 180, 0})},
      // Only the quaternion's z goes; this turn has none, so it stays as it is.
      {"turned about y, then tipped", turnedAndTipped, turnedAndTipped},
      {"upside down about z", eulerDegrees({0, 0, 180}), upright},
  };
  // "Tipped over" loses its z of 0.34 and is left with w 0.94, which must be scaled back to 1.
  // "Upside down about z" is nearly all z, so clearing it leaves almost no length to scale, and
  // upright is expected all the same.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    hero.transform().setRotation(c.before);
    // Switches the capsule off first, so that LiveEvent has something to give back.
    send(w, "DeadEvent");
    EXPECT_FALSE(hero.Capsule->enabled());
    send(w, "LiveEvent");
    EXPECT_TRUE(hero.Capsule->enabled());
    glm::quat q = hero.transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(q, c.after)), 1, 1e-5f);  // the same rotation (q and -q)
    // A quaternion of another length could still give a dot product of 1, so the length is checked
    // as well.
    EXPECT_NEAR(glm::length(q), 1, 1e-5f);
  }
}

TEST(HeroEvents, DashEventsHideTheEffectAndStopTheMove) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.dashAnim->setActive(true);
  hero.BtnMove(1);
  send(w, "PlayerDash");
  EXPECT_TRUE(hero.IsDash);
  send(w, "StopDash");
  EXPECT_FALSE(hero.move);
  EXPECT_FLOAT_EQ(hero.direction, 0);
  // StopDash ends the move at once, but the effect and IsDash are checked only after a frame has
  // run.
  w.frames(1);
  EXPECT_FALSE(hero.dashAnim->activeSelf());
  EXPECT_FALSE(hero.IsDash);
}

TEST(HeroEvents, LevelWonHidesTheHeroAndAdvancesTheLevelOnEveryDelivery) {
  HeroWorld w;
  w.settle();
  // The win loads its scene by name, so any loadable file will do under that name.
  if (!w.rt().scenes().find("CompleteLevel")) {
    auto list = w.rt().scenes().buildList();
    list.push_back({"CompleteLevel", testing::fixture("player/game_over.json").string(), static_cast<int>(list.size())});
    w.rt().scenes().setBuildList(list);
  }
  PlayerControl& hero = w.hero();
  w.rt().dontDestroyOnLoad(hero.object());
  MenuManager::Shared& flow = MenuManager::shared();
  // The level lives in shared state outside the hero; the count below relies on starting at 1, and
  // two deliveries make it 3.
  ASSERT_EQ(flow.Level, 1);
  send(w, "AddMoney");
  send(w, "AddMoney");  // a second delivery skips a level
  EXPECT_FALSE(hero.PlayerGame->activeSelf());
  EXPECT_TRUE(hero.AddMoney);
  EXPECT_TRUE(flow._nextLevel);
  EXPECT_EQ(flow.Level, 3);
  w.frames(1);
  EXPECT_EQ(w.rt().scenes().activeScene().name, "CompleteLevel");
}

TEST(HeroEvents, EnemyEventsOnTheHeroEndWhereTheyNeedAnEnemy) {
  testing::ExpectErrorLog expected("missing reference to Enemy");
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  const float speed = hero.MoveSpeed;
  // Counting from here shows which event logs an error: the first adds none, the next two add one
  // each.
  const std::size_t errors = w.rt().log().count(LogLevel::Error);
  send(w, "MoveEnemyEvent");  // tests for its enemy
  EXPECT_EQ(w.rt().log().count(LogLevel::Error), errors);
  send(w, "RemoveMoveEnemyEvent");  // plays the hero's swing, then needs the enemy
  EXPECT_TRUE(hero.audioAttack->isPlaying());
  EXPECT_EQ(w.rt().log().count(LogLevel::Error), errors + 1);
  send(w, "isAttackFireEnemy");
  EXPECT_EQ(w.rt().log().count(LogLevel::Error), errors + 2);
  EXPECT_FLOAT_EQ(hero.MoveSpeed, speed);
  // The capsule events do nothing at all.
  send(w, "RemoveCapsule");
  EXPECT_TRUE(hero.Capsule->enabled());
}

}  // namespace
}  // namespace ashblade
