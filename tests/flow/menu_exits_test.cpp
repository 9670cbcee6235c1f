// No dead ends: every menu screen can be left by Escape, by the gamepad's B and by a button of its
// own, and none of them changes the time scale on the way.

#include "flow/game_flow_fixture.h"
#include "flow/options_page.h"
#include "platform/kit/kit_character.h"

namespace ashblade {
namespace {

struct Exit {
  const char* screen;
  const char* button;     // the screen's own way back
  const char* leadsTo;    // scene after leaving; nullptr: the game quits
};

class MenuExits : public testing::GameFlowTest, public ::testing::WithParamInterface<int> {
 protected:
  /// Reaches a screen the way a player does.
  void reach(const std::string& screen) {
    if (screen == "CharacterEditorForGame") return startInShop();
    if (screen == "LevelSelect") {
      startInShop();
      click("Levels Button");
      return;
    }
    if (screen == "Options") {
      start("Title");
      frames();
      click("Options Button");
      return;
    }
    start(screen);
    frames();
  }
  /// Escape or B, down and up in one frame, then a frame for a scene the key loaded.
  void back() {
    key(GetParam());
    frames();
  }
  float timeScale() { return rt->time().timeScale(); }
  bool optionsOpen() { return !rt->findAll<OptionsPage>().empty(); }
};

const Exit kExits[] = {
    {"Title", "Quit Button", nullptr},
    {"CharacterEditorForGame", "Title Button", "Title"},
    {"LevelSelect", "Back Button", "CharacterEditorForGame"},
    {"CompleteLevel", "Title Button", "Title"},
    {"GameOver", "Title Button", "Title"},
    {"Finale", "Title Button", "Title"},
    {"Options", "Back Button", "Title"},
};

TEST_P(MenuExits, EveryMenuScreenIsLeftByTheBackKeyAndByItsButton) {
  // Started directly, the level-end screens lack the hero the game carries into them, and their
  // menu looks for it on every frame.
  testing::ExpectErrorLog heroless("MenuManager.onUpdate on \"Menu\": missing reference to PlayerControl");
  for (const Exit& exit : kExits) {
    for (bool byKey : {true, false}) {
      SCOPED_TRACE(std::string(exit.screen) + (byKey ? " by key" : " by its button"));
      reach(exit.screen);
      ASSERT_EQ(sceneName(), exit.screen);
      const bool paused = flow().GamePause;
      if (byKey) back();
      else click(exit.button);
      EXPECT_FLOAT_EQ(timeScale(), 1.0f);
      EXPECT_EQ(flow().GamePause, paused);
      if (exit.leadsTo) EXPECT_EQ(sceneName(), exit.leadsTo);
      else EXPECT_TRUE(rt->quitRequested());
      rt.reset();  // a fresh run for the next screen
      rt = testing::makeRuntime();
      useStandInLevels();
    }
  }
}

TEST_P(MenuExits, TheOptionsPageOverTheShopOrAPausedLevelClosesAndLeavesThemAsTheyWere) {
  startInShop();
  click("Options Button");
  ASSERT_TRUE(optionsOpen());
  back();
  EXPECT_FALSE(optionsOpen());
  EXPECT_EQ(sceneName(), "CharacterEditorForGame");
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);

  click("Play Button");
  ASSERT_EQ(sceneName(), "Level1");
  key(KeyCode::Escape);
  ASSERT_TRUE(flow().GamePause);
  click("Options Button");
  ASSERT_TRUE(optionsOpen());
  back();
  EXPECT_FALSE(optionsOpen());
  EXPECT_TRUE(flow().GamePause) << "the back key closed the page, not the pause";
  EXPECT_FLOAT_EQ(timeScale(), 1e-5f);
  back();  // and then resumes the level
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuExits, ::testing::Values(KeyCode::Escape, KeyCode::PadB),
                         [](const auto& info) { return info.param == KeyCode::Escape ? "Escape" : "GamepadB"; });

using LevelSelectBack = testing::GameFlowTest;

TEST_F(LevelSelectBack, BackFromTheLevelSelectReturnsToTheShopWithOneHeroWearingTheSameLook) {
  startInShop();
  const int helmetWorn = shop().dropdownForSlot(KitSlots::Helmet)->value();
  shop().dropdownForSlot(KitSlots::Helmet)->setValue(2);  // unpaid: put back on the way out
  frames();
  click("Levels Button");
  ASSERT_EQ(sceneName(), "LevelSelect");
  click("Back Button");
  ASSERT_EQ(sceneName(), "CharacterEditorForGame");
  frames();
  int heroes = 0;
  rt->visitAll([&](SceneObject& o) { heroes += o.findComponent<PlayerControl>() != nullptr; });
  EXPECT_EQ(heroes, 1) << "the kept hero was handed to the shop, not left beside its own";
  EXPECT_EQ(shop().dropdownForSlot(KitSlots::Helmet)->value(), helmetWorn) << "the look came back with the hero";
}

}  // namespace
}  // namespace ashblade
