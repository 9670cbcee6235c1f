// Benchmarks: BM_BusiestLevelFrame and BM_BusiestLevelLogic.
// fraction busiest_level_frame_of_budget: the whole frame cost of the busiest level (game logic,
// physics, animation, audio, UI and drawing to an off-screen surface the size of the screen) as a
// fraction of the 1/61 s frame budget. fraction busiest_level_logic_of_budget: the same frames
// without a painter (logic, physics, animation, sprite placement, audio and UI, nothing drawn).
// The level is reached the way a player reaches it, by its replay played from the shop; once the
// hero has been in the level for two seconds, the frames that follow are timed while the replay
// goes on playing the level (running, fighting, platforms moving), as a player would. The frames
// are the replay's own 0.02 s (one fixed step each), a little more work per frame than 1/61 s.
// fraction level_activation_of_budget (BM_BusiestLevelActivation): loading the busiest level (its
// scene file, map and templates, already read once so that the disk cache is warm, as on a second
// play) and running its first frame, with drawing, against the same budget: the longest frame a
// player meets. Each load replaces the level loaded before, so its teardown is counted too.
// ratio resident_mib_vs_64 (printed by main.cpp): the peak resident memory of a run of the busiest
// level with drawing (BM_BusiestLevelFrame: the game made, the level reached by its replay and
// played with drawing) against 64 MiB. The peak is started again just before that benchmark makes
// its runtime (resetPeakResident), so what earlier benchmarks of the same process left resident
// counts but not their own peaks; where the peak cannot be reset, it is the whole process's peak.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "game_runtime.h"
#include "resident_memory.h"

#include "game/game_types.h"
#include "platform/engine.h"
#include "platform/input/replay.h"
#include "platform/render/offscreen_canvas.h"
#include "platform/render/render_system.h"
#include "platform/render/sdl_painter.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "progress/stored_keys.h"

namespace ashblade {
namespace {

constexpr const char* kBusiestLevel = "Level6";
constexpr const char* kReplay = "replays/level6.replay";

void runBusiestLevel(benchmark::State& state, bool draw) {
  if (draw) bench::resetPeakResident();
  // The frame time the replays were made with, so the replay plays the level as it was recorded.
  auto game = bench::makeGameRuntime(0.02);
  Runtime& rt = *game;
  rt.store().setInt(stored::LevelReached, 6);

  std::string error;
  auto replay = Replay::load(rt.def().contentDir / kReplay, error);
  auto shop = rt.scenes().find("CharacterEditorForGame");
  if (!replay || !shop || !rt.scenes().loadNow(*shop, error)) {
    state.SkipWithError(("cannot reach the level: " + error).c_str());
    return;
  }
  rt.setReplay(replay);
  int inLevel = 0;
  for (int i = 0; i < 20000 && inLevel < 122; ++i) {
    rt.frame();
    if (rt.scenes().activeScene().name == kBusiestLevel) ++inLevel;
  }
  if (inLevel < 122) {
    state.SkipWithError("the replay did not bring the hero into the level");
    return;
  }

  if (draw) {
    OffscreenCanvas canvas(rt.screen().width, rt.screen().height);
    SdlPainter painter(canvas.renderer(), rt.log(), SdlPainterDef{.contentDir = rt.def().contentDir});
    auto* render = rt.system<RenderSystem>();
    render->setPainter(&painter);
    for (auto _ : state) rt.frame();
    render->setPainter(nullptr);
    bench::busiestLevelPeakMiB = bench::peakResidentMiB();
  } else {
    for (auto _ : state) rt.frame();
  }
  if (rt.scenes().activeScene().name != kBusiestLevel) state.SkipWithError("the level ended while being measured");
  state.SetLabel(kBusiestLevel);
}
void BM_BusiestLevelFrame(benchmark::State& state) { runBusiestLevel(state, true); }
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_BusiestLevelLogic(benchmark::State& state) { runBusiestLevel(state, false); }

void BM_BusiestLevelActivation(benchmark::State& state) {
  auto game = bench::makeGameRuntime();
  Runtime& rt = *game;
  rt.store().setInt(stored::LevelReached, 6);
  auto level = rt.scenes().find(kBusiestLevel);
  std::string error;
  if (!level) {
    state.SkipWithError("the busiest level is not among the scenes");
    return;
  }
  OffscreenCanvas canvas(rt.screen().width, rt.screen().height);
  SdlPainter painter(canvas.renderer(), rt.log(), SdlPainterDef{.contentDir = rt.def().contentDir});
  auto* render = rt.system<RenderSystem>();
  render->setPainter(&painter);
  for (auto _ : state) {
    if (!rt.scenes().loadNow(*level, error)) {
      state.SkipWithError(("cannot load the level: " + error).c_str());
      break;
    }
    rt.frame();
  }
  render->setPainter(nullptr);
  if (rt.scenes().activeScene().name != kBusiestLevel) state.SkipWithError("the level did not stay loaded");
}
BENCHMARK(BM_BusiestLevelActivation)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_BusiestLevelLogic)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace ashblade
