#include "game/game_types.h"

#include "game/camera_types.h"
#include "game/dump_values.h"
#include "game/enemy_types.h"
#include "game/flow_types.h"
#include "game/level_types.h"
#include "game/player_types.h"
#include "game/progress_types.h"
#include "game/rewards_types.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

// Each subsystem registers its own components and hooks here, one line each.
void registerGameTypes(Runtime& runtime) {
  registerCameraTypes(runtime);
  registerEnemyTypes(runtime);
  registerLevelTypes(runtime);
  registerPlayerTypes(runtime);
  registerFlowTypes(runtime);
  registerProgressTypes(runtime);
  registerRewardsTypes(runtime);
  registerGameDumpValues(runtime);
}

}  // namespace ashblade
