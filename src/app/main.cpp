// The ashblade executable: starts the game in a window, or runs it headless for tests, replays
// and state dumps. See README.md for the options.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/content_location.h"
#include "app/event_injection.h"
#include "app/heat_map.h"
#include "app/live_reload.h"
#include "app/options.h"
#include "app/replay_settings.h"
#include "app/run_limits.h"
#include "app/scene_addition.h"
#include "app/screenshot.h"
#include "app/start_scene.h"
#include "app/state_lines.h"
#include "app/window_loop.h"
#include "game/game_types.h"
#include "game/overlay_labels.h"
#include "platform/debug/designer_overlay.h"
#include "platform/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/state_dump.h"
#include "platform/window/game_window.h"

using namespace ashblade;

namespace {
int fail(int code, const std::string& reason) {
  std::fprintf(stderr, "ashblade: %s\n", reason.c_str());
  return code;
}

std::unique_ptr<Runtime> makeRuntime(const Options& options, const ServiceSettings& services) {
  RuntimeDef def;
  if (services.loadFrames) def.backgroundLoadFrames = *services.loadFrames;
  def.headless = options.headless;
  def.seed = options.seed;
  // An installed or moved executable finds the content installed beside it; a build-tree run
  // falls back to the source tree's content.
  def.contentDir = options.contentDir ? std::filesystem::path(*options.contentDir)
                                      : findContentDir(executableDir(), ASHBLADE_CONTENT_FROM_BIN, def.contentDir);
  if (options.saveDir) def.saveDir = *options.saveDir;
  return std::make_unique<Runtime>(def);
}

// Opens the devices, registers the game and loads the first scene.
bool prepareRuntime(Runtime& runtime, const Options& options, std::string& error) {
  installEngine(runtime, EngineOptions{options.headless});
  registerGameTypes(runtime);
  // Last, so that it is drawn over the game's UI.
  addGameOverlayLabels(runtime.addSystem(std::make_unique<DesignerOverlay>(runtime, options.overlay)));
  runtime.setClock(std::make_unique<FixedFrameClock>(options.frameDt));
  return loadStartScene(runtime, options.scene, error);
}

// What a run watches at the end of every frame.
struct Watchers {
  std::shared_ptr<SceneAdditions> additions;
  std::shared_ptr<StateLines> lines;
  std::shared_ptr<HeatMap> heat;
};

// The state records, the heat map's samples, and in a window the live reload.
void attachFrameEndHooks(Runtime& runtime, const Watchers& watch, bool window) {
  std::shared_ptr<LiveReload> reload = window ? std::make_shared<LiveReload>(runtime) : nullptr;
  if (!watch.additions && !watch.lines && !watch.heat && !reload) return;
  runtime.setFrameEndObserver([watch, reload](Runtime& rt) {
    // Added objects first, so that a record of the frame that loaded their scene holds them.
    if (watch.additions) watch.additions->frameEnded(rt);
    if (watch.lines) watch.lines->frameEnded(rt);
    if (watch.heat) watch.heat->sample(rt);
    if (reload) reload->poll(rt);
  });
}

// The end of a run: the last frame as it was drawn (before the quit callbacks run), the quit
// callbacks and the store's last write, then the recording and the state dump.
int finishRun(Runtime& runtime, const Options& options, const Watchers& watch) {
  const std::shared_ptr<StateLines>& lines = watch.lines;
  std::string screenshotError;
  bool screenshotWritten = !options.screenshot || writeScreenshot(runtime, *options.screenshot, screenshotError);
  runtime.shutdown();

  if (options.record) {
    std::ofstream out(*options.record, std::ios::binary);
    out << recordedReplay(*runtime.recording(), options, runtime.time().frameCount()).format();
    if (!out) return fail(1, "cannot write the replay to " + *options.record);
  }
  if (options.dumpState) {
    std::ofstream out(*options.dumpState, std::ios::binary);
    out << dumpState(runtime).dump(2) << '\n';
    if (!out) return fail(1, "cannot write the state dump to " + *options.dumpState);
  }
  if (watch.heat) {
    std::string heatError;
    if (!watch.heat->write(runtime, *options.heatmap, heatError)) return fail(1, heatError);
  }
  if (lines && !lines->good()) return fail(1, "cannot write the state records to " + options.dumpLines.value_or("standard output"));
  if (!screenshotWritten) return fail(1, screenshotError);
  // The replay's fault was logged, naming its file and line.
  if (runtime.replayFailed()) return 1;
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto parsed = parseOptions(args, error);
  if (!parsed) return fail(2, error);
  if (parsed->help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  std::optional<EventInjection> injected;
  if (parsed->pushEvents) {
    injected = EventInjection::load(*parsed->pushEvents, error);
    if (!injected) return fail(2, error);
  }
  // The replay is read once, before the runtime exists, so that its seed and frame time apply.
  std::optional<Replay> replay;
  if (parsed->replay) {
    replay = Replay::load(*parsed->replay, error);
    if (!replay) return fail(2, error);
    applyReplaySettings(*replay, *parsed);
  }
  const Options options = *parsed;

  if (options.contentDir && !std::filesystem::is_directory(*options.contentDir))
    return fail(2, "--content: no folder at '" + *options.contentDir + "'");
  Watchers watch;
  if (!options.dumpSchedule.empty()) {
    watch.lines = StateLines::open(options.dumpLines.value_or(""), options.dumpSchedule, options.dumpFilter, error);
    if (!watch.lines) return fail(2, error);
  }
  if (!options.addIn.empty()) {
    watch.additions = std::make_shared<SceneAdditions>();
    for (const auto& [scene, file] : options.addIn) {
      std::error_code fsError;
      if (!std::filesystem::is_regular_file(file, fsError)) return fail(2, "--add-in " + scene + ": no scene file at '" + file + "'");
      watch.additions->add(scene, file);
    }
  }
  if (options.heatmap) {
    watch.heat = std::make_shared<HeatMap>();
    for (const std::string& file : options.heatmapAdd)
      if (!watch.heat->merge(file, error)) return fail(2, error);
  }

  // The settings file first; the flags win over it.
  ServiceSettings services;
  if (options.config && !services.load(*options.config, error)) return fail(2, error);
  if (options.services.loadFrames) services.loadFrames = options.services.loadFrames;
  services.ads.insert(services.ads.end(), options.services.ads.begin(), options.services.ads.end());

  std::unique_ptr<Runtime> runtime = makeRuntime(options, services);

  // The window opens first, so that a machine without a display fails at once, before the
  // engine opens devices (sound) or the scene loads.
  std::unique_ptr<GameWindow> window;
  if (!options.headless) {
    GameWindowDef windowDef;
    windowDef.vsync = runtime->time().vSyncCount() > 0;
    window = GameWindow::open(windowDef, runtime->screen(), error);
    if (!window) return fail(1, error + "; run with --headless, or under xvfb-run for a virtual display");
  }

  if (!prepareRuntime(*runtime, options, error)) return fail(1, error);
  if (!services.applyAds(*runtime, error)) return fail(2, error);
  for (const auto& [scene, file] : options.addIn)
    if (!runtime->scenes().find(scene)) return fail(2, "--add-in: no scene named '" + scene + "' in the build list");
  if (watch.additions) watch.additions->frameEnded(*runtime);  // the start scene may be one of them
  for (const std::string& file : options.add)
    if (!addSceneObjects(*runtime, file, error)) return fail(2, error);
  for (const FieldSetting& setting : options.set)
    if (!setting.apply(*runtime, error)) return fail(2, error);
  attachFrameEndHooks(*runtime, watch, !options.headless);

  RunLimits limits;
  limits.frames = options.frames;
  if (replay) limits.replayEnd = replay->endFrame;
  if (injected && !replay) limits.replayEnd = injected->endFrame();
  if (replay) runtime->setReplay(std::move(replay));
  if (options.record) runtime->startRecording();

  if (!window) {
    // A headless run needs an end; without one it plays 10 seconds.
    if (!options.record) limits.fallbackFrames = 610;
    for (long long n = 0; !runtime->quitRequested() && !limits.reached(n, *runtime); ++n) runtime->frame();
    return finishRun(*runtime, options, watch);
  }

  auto exitCode = std::make_shared<int>(0);
  WindowPlay play;
  play.runtime = std::move(runtime);
  play.window = std::move(window);
  play.limits = limits;
  if (injected) play.injected = std::make_shared<const EventInjection>(std::move(*injected));
  // A replay's run is made of its frame time: at the display's, it would play out differently.
  play.fixedFrameTime = options.replay.has_value();
  play.restart = [options, watch, services](std::string& why) -> std::unique_ptr<Runtime> {
    Options fresh = options;
    fresh.scene.reset();  // the title, as when the game is started
    auto again = makeRuntime(fresh, services);
    if (!prepareRuntime(*again, fresh, why) || !services.applyAds(*again, why)) return nullptr;
    attachFrameEndHooks(*again, watch, true);
    return again;
  };
  // Runs before runInWindow returns on the desktop; in the browser a play never ends.
  play.finished = [exitCode, options, watch](Runtime& ended) { *exitCode = finishRun(ended, options, watch); };
  runInWindow(std::move(play));
  return *exitCode;
}
