// Level progression across the real scenes: the level select unlocks up to "levelReached", a won
// level is recorded once on the level-won screen, replaying an old level stores nothing, and the
// way on leads through the loading screen into the next level (the finale after the last).

#include <optional>

#include "flow/game_flow_fixture.h"
#include "flow/menu_manager.h"
#include "level/down_player.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

class ProgressionTest : public GameFlowTest {
 protected:
  /// From the shop into level `level` with the Play button.
  void playLevel(int level) {
    startInShop();
    flow().Level = level;
    click("Play Button");
    ASSERT_EQ(sceneName(), "Level" + std::to_string(level));
  }

  /// The exit's opening animation delivers the level-won event to the hero's body.
  void winLevel() {
    ASSERT_TRUE(rt->sendMessage(*hero().body, "AddMoney"));
    frames(2);
    ASSERT_EQ(sceneName(), "CompleteLevel");
  }

  std::optional<int> levelReached() {
    for (const auto& [key, value] : store().entries())
      if (key == "levelReached") return value;
    return std::nullopt;
  }

  bool interactable(int level) { return at<Button>("Canvas/Level " + std::to_string(level)).interactable; }
};

TEST_F(ProgressionTest, FirstStartOffersOnlyTheFirstLevelAndPlaysIt) {
  startInShop();
  click("Levels Button");
  ASSERT_EQ(sceneName(), "LevelSelect");
  EXPECT_TRUE(interactable(1));
  for (int level = 2; level <= 6; ++level) EXPECT_FALSE(interactable(level)) << "level " << level;
  EXPECT_EQ(flow().me->levelSave, 0) << "the menu controller reads the absent key as 0";
  EXPECT_FALSE(hero().PlayerGame->activeSelf()) << "the level select keeps the hero hidden";

  click("Level 1");
  EXPECT_EQ(sceneName(), "Level1");
  EXPECT_EQ(flow().Level, 1);
  EXPECT_TRUE(hero().PlayerGame->activeInHierarchy()) << logText();
  EXPECT_NEAR(hero().transform().position().x, DownPlayer::Me()->ReSpawn->transform().position().x, 1e-4);
}

TEST_F(ProgressionTest, UnlockedLevelsStayUsable) {
  store().setInt("levelReached", 4);
  startInShop();
  click("Levels Button");
  for (int level = 1; level <= 6; ++level) EXPECT_EQ(interactable(level), level <= 4) << "level " << level;
}

struct WinCase {
  std::optional<int> reachedBefore;
  int level;
  int reachedAfter;
};

class WinRecording : public ProgressionTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinRecording, IsStoredOnceAndNeverLowersTheUnlock) {
  const WinCase& c = GetParam();
  if (c.reachedBefore) store().setInt("levelReached", *c.reachedBefore);
  playLevel(c.level);
  winLevel();
  EXPECT_EQ(flow().Level, c.level + 1);
  EXPECT_TRUE(flow()._nextLevel);
  EXPECT_EQ(levelReached(), c.reachedBefore) << "nothing is recorded before the level-won screen's controls";

  MenuManager& menu = at<MenuManager>("Menu");
  menu.NextLevel();
  EXPECT_EQ(levelReached(), c.reachedAfter);
  EXPECT_FALSE(flow()._nextLevel);

  // A second press does nothing: the hero is not moved back to the respawn point again.
  hero().transform().setPosition({7, 7, 0});
  store().setInt("levelReached", c.reachedAfter);
  menu.NextLevel();
  EXPECT_EQ(hero().transform().position().x, 7);
  EXPECT_EQ(levelReached(), c.reachedAfter);
}

INSTANTIATE_TEST_SUITE_P(Wins, WinRecording,
                         ::testing::Values(WinCase{std::nullopt, 1, 2},  // first win ever
                                           WinCase{5, 2, 5},             // an old level again: 3 < 5
                                           WinCase{5, 4, 5},             // 5 >= 5 stores the same value
                                           WinCase{5, 5, 6}),            // the newest level unlocks the next
                         [](const auto& info) {
                           const WinCase& c = info.param;
                           return (c.reachedBefore ? "Reached" + std::to_string(*c.reachedBefore) : std::string("NoneReached")) +
                                  "_Wins" + std::to_string(c.level);
                         });

TEST_F(ProgressionTest, NextLevelGoesThroughTheLoadingScreenIntoTheNextLevel) {
  playLevel(2);
  winLevel();
  EXPECT_EQ(at<Text>("Canvas/Reward Text").text(), "+25");
  click("Next Button");
  EXPECT_EQ(levelReached(), 3);
  // The loading screen readies the hero and requests level Level; it comes up after its frame.
  EXPECT_EQ(sceneName(), "Level3");
  EXPECT_TRUE(hero().PlayerGame->activeInHierarchy());
  EXPECT_EQ(hero().transform().localScale(), glm::vec3(0.6f, 0.6f, 0.0f));
}

TEST_F(ProgressionTest, WinningTheLastLevelLeadsToTheFinale) {
  store().setInt("levelReached", 6);
  playLevel(6);
  winLevel();
  click("Next Button");
  EXPECT_EQ(levelReached(), 7);
  EXPECT_EQ(sceneName(), "Finale");
  frames();
  EXPECT_FALSE(hero().PlayerGame->activeSelf()) << "the finale keeps the hero hidden";
  click("Levels Button");
  ASSERT_EQ(sceneName(), "LevelSelect");
  for (int level = 1; level <= 6; ++level) EXPECT_TRUE(interactable(level)) << "level " << level;
}

// Past the last level the level counter names the finale, which is no level: the shop's Play then
// opens the level select rather than the finale again. So it does for a counter that names no
// scene at all.
TEST_F(ProgressionTest, PlayPastTheLastLevelOpensTheLevelSelect) {
  store().setInt("levelReached", 6);
  playLevel(6);
  winLevel();
  click("Next Button");
  ASSERT_EQ(sceneName(), "Finale");
  ASSERT_EQ(flow().Level, 7);
  click("Shop Button");
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  click("Play Button");
  EXPECT_EQ(sceneName(), "LevelSelect");
  EXPECT_FALSE(hero().PlayerGame->activeSelf()) << "the level select shows no hero";
  click("Level 6");
  EXPECT_EQ(sceneName(), "Level6");
  EXPECT_TRUE(hero().PlayerGame->activeInHierarchy());

  for (int level : {0, 99}) {
    SCOPED_TRACE(level);
    startInShop();
    flow().Level = level;
    click("Play Button");
    EXPECT_EQ(sceneName(), "LevelSelect");
  }
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u) << logText();
}

TEST_F(ProgressionTest, ShopAndLevelSelectFromTheLevelWonScreenRecordTheWinToo) {
  playLevel(1);
  winLevel();
  coins().setCollectedCoins(40);
  click("Shop Button");
  EXPECT_EQ(levelReached(), 2);
  EXPECT_EQ(sceneName(), "CharacterEditorForGame");
  EXPECT_EQ(store().getInt("Coins"), 40) << "the shop is entered with the balance stored";

  flow().Level = 2;
  click("Play Button");
  winLevel();
  click("Levels Button");
  EXPECT_EQ(levelReached(), 3);
  EXPECT_EQ(sceneName(), "LevelSelect");
  EXPECT_TRUE(interactable(3));
}

TEST_F(ProgressionTest, WithoutARespawnPointTheUnlockIsStoredButTheWinStaysPending) {
  testing::ExpectErrorLog expected("missing reference to DownPlayer");
  playLevel(1);
  winLevel();
  rt->destroy(*rt->findByName("FallZone"));
  frames();
  coins().setCollectedHealths(0);
  MenuManager& menu = at<MenuManager>("Menu");
  rt->invoke(menu, "NextLevel", [&] { menu.NextLevel(); });  // as a button calls it
  EXPECT_EQ(rt->log().count(LogLevel::Error, "missing reference to DownPlayer"), 1u);
  EXPECT_EQ(levelReached(), 2);
  EXPECT_TRUE(flow()._nextLevel);
  EXPECT_EQ(coins().CollectedHealths(), 0);
}

TEST_F(GameFlowTest, TheLevelSelectBeforeAnyShopDoesNothingButLogIt) {
  testing::ExpectErrorLog expected("missing reference");
  start("LevelSelect");
  frames();
  click("Level 1");
  EXPECT_EQ(sceneName(), "LevelSelect");
  EXPECT_GT(rt->log().count(LogLevel::Error, "missing reference"), 0u);
}

TEST_F(GameFlowTest, AClickWhileTheClickSoundPlaysStaysSilent) {
  start("GameOver");
  frames();
  MenuManager& menu = at<MenuManager>("Menu");
  AudioSource& click = *menu.audioButtonclick;
  menu.AudioPlay();
  ASSERT_TRUE(click.isPlaying());
  const float pitch = click.pitch();
  EXPECT_GE(pitch, 1.1f);
  EXPECT_LE(pitch, 1.7f);
  menu.AudioPlay();
  EXPECT_EQ(click.pitch(), pitch);
}

}  // namespace
}  // namespace ashblade
