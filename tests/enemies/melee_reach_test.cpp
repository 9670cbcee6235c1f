// A swordsman's blows land on a hero who stands still where the swordsman stops to strike: in
// level 2 as a player meets it, and, from the content itself, for every enemy of every level (its
// blade reaches from where the bodies touch out past its strike distance, at the height of the
// hero's body).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/enemy.h"
#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "player/player_control.h"
#include "support/real_level.h"

namespace ashblade {
namespace {

using testing::enterLevel;

TEST(MeleeReach, TheLevel2GuardWearsDownAHeroWhoStandsStillBesideIt) {
  // The guard patrols between x = 9 and 15. The hero waits on the path, within a strike of the
  // beat's left end or inside the beat: once the hero is in its sight, the guard walks up to it
  // and strikes from where it stops.
  for (float x : {7.6f, 8.3f, 10.5f, 13.5f}) {
    SCOPED_TRACE(x);
    auto rt = enterLevel(2);
    PlayerControl& hero = *PlayerControl::Instance();
    hero.transform().setPosition({x, 1.05f, 0});
    hero.Rb->setVelocity({0, 0});
    int taken = 0;
    int last = hero.Health;
    for (int frame = 0; frame < 20 * 61 && taken < 34; ++frame) {
      rt->frame();
      if (hero.Health < last) taken += last - hero.Health;
      last = hero.Health;
    }
    EXPECT_GE(taken, 34) << "in 20 seconds the guard's blows did not take a third of the hero's health";
    EXPECT_NEAR(hero.transform().position().x, x, 0.05f) << "the hero was to stand still";
  }
}

TEST(MeleeReach, EveryEnemysBladeCoversTheStretchItStrikesFromInEveryLevel) {
  int enemies = 0;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    auto rt = enterLevel(level);
    PlayerControl& hero = *PlayerControl::Instance();
    const CapsuleCollider2D& heroBody = *hero.Capsule;
    const float heroScale = hero.transform().lossyScale().x;
    const float heroRadius = heroBody.size->x / 2 * heroScale;
    const float heroHeight = heroBody.size->y * heroScale;
    for (const Ref<Enemy>& ref : rt->findAll<Enemy>()) {
      Enemy& e = *ref;
      SCOPED_TRACE(e.object().path());
      ++enemies;
      const glm::vec3 at = e.transform().position();
      const float facing = e.IsRight ? -1.0f : 1.0f;
      const EdgeCollider2D& blade = *e.SwordCollider2D;
      float nearEnd = 1e9f, farEnd = -1e9f, low = 1e9f, high = -1e9f;
      for (glm::vec2 p : blade.points.get()) {
        const glm::vec3 world = blade.object().transform().transformPoint({p + blade.offset.get(), 0});
        nearEnd = std::min(nearEnd, facing * (world.x - at.x));
        farEnd = std::max(farEnd, facing * (world.x - at.x));
        low = std::min(low, world.y - at.y);
        high = std::max(high, world.y - at.y);
      }
      const Ref<CapsuleCollider2D> body = e.getComponent<CapsuleCollider2D>();
      ASSERT_TRUE(body);
      // The hero can stand from where the bodies touch out to the strike distance.
      const float closest = body->size->x / 2 * e.transform().lossyScale().x + heroRadius;
      const float farthest = e.meleeRandge;
      EXPECT_GE(farthest, closest) << "the enemy can never come close enough to strike";
      constexpr float kMargin = 0.05f;
      EXPECT_LT(nearEnd, closest + heroRadius - kMargin) << "a hero right beside the enemy is not hit";
      EXPECT_GT(farEnd, farthest - heroRadius + kMargin) << "a hero at the strike distance is not hit";
      // Through the hero's body, not its rounded top or bottom (or above its head).
      EXPECT_GE(low, heroRadius);
      EXPECT_LE(high, heroHeight - heroRadius);
    }
  }
  EXPECT_GE(enemies, 10);
}

}  // namespace
}  // namespace ashblade
