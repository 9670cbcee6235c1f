#include "game/game_types.h"

#include "camera/camera_types.h"
#include "enemies/enemy_types.h"
#include "flow/flow_types.h"
#include "game/dump_values.h"
#include "level/level_types.h"
#include "platform/runtime/runtime.h"
#include "player/player_types.h"
#include "progress/progress_types.h"
#include "rewards/rewards_types.h"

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
