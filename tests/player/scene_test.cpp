// The hero in the test level, driven only through its on-screen buttons: run right, jump the gap,
// collect the coin and the key, run off the far end into the fall zone and come back at the
// respawn point with one life fewer.

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "player/hero_world.h"
#include "player/keys.h"

namespace ashblade {
namespace {

using testing::HeroWorld;

TEST(TestLevel, RunJumpCollectFallAndRespawn) {
  HeroWorld w("content/scenes/test_level.json");
  w.settle();
  PlayerControl& hero = w.hero();
  ASSERT_TRUE(hero.IsGround);
  const glm::vec2 start = w.heroPos();
  const glm::vec2 respawn(w.find("ReSpawn").transform().position());
  ASSERT_EQ(w.coins().CollectedHealths(), 5);
  const int coins = w.coins().CollectedCoins();

  // The right button, held (its on-screen action calls BtnMove(1)).
  w.rt().input().queue(InputEvent::press("right"));
  w.frames(1);
  ASSERT_TRUE(hero.move);
  ASSERT_FLOAT_EQ(hero.direction, 1);

  // Jump at the edge of the gap (the start ground ends at x = 8, the far ground begins at 11).
  ASSERT_TRUE(w.runUntil([&] { return w.heroPos().x >= 6.2f; }, 200));
  EXPECT_TRUE(hero.IsGround);
  w.rt().input().queue(InputEvent::press("jump"));
  w.frames(1);
  w.rt().input().queue(InputEvent::release("jump"));
  ASSERT_TRUE(hero.Jump);

  // Over the gap and on along the far ground, past the coin (x = 15) and the key (x = 19).
  ASSERT_TRUE(w.runUntil([&] { return w.heroPos().x > 11.5f && hero.IsGround; }, 200));
  EXPECT_GT(w.heroPos().y, -0.1f);  // landed on the far ground, not in the gap
  EXPECT_EQ(w.coins().CollectedHealths(), 5);
  ASSERT_TRUE(w.runUntil([&] { return w.heroPos().x > 20; }, 200));
  EXPECT_EQ(w.coins().CollectedCoins(), coins + 1);
  EXPECT_EQ(Keys::Instance()->PlayerKeys(), 1);
  EXPECT_FALSE(w.rt().findByPath("Coin"));
  EXPECT_FALSE(w.rt().findByPath("Key"));

  // Off the far end (x = 24) and down into the fall zone: back at the respawn point, a life less.
  ASSERT_TRUE(w.runUntil([&] { return w.coins().CollectedHealths() == 4; }, 400));
  w.rt().input().queue(InputEvent::release("right"));
  w.frames(1);
  EXPECT_FALSE(hero.move);
  EXPECT_NEAR(w.heroPos().x, respawn.x, 0.3f);  // one step of running past it at most
  EXPECT_EQ(hero.object().parent(), &w.find("ReSpawn"));
  ASSERT_TRUE(w.runUntil([&] { return hero.IsGround; }, 100));
  EXPECT_NEAR(w.heroPos().y, start.y, 0.02f);
  EXPECT_EQ(w.coins().CollectedHealths(), 4);
  EXPECT_EQ(w.rt().log().count(LogLevel::Error), 0u);
}

TEST(TestLevel, StandsStillWithoutErrorsOnTheGamesOwnContent) {
  auto rt = testing::makeRuntime({.quietLog = true});
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(std::filesystem::path(ASHBLADE_CONTENT_DIR) / "scenes/test_level.json", error))
      << error;
  rt->runFrames(300);
  for (const LogLine& line : rt->log().lines())
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  Ref<PlayerControl> hero = PlayerControl::Instance();
  ASSERT_TRUE(hero);
  EXPECT_TRUE(hero->IsGround);
  EXPECT_EQ(hero->Health, 100);
}

}  // namespace
}  // namespace ashblade
