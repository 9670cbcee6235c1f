#include "flow/pause_panel.h"

#include "flow/menu_manager.h"

namespace ashblade {

void PausePanel::follow() {
  const bool paused = MenuManager::shared().GamePause;
  if (panel->activeSelf() != paused) panel->setActive(paused);
  if (pauseButton && pauseButton->activeSelf() == paused) pauseButton->setActive(!paused);
}

}  // namespace ashblade
