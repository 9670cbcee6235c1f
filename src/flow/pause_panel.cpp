#include "flow/pause_panel.h"

#include "flow/menu_manager.h"

namespace ashblade {

void PausePanel::follow() {
  const bool paused = MenuManager::shared().GamePause;
  if (panel->activeSelf() != paused) panel->setActive(paused);
  if (pauseButton && pauseButton->activeSelf() == paused) pauseButton->setActive(!paused);
}

void PausePanel::onApplicationFocus(bool focused) {
  if (focused || MenuManager::shared().GamePause) return;
  // The menu controller of this pause menu (on the same object), else the scene's.
  Ref<MenuManager> menu = getComponent<MenuManager>();
  if (!menu) menu = MenuManager::shared().me;
  menu->Pause();
  follow();  // shown at once: the next frame drawn may be the one the player comes back to
}

}  // namespace ashblade
