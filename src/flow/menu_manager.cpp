#include "flow/menu_manager.h"

#include "flow/pause_panel.h"
#include "level/down_player.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/store_values.h"
#include "platform/ui/ui_system.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/character_editor.h"
#include "progress/stored_keys.h"

namespace ashblade {

namespace {
/// The time scale while paused: not 0, so frame callbacks and the menus keep working while
/// everything driven by scaled time runs 100,000 times slower.
constexpr float kPausedTimeScale = 0.00001f;
/// Lives given back when a level is played again with none left.
constexpr int kLivesOnReplay = 5;
}  // namespace

bool MenuManager::canShowPause() const { return static_cast<bool>(runtime().findFirst<PausePanel>()); }

void MenuManager::onStart() {
  shared().me = Ref<MenuManager>(this);
  levelSave = runtime().store().getInt(stored::LevelReached, stored::LevelReachedDefaultForMenu);
  // A pause carried into a scene that cannot show it (the shop after leaving a paused level for
  // it) would hold the next level invisibly: it ends here. A level restarted while paused keeps
  // it, and its pause panel shows it.
  if (shared().GamePause && !canShowPause()) Resume();
}

void MenuManager::onUpdate() {
  // Screens without the hero hide it on every frame, undoing anything that showed it.
  if (GameOver) PlayerControl::Instance()->PlayerGame->setActive(false);
  // Escape pauses only where a pause panel shows it; elsewhere (menus, the shop) it does nothing.
  // Where the screen shows a way back (the pause menu's Resume, an overlay's Back) Escape goes
  // back instead, through that button. A press something else has used up (a video, an open
  // list) does not come here.
  UiSystem* ui = runtime().system<UiSystem>();
  if (runtime().input().keyDown(KeyCode::Escape) && canShowPause() && !(ui && ui->cancelButton())) {
    if (shared().GamePause)
      Resume();
    else
      Pause();
  }
}

void MenuManager::Pause() {
  runtime().time().setTimeScale(kPausedTimeScale);
  shared().GamePause = true;
}

void MenuManager::Resume() {
  runtime().time().setTimeScale(1);
  shared().GamePause = false;
}

void MenuManager::Restart() {
  // Neither the time scale nor the pause flag changes: a level restarted from the pause menu
  // comes up paused.
  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (coins->CollectedHealths() <= 0) coins->setCollectedHealths(kLivesOnReplay);
  CharacterEditor::TestOnMe();
}

void MenuManager::LoadMenu() {
  Ref<SceneObject> torvo = PlayerControl::Instance()->TorvoGame;
  if (torvo && torvo->activeSelf()) torvo->setActive(false);
  // The shop runs at normal speed; the pause flag keeps its value.
  runtime().time().setTimeScale(1);
  runtime().store().setInt(stored::Coins, CoinsManager::Instance()->CollectedCoins());
  runtime().scenes().loadScene("CharacterEditorForGame");
}

void MenuManager::QuitGame() { runtime().quit(); }

void MenuManager::NextLevel() {
  Shared& s = shared();
  if (!s._nextLevel) return;
  Ref<PlayerControl> hero = PlayerControl::Instance();
  if (!hero->PlayerGame->activeSelf()) hero->PlayerGame->setActive(true);
  if (s.Level >= levelSave) runtime().store().setInt(stored::LevelReached, s.Level);
  hero->transform().setPosition(DownPlayer::Me()->ReSpawn->transform().position());
  s._nextLevel = false;
  Ref<CoinsManager> coins = CoinsManager::Instance();
  if (coins->CollectedHealths() <= 0) coins->setCollectedHealths(kLivesOnReplay);
}

void MenuManager::MenuSaveNextLevel() {
  Shared& s = shared();
  if (!s._nextLevel) return;
  if (s.Level >= levelSave) runtime().store().setInt(stored::LevelReached, s.Level);
  s._nextLevel = false;
}

void MenuManager::AudioPlay() {
  // A click while the sound still plays stays silent.
  if (audioButtonclick->isPlaying()) return;
  audioButtonclick->setPitch(runtime().random().range(1.1f, 1.7f));
  audioButtonclick->play();
}

}  // namespace ashblade
