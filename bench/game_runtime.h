#pragma once
// The game as the benchmarks run it: a runtime with the engine (headless) and the game's types, a
// store kept in memory (no files), seed 1 and a fixed frame time, with the log kept quiet.

#include <memory>

#include "game/game_types.h"
#include "platform/core/clock.h"
#include "platform/engine.h"
#include "platform/runtime/runtime.h"

namespace ashblade::bench {

inline std::unique_ptr<Runtime> makeGameRuntime(double frameSeconds = 1.0 / 61) {
  RuntimeDef def;
  def.memoryStore = true;
  def.seed = 1;
  auto rt = std::make_unique<Runtime>(def);
  rt->log().setEcho(false);
  installEngine(*rt, EngineOptions{true});
  registerGameTypes(*rt);
  rt->setClock(std::make_unique<FixedFrameClock>(frameSeconds));
  return rt;
}

}  // namespace ashblade::bench
