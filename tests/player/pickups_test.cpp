// Pickups by real collision contacts, the key counter and the exit chest, and the health bar.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "level/down_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/bar.h"
#include "player/hero_world.h"
#include "player/keys.h"

namespace ashblade {
namespace {

using testing::HeroWorld;

// Runs the hero's pickups, chest and health bar inside a live scene: a test builds its own
// HeroWorld, sets counters, health or the hero's position directly, steps frames and reads the
// outcome. Objects spawned from templates act by touching the hero, so no pickup code is called by
// hand. Coins and lives are read through the world's coin counter, keys through Keys::Instance().
// Starting values have to be in place before the spawn and the frame in which the contact happens.
TEST(HeroPickups, TwoCoinsTouchedInOneStepCountTwo) {
  HeroWorld w;
  w.settle();
  w.coins().setCollectedCoins(3);
  // A coin on either side of the hero puts both contacts in the same step, so 3 must become 5;
  // losing one contact would leave 4. Ref is held because it turns false once its object is gone.
  Ref<SceneObject> a = w.spawn("templates/coin.json", {-0.4f, 0}).ref();
  Ref<SceneObject> b = w.spawn("templates/coin.json", {0.4f, 0}).ref();
  w.frames(1);
  EXPECT_EQ(w.coins().CollectedCoins(), 5);
  EXPECT_EQ(w.coins()._coinText->text(), "5");
  EXPECT_TRUE(w.hero().audioCoin->isPlaying());
  EXPECT_FALSE(a);  // gone at the end of the frame
  EXPECT_FALSE(b);
  // Further frames at the same spot show that neither coin is counted twice.
  w.frames(5);
  EXPECT_EQ(w.coins().CollectedCoins(), 5);
}

TEST(HeroPickups, APickedUpCoinIsStoredAtOnceAndCountsStopAtTheLimit) {
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* templateFile;
    int start;  // coins, keys or lives before the pickup
    int after;
  };
  // The first row is the ordinary step, 41 to 42. The others start at the largest int, where
  // adding one would be signed overflow, so the count has to stay put.
  const Case cases[] = {
      {"templates/coin.json", 41, 42},
      {"templates/coin.json", kMax, kMax},
      {"templates/key.json", kMax, kMax},
      {"templates/health.json", kMax, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.templateFile << " at " << c.start);
    HeroWorld w;
    w.settle();
    // A std::string makes the == tests below compare characters; two const char* would compare
    // addresses.
    const std::string file = c.templateFile;
    const auto count = [&] {
      if (file == "templates/key.json") return Keys::Instance()->PlayerKeys();
      if (file == "templates/health.json") return w.coins().CollectedHealths();
      return w.coins().CollectedCoins();
    };
    if (file == "templates/key.json") Keys::Instance()->setPlayerKeys(c.start);
    else if (file == "templates/health.json") w.coins().setCollectedHealths(c.start);
    else w.coins().setCollectedCoins(c.start);
    w.spawn(c.templateFile, {0, 0});
    w.frames(1);
    EXPECT_EQ(count(), c.after);
    if (file == "templates/coin.json") {
      EXPECT_EQ(w.rt().store().getInt("Coins"), c.after) << "stored in the frame of the pickup";
    }
  }
}

TEST(HeroPickups, KeysLivesAndArrowsByTouch) {
  struct Case {
    const char* templateFile;
    int keys, lives;
    bool respawned;
  };
  // The hero begins with no keys and 5 lives, so a key gives 1, a health pickup 6, and an arrow
  // leaves 4 and sends him back.
  const Case cases[] = {
      {"templates/key.json", 1, 5, false},
      {"templates/health.json", 0, 6, false},
      {"templates/arrow.json", 0, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateFile);
    HeroWorld w;
    w.settle();
    PlayerControl& hero = w.hero();
    // Standing at x = 4 keeps him apart from the respawn position at x = 0, which the check below
    // uses to detect a respawn.
    hero.transform().setPosition({4, 0.02f, 0});
    w.frames(5);
    Ref<SceneObject> thing = w.spawn(c.templateFile, {4, 0.3f}).ref();
    w.frames(1);
    EXPECT_EQ(Keys::Instance()->PlayerKeys(), c.keys);
    EXPECT_EQ(w.coins().CollectedHealths(), c.lives);
    EXPECT_EQ(w.heroPos().x == 0, c.respawned);
    EXPECT_FALSE(thing);
  }
}

TEST(HeroPickups, KeyTextShowsCollectedOfNeeded) {
  HeroWorld w;
  w.settle();
  w.spawn("templates/key.json", {0, 0});
  w.frames(1);
  EXPECT_EQ(Keys::Instance()->_keyText->text(), "1/3");
}

TEST(KeyCounter, OpensTheChestOnlyWithExactlyTheNeededKeys) {
  struct Case {
    int needed, held;
    bool opens;
  };
  // The match is equality, not a minimum: 4 keys for a need of 3 leave the chest shut, while 0 of
  // 0 opens it without any key.
  for (Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 4, false}, Case{0, 0, true}}) {
    SCOPED_TRACE(::testing::Message() << c.held << " of " << c.needed);
    HeroWorld w;
    w.settle();
    Keys& keys = *Keys::Instance();
    keys.KeysCheast = c.needed;
    keys.setPlayerKeys(c.held);
    SceneObject& chest = w.spawn("templates/exit_chest.json", {3, 0});
    PlayerControl& hero = w.hero();
    SceneObject& platform = w.rt().createObject("Platform");
    hero.object().setParent(&platform, true);  // standing on a carrying platform
    hero.transform().setPosition({3, 0.02f, 0});
    w.frames(1);
    Animator& lid = *chest.getComponent<Animator>();
    EXPECT_EQ(lid.currentStateName(), c.opens ? "Opening" : "Closed");
    // The mark is set while the hero touches a chest that stayed shut.
    EXPECT_EQ(hero._CompleteGame, !c.opens);
    // Opening takes the hero off the platform and parents him to the respawn object; a shut chest
    // leaves his parent alone.
    EXPECT_EQ(hero.object().parent(), c.opens ? DownPlayer::Me()->ReSpawn.get() : &platform);
  }
}

TEST(KeyCounter, TheLastKeyOpensTheChestWhileTheHeroStandsThere) {
  HeroWorld w;
  w.settle();
  Keys::Instance()->setPlayerKeys(2);
  SceneObject& chest = w.spawn("templates/exit_chest.json", {0, 0});
  w.frames(2);
  ASSERT_TRUE(w.hero()._CompleteGame);
  EXPECT_EQ(chest.getComponent<Animator>()->currentStateName(), "Closed");
  // The hero has not moved, so the chest must notice the count going from 2 to the needed 3 during
  // a lasting contact, not just on entry.
  w.spawn("templates/key.json", {0, 0});
  w.frames(1);
  EXPECT_EQ(chest.getComponent<Animator>()->currentStateName(), "Opening");
  // Walking out clears the mark.
  w.hero().transform().setPosition({10, 0.02f, 0});
  w.frames(2);
  EXPECT_FALSE(w.hero()._CompleteGame);
}

TEST(HealthBar, ClampsTheValueAndGlidesTheFill) {
  HeroWorld w;
  w.settle();
  PlayerControl& hero = w.hero();
  Bar& bar = *hero.health;
  Image& fill = *bar.content;
  ASSERT_FLOAT_EQ(fill.fillAmount(), 1);

  struct Case {
    int health;
    float shown;
    const char* text;
  };
  // The cases share one bar, so each fill starts where the last ended: 120 keeps it at 1, -10
  // takes it to 0.9, and 90 finds it already on target.
  for (Case c : {Case{120, 100, "100%"}, Case{-10, 0, "0%"}, Case{90, 90, "90%"}}) {
    SCOPED_TRACE(c.health);
    hero.Health = c.health;
    const float before = fill.fillAmount();
    w.frames(1);
    EXPECT_FLOAT_EQ(bar.FillAmount(), c.shown);
    EXPECT_EQ(bar.MyMaxValue(), 100);
    EXPECT_EQ(bar.text->text(), c.text);  // the text follows at once
    // The fill moves a Speed * dt share of the way (5 * 0.02 = a tenth).
    EXPECT_NEAR(fill.fillAmount(), before + (c.shown / 100 - before) * 0.1f, 1e-5f);
  }
  // With no speed the share moved per frame is zero, so the fill freezes while the text still
  // drops to 10%.
  bar.Speed = 0;
  hero.Health = 10;
  const float held = fill.fillAmount();
  w.frames(5);
  EXPECT_FLOAT_EQ(fill.fillAmount(), held);
  EXPECT_EQ(bar.text->text(), "10%");

  bar.setMyMaxValue(60);
  // With the maximum lowered to 60, 75 is cut to 60, -5 is raised to 0 and 42.5 passes through. No
  // frame runs between setting and reading.
  for (auto [in, out] : {std::pair{75.0f, 60.0f}, {-5.0f, 0.0f}, {42.5f, 42.5f}}) {
    bar.setFillAmount(in);
    EXPECT_FLOAT_EQ(bar.FillAmount(), out) << in;
  }
}

TEST(CoinCounter, StartsFromTheStoredBalance) {
  HeroWorld w;  // the counter reads the store when its scene starts: the first frame
  // Seeding has to precede the first frame; a value stored later would miss the counter's single
  // read at scene start.
  w.rt().store().setInt("Coins", 42);
  w.frames(1);
  EXPECT_EQ(w.coins().CollectedCoins(), 42);
  EXPECT_EQ(w.coins()._coinText->text(), "42");
  EXPECT_EQ(w.coins().CollectedHealths(), 5);  // the hero's set-up
}

}  // namespace
}  // namespace ashblade
