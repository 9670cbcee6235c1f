// The ashblade executable: starts the game in a window, or runs it headless for tests, replays
// and state dumps. See README.md for the options.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/content_location.h"
#include "app/options.h"
#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/start_scene.h"
#include "app/window_loop.h"
#include "game/game_types.h"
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
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = parseOptions(args, error);
  if (!options) return fail(2, error);
  if (options->help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  std::optional<Replay> replay;
  if (options->replay) {
    replay = Replay::load(*options->replay, error);
    if (!replay) return fail(2, error);
  }

  RuntimeDef def;
  def.headless = options->headless;
  def.seed = options->seed;
  // An installed or moved executable finds the content installed beside it; a build-tree run
  // falls back to the source tree's content.
  def.contentDir = options->contentDir ? std::filesystem::path(*options->contentDir)
                                       : findContentDir(executableDir(), ASHBLADE_CONTENT_FROM_BIN, def.contentDir);
  if (options->saveDir) def.saveDir = *options->saveDir;
  Runtime runtime(def);

  // The window opens first, so that a machine without a display fails at once, before the
  // engine opens devices (sound) or the scene loads.
  std::unique_ptr<GameWindow> window;
  if (!options->headless) {
    GameWindowDef windowDef;
    windowDef.vsync = runtime.time().vSyncCount() > 0;
    window = GameWindow::open(windowDef, runtime.screen(), error);
    if (!window) return fail(1, error + "; run with --headless, or under xvfb-run for a virtual display");
  }

  installEngine(runtime, EngineOptions{options->headless});
  registerGameTypes(runtime);
  runtime.setClock(std::make_unique<FixedFrameClock>(options->frameDt));

  if (!loadStartScene(runtime, options->scene, error)) return fail(1, error);

  if (replay) runtime.setReplay(std::move(replay));
  if (options->record) runtime.startRecording();

  RunLimits limits;
  limits.frames = options->frames;
  if (options->replay) limits.replayEnd = Replay::load(*options->replay, error)->endFrame;
  if (window) {
    runInWindow(runtime, *window, limits);
  } else {
    // A headless run needs an end; without one it plays 10 seconds.
    if (!options->record) limits.fallbackFrames = 610;
    for (long long n = 0; !runtime.quitRequested() && !limits.reached(n, runtime); ++n) runtime.frame();
  }
  // The last frame as it was drawn, before the quit callbacks run.
  std::string screenshotError;
  bool screenshotWritten = !options->screenshot || writeScreenshot(runtime, *options->screenshot, screenshotError);
  runtime.shutdown();

  if (options->record) {
    std::ofstream out(*options->record, std::ios::binary);
    Replay rec = *runtime.recording();
    rec.endFrame = runtime.time().frameCount();
    out << rec.format();
    if (!out) return fail(1, "cannot write the replay to " + *options->record);
  }
  if (options->dumpState) {
    std::ofstream out(*options->dumpState, std::ios::binary);
    out << dumpState(runtime).dump(2) << '\n';
    if (!out) return fail(1, "cannot write the state dump to " + *options->dumpState);
  }
  if (!screenshotWritten) return fail(1, screenshotError);
  return 0;
}
