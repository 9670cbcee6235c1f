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
// scene file, map and templates) and running its first frame, with drawing, against the same
// budget: the longest frame a player meets. As on a second play, the level has been loaded and
// drawn once before the timed loads (untimed), so the disk cache is warm and the images and sounds
// the game keeps once loaded (textures, prepared copies, decoded sounds) are there, as they are
// when a player reaches the level through the shop and the earlier levels. Each load replaces the
// level loaded before, so its teardown is counted too.
// ratio resident_mib_vs_64 (printed by main.cpp after BM_BusiestLevelFrame ran): the peak resident
// memory of a run of the busiest level with drawing, made in a fresh process of its own
// (resident_memory.h, playBusiestLevelDrawnAlone): the game made, an off-screen painter drawing
// every frame from the first, the shop, the level reached by its replay and played on for the
// frames BM_BusiestLevelFrame times; against 64 MiB. Nothing the other benchmarks of the bench
// process made counts.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "busiest_level.h"
#include "game_runtime.h"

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

constexpr const char* kReplay = "replays/level6.replay";

void runBusiestLevel(benchmark::State& state, bool draw) {
  // The frame time the replays were made with, so the replay plays the level as it was recorded.
  auto game = bench::makeGameRuntime(0.02);
  Runtime& rt = *game;
  std::string error;
  if (!bench::reachBusiestLevel(rt, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (draw) {
    OffscreenCanvas canvas(rt.screen().width, rt.screen().height);
    SdlPainter painter(canvas.renderer(), rt.log(), SdlPainterDef{.contentDir = rt.def().contentDir});
    auto* render = rt.system<RenderSystem>();
    render->setPainter(&painter);
    for (auto _ : state) rt.frame();
    render->setPainter(nullptr);
  } else {
    for (auto _ : state) rt.frame();
  }
  if (rt.scenes().activeScene().name != bench::kBusiestLevel) state.SkipWithError("the level ended while being measured");
  state.SetLabel(bench::kBusiestLevel);
}
void BM_BusiestLevelFrame(benchmark::State& state) { runBusiestLevel(state, true); }
BENCHMARK(BM_BusiestLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(bench::kBusiestLevelTimedFrames);

void BM_BusiestLevelLogic(benchmark::State& state) { runBusiestLevel(state, false); }

void BM_BusiestLevelActivation(benchmark::State& state) {
  auto game = bench::makeGameRuntime();
  Runtime& rt = *game;
  rt.store().setInt(stored::LevelReached, 6);
  auto level = rt.scenes().find(bench::kBusiestLevel);
  std::string error;
  if (!level) {
    state.SkipWithError("the busiest level is not among the scenes");
    return;
  }
  OffscreenCanvas canvas(rt.screen().width, rt.screen().height);
  SdlPainter painter(canvas.renderer(), rt.log(), SdlPainterDef{.contentDir = rt.def().contentDir});
  auto* render = rt.system<RenderSystem>();
  render->setPainter(&painter);
  if (!rt.scenes().loadNow(*level, error)) {
    render->setPainter(nullptr);
    state.SkipWithError(("cannot load the level: " + error).c_str());
    return;
  }
  rt.frame();  // the untimed first play
  for (auto _ : state) {
    if (!rt.scenes().loadNow(*level, error)) {
      state.SkipWithError(("cannot load the level: " + error).c_str());
      break;
    }
    rt.frame();
  }
  render->setPainter(nullptr);
  if (rt.scenes().activeScene().name != bench::kBusiestLevel) state.SkipWithError("the level did not stay loaded");
}
BENCHMARK(BM_BusiestLevelActivation)->Unit(benchmark::kMicrosecond)->Iterations(20);
BENCHMARK(BM_BusiestLevelLogic)->Unit(benchmark::kMicrosecond)->Iterations(bench::kBusiestLevelTimedFrames);

}  // namespace

bool bench::reachBusiestLevel(Runtime& rt, std::string& error) {
  rt.store().setInt(stored::LevelReached, 6);
  auto replay = Replay::load(rt.def().contentDir / kReplay, error);
  auto shop = rt.scenes().find("CharacterEditorForGame");
  if (!replay || !shop || !rt.scenes().loadNow(*shop, error)) {
    error = "cannot reach the level: " + error;
    return false;
  }
  rt.setReplay(replay);
  int inLevel = 0;
  for (int i = 0; i < 20000 && inLevel < 122; ++i) {
    rt.frame();
    if (rt.scenes().activeScene().name == kBusiestLevel) ++inLevel;
  }
  if (inLevel < 122) error = "the replay did not bring the hero into the level";
  return inLevel >= 122;
}

int bench::playBusiestLevelDrawnAlone() {
  auto game = makeGameRuntime(0.02);
  Runtime& rt = *game;
  OffscreenCanvas canvas(rt.screen().width, rt.screen().height);
  SdlPainter painter(canvas.renderer(), rt.log(), SdlPainterDef{.contentDir = rt.def().contentDir});
  auto* render = rt.system<RenderSystem>();
  render->setPainter(&painter);
  std::string error;
  bool played = reachBusiestLevel(rt, error);
  for (int i = 0; played && i < kBusiestLevelTimedFrames; ++i) rt.frame();
  played = played && rt.scenes().activeScene().name == kBusiestLevel;
  render->setPainter(nullptr);
  return played ? 0 : 1;
}

}  // namespace ashblade
