// Projectiles: thrown from the muzzle towards the side the thrower faces, flying straight until
// they leave the view or an animation event asks the first one found to vanish; the hero's cast,
// attack and dash animations doing their work through their events.

#include <gtest/gtest.h>

#include <vector>

#include "platform/input/key_codes.h"
#include "player/fireball.h"
#include "player/hero_world.h"

namespace ashblade {
namespace {

using testing::HeroWorld;

std::vector<Ref<Fireball>> fires(HeroWorld& w) { return w.rt().findAll<Fireball>(); }

TEST(HeroFire, LeavesTowardsTheFacingSideAndKeepsItsCourse) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.FireBall(1);
  w.frames(1);
  ASSERT_EQ(fires(w).size(), 1u);
  Ref<Fireball> first = fires(w)[0];
  EXPECT_TRUE(first->object().compareTag("PlayerFire"));
  EXPECT_NEAR(first->_rb->velocity().x, 10, 1e-4f);
  EXPECT_NEAR(first->_rb->velocity().y, 0, 1e-4f);

  hero.ChangeDir();
  ASSERT_TRUE(hero.IsRight);
  hero.FireBall(1);
  w.frames(1);
  ASSERT_EQ(fires(w).size(), 2u);
  Ref<Fireball> second = fires(w)[0] == first ? fires(w)[1] : fires(w)[0];
  EXPECT_NEAR(second->_rb->velocity().x, -10, 1e-4f);
  EXPECT_LT(second->transform().position().x, 0);  // from the turned muzzle, behind the hero
  const float x = first->transform().position().x;
  w.frames(10);
  EXPECT_NEAR(first->transform().position().x - x, 10 * 10 * testing::kStep, 1e-3f);  // unchanged course

  // Out of the camera's view (x beyond about +-17) each is removed.
  ASSERT_TRUE(w.runUntil([&] { return !first && !second; }, 150));
}

TEST(HeroFire, FireballDestroyRemovesTheProjectileFoundFirst) {
  HeroWorld w;
  w.settle();
  w.hero().FireBall(1);
  w.frames(1);
  w.hero().FireBall(1);
  w.frames(1);
  ASSERT_EQ(fires(w).size(), 2u);
  Ref<Fireball> found = Fireball::Instance();
  w.rt().sendMessage(*w.hero().body, "FireballDestroy");
  w.frames(1);
  EXPECT_FALSE(found);
  EXPECT_EQ(fires(w).size(), 1u);
}

TEST(HeroAnimations, CastThrowsFireThroughItsEvent) {
  HeroWorld w;
  w.settle();
  w.hero().BtnFire();
  w.frames(1);
  EXPECT_EQ(w.anim().currentStateName(), "Cast");
  EXPECT_TRUE(fires(w).empty());
  ASSERT_TRUE(w.runUntil([&] { return !fires(w).empty(); }, 20));
  EXPECT_TRUE(w.runUntil([&] { return w.anim().currentStateName() == "Idle"; }, 30));
  EXPECT_EQ(fires(w).size(), 1u);
}

TEST(HeroAnimations, AttackOpensAndClosesTheSwordAndSwings) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  hero.BtnAttack();
  EXPECT_TRUE(hero.MyAttack);
  int openFrames = 0;
  bool swung = false;
  for (int i = 0; i < 30; ++i) {
    w.frames(1);
    openFrames += hero.SwordCollider2D->enabled();
    swung |= hero.audioAttack->isPlaying();
    // Running stops for the swing and resumes with its last frame.
    if (w.anim().currentStateName() == "Attack" && w.anim().currentState().normalizedTime < 0.95) {
      EXPECT_FLOAT_EQ(hero.MoveSpeed, 0);
    }
  }
  EXPECT_TRUE(swung);
  EXPECT_GE(openFrames, 5);  // 0.14 s of the swing's 0.35 s
  EXPECT_LE(openFrames, 9);
  EXPECT_FALSE(hero.SwordCollider2D->enabled());
  EXPECT_FLOAT_EQ(hero.MoveSpeed, 16);  // given back at the end
  EXPECT_EQ(w.anim().currentStateName(), "Idle");
}

TEST(HeroAnimations, KeyboardDashRunsAndEndsItself) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  w.rt().input().queue(InputEvent::keyDown(KeyCode::LeftControl));
  w.frames(1);
  EXPECT_EQ(w.anim().currentStateName(), "Dash");
  EXPECT_TRUE(hero.dashAnim->activeSelf());
  ASSERT_TRUE(w.runUntil([&] { return !hero.dashAnim->activeSelf(); }, 30));
  ASSERT_TRUE(w.runUntil([&] { return !hero.move; }, 30));
  EXPECT_FLOAT_EQ(hero.direction, 0);
  // 0.3 s at 7 units per second.
  EXPECT_NEAR(w.heroPos().x, 2.1f, 0.3f);
}

}  // namespace
}  // namespace ashblade
