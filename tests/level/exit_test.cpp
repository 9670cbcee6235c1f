// The level exit: standing at the chest without all keys opens nothing; with all keys the chest
// opens and its opening delivers the level-won event.

#include <gtest/gtest.h>

#include "flow/menu_manager.h"
#include "level/complete_game.h"
#include "level/game_scene.h"
#include "player/keys.h"

namespace ashblade {
namespace {

using testing::GameScene;

GameScene exitScene() {
  return GameScene({.objects = {R"({ "name": "Chest", "template": "templates/exit_chest.json", "position": [6, 0] })"},
                    .keysNeeded = 2});
}

TEST(LevelExit, StandingThereWithoutAllKeysOpensNothing) {
  GameScene scene = exitScene();
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  Keys::Instance()->setPlayerKeys(1);
  scene.placeHero({6, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return scene.hero()._CompleteGame; }, 10));
  scene.frames(30);
  EXPECT_EQ(CompleteGame::me()->anim->currentStateName(), "Closed");
  scene.placeHero({-6, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return !scene.hero()._CompleteGame; }, 10));
  Keys::Instance()->setPlayerKeys(3);  // more than needed does not open it either
  scene.placeHero({6, 0.05f});
  scene.frames(30);
  EXPECT_EQ(CompleteGame::me()->anim->currentStateName(), "Closed");
  EXPECT_EQ(scene.errors(), "");
}

TEST(LevelExit, OpensWithAllKeysAndWinsTheLevel) {
  GameScene scene = exitScene();
  ASSERT_TRUE(scene.loaded) << scene.error;
  scene.frames(1);
  // The hero outlives the level, as it does in the game.
  scene.rt->dontDestroyOnLoad(scene.hero().object());
  Ref<PlayerControl> hero = scene.hero();
  scene.placeHero({6, 0.05f});
  ASSERT_TRUE(scene.runUntil([&] { return hero->_CompleteGame; }, 10));
  Keys::Instance()->setPlayerKeys(2);  // the last key arrives while the hero stands there
  scene.frames(1);
  EXPECT_FALSE(hero->_CompleteGame);
  EXPECT_EQ(CompleteGame::me()->anim->currentStateName(), "Opening");
  EXPECT_EQ(hero->object().parent(), &scene.object("ReSpawn"));

  ASSERT_TRUE(scene.runUntil([&] { return scene.rt->scenes().activeScene().name == "CompleteLevel"; }, 120));
  EXPECT_TRUE(hero->AddMoney);
  EXPECT_FALSE(hero->object().activeSelf());
  EXPECT_EQ(MenuManager::shared().Level, 2);
  EXPECT_TRUE(MenuManager::shared()._nextLevel);
}

}  // namespace
}  // namespace ashblade
