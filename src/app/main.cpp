// The ashblade executable: starts the game in a window, or runs it headless for tests, replays
// and state dumps. See README.md for the options.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/start_scene.h"
#include "game/game_types.h"
#include "platform/engine.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/state_dump.h"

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
  if (!options->headless) {
    return fail(1, "this build has no window yet; run with --headless");
  }

  std::optional<Replay> replay;
  if (options->replay) {
    replay = Replay::load(*options->replay, error);
    if (!replay) return fail(2, error);
  }

  RuntimeDef def;
  def.headless = options->headless;
  def.seed = options->seed;
  if (options->contentDir) def.contentDir = *options->contentDir;
  if (options->saveDir) def.saveDir = *options->saveDir;
  Runtime runtime(def);
  installEngine(runtime, EngineOptions{options->headless});
  registerGameTypes(runtime.types());
  runtime.setClock(std::make_unique<FixedFrameClock>(options->frameDt));

  if (!loadStartScene(runtime, options->scene, error)) return fail(1, error);

  if (replay) runtime.setReplay(std::move(replay));
  if (options->record) runtime.startRecording();

  long long limit = options->frames.value_or(-1);
  std::optional<std::int64_t> replayEnd;
  if (options->replay) replayEnd = Replay::load(*options->replay, error)->endFrame;
  for (long long n = 0; !runtime.quitRequested(); ++n) {
    if (limit >= 0 && n >= limit) break;
    if (replayEnd && runtime.time().frameCount() >= *replayEnd) break;
    if (limit < 0 && !replayEnd && !options->record) {
      // A headless run needs an end; without one it plays 10 seconds.
      if (n >= 610) break;
    }
    runtime.frame();
  }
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
  return 0;
}
