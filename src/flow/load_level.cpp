/*
 * Runs the level-select buttons. Stored progress decides at start which are locked; after that a
 * choice travels through MenuManager's shared Level, so Numberlevel has to come before
 * SelectLevel, which takes no number itself.
 */
#include "flow/load_level.h"

#include "flow/menu_manager.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/stored_keys.h"

namespace ashblade {

void LoadLevel::onStart() {
  // With 3 reached, i = 4 is the first to exceed it: elements 0 to 2 are untouched and element 3
  // onwards is locked.
  const int reached = runtime().store().getInt(stored::LevelReached, stored::LevelReachedDefaultForLevelSelect);
  // Only locks: buttons up to the reached level keep the state the scene gave them.
  for (std::size_t i = 1; i <= levelButtons.size(); ++i)
    if (static_cast<long long>(i) > reached) levelButtons[i - 1]->interactable = false;
}

void LoadLevel::Numberlevel(int level) { MenuManager::shared().Level = level; }

void LoadLevel::SelectLevel() {
  MenuManager::shared().me->Restart();
  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (coins->CollectedHealths() <= 0) coins->setCollectedHealths(5);
  // A menu controller with GameOver set hides the hero on every frame, so it is shown again for
  // play.
  Ref<SceneObject> play = PlayerControl::Instance()->PlayerGame;
  if (!play->activeSelf()) play->setActive(true);
}

void LoadLevel::GameOver() {
  OverLevel = true;
  runtime().log().error("GameOver");
}

}  // namespace ashblade
