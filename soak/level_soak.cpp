// ashblade-soak: plays level 6 with random input for a long time and samples the process's
// resident memory, to show that a long session neither leaks nor grows. Built with the
// sanitizers (`make soak`), a sanitizer report ends the run with a failure on its own.
//
//   ashblade-soak [--minutes M] [--seed S] [--max-growth PERCENT] [--samples FILE]
//
// The run starts in the shop and enters level 6 through the level select, as a player does.
// Every frame it may press or release the hero's on-screen actions (left, right, jump, attack,
// dash, cast) and the block key. When the hero dies out or wins, the level is started again.
// Resident memory is sampled every ten seconds; after the first minute (start-up, caches and
// the sanitizer's quarantine filling up) every later sample must stay within --max-growth per
// cent of the sample taken at the one-minute mark. Exit code 0 when it stays flat, 1 when it
// grows, 2 for bad arguments.

#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (GCC installs no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "flow/menu_manager.h"
#include "game/game_types.h"
#include "platform/engine.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "progress/character_editor.h"

using namespace ashblade;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLevel = 6;
constexpr const char* kLevelScene = "Level6";
// Frames outside the level (game-over or level-won screen) before the level is started again.
constexpr int kFramesBeforeRestart = 120;

struct SoakOptions {
  double minutes = 30;
  std::uint64_t seed = 1;
  double maxGrowthPercent = 5;
  std::string samplesFile;
};

bool parseArgs(int argc, char** argv, SoakOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return false;
    const std::string v = argv[++i];
    try {
      if (a == "--minutes") o.minutes = std::stod(v);
      else if (a == "--seed") o.seed = std::stoull(v);
      else if (a == "--max-growth") o.maxGrowthPercent = std::stod(v);
      else if (a == "--samples") o.samplesFile = v;
      else return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return o.minutes > 0 && o.maxGrowthPercent > 0;
}

/// Resident set size of this process in bytes (from /proc/self/statm).
long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

/// Bytes the program holds on its heap right now (not counting free memory the allocator keeps).
long long heapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
  return static_cast<long long>(mallinfo2().uordblks);
#endif
}

/// Random play: holds a direction for a while, taps the other actions now and then.
class RandomPlayer {
 public:
  explicit RandomPlayer(std::uint64_t seed) : random_(seed) {}

  void feed(Input& input) {
    if (holdFrames_ <= 0) {
      if (!held_.empty()) input.queue(InputEvent::release(held_));
      const int pick = std::uniform_int_distribution<int>(0, 4)(random_);
      held_ = pick <= 1 ? "right" : pick == 2 ? "left" : "";
      if (!held_.empty()) input.queue(InputEvent::press(held_));
      holdFrames_ = std::uniform_int_distribution<int>(5, 120)(random_);
    }
    --holdFrames_;
    for (const std::string& tap : tapped_) input.queue(InputEvent::release(tap));
    tapped_.clear();
    static const char* const kTaps[] = {"jump", "attack", "dash", "cast"};
    for (const char* action : kTaps) {
      if (std::uniform_int_distribution<int>(0, 40)(random_) != 0) continue;
      input.queue(InputEvent::press(action));
      tapped_.push_back(action);
    }
    if (blocking_) {
      input.queue(InputEvent::keyUp(KeyCode::Q));
      blocking_ = false;
    } else if (std::uniform_int_distribution<int>(0, 200)(random_) == 0) {
      input.queue(InputEvent::keyDown(KeyCode::Q));
      blocking_ = true;
    }
  }

 private:
  std::mt19937_64 random_;
  std::string held_;
  int holdFrames_ = 0;
  std::vector<std::string> tapped_;
  bool blocking_ = false;
};

/// What the level select's level 6 button does: restart the menu flow on level 6.
void startLevel(Runtime& runtime) {
  MenuManager::shared().Level = kLevel;
  if (MenuManager* menu = MenuManager::shared().me.get()) {
    runtime.invoke(*menu, "Restart", [menu] { menu->Restart(); });
  } else {
    try {
      CharacterEditor::TestOnMe();
    } catch (const std::exception& e) {
      runtime.log().error(std::string("soak: cannot start the level: ") + e.what());
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  SoakOptions options;
  if (!parseArgs(argc, argv, options)) {
    std::fprintf(stderr, "usage: ashblade-soak [--minutes M] [--seed S] [--max-growth PERCENT] [--samples FILE]\n");
    return 2;
  }

  const std::filesystem::path saveDir =
      std::filesystem::temp_directory_path() / ("ashblade-soak-" + std::to_string(::getpid()));
  int exitCode = 0;
  {
    RuntimeDef def;
    def.headless = true;
    def.seed = options.seed;
    def.saveDir = saveDir;  // a real store: its writer thread runs for the whole soak too
    Runtime runtime(def);
    runtime.log().setEchoLevel(LogLevel::Error);  // errors of a long session are shown as they happen
    installEngine(runtime, EngineOptions{true});
    registerGameTypes(runtime);
    runtime.setClock(std::make_unique<FixedFrameClock>(1.0 / 61.0));

    runtime.store().setInt("levelReached", kLevel);  // a player who has unlocked level 6

    std::string error;
    auto shop = runtime.scenes().find("CharacterEditorForGame");
    if (!shop || !runtime.scenes().loadNow(*shop, error)) {
      std::fprintf(stderr, "ashblade-soak: cannot load the shop: %s\n", error.c_str());
      return 1;
    }
    runtime.runFrames(3);
    runtime.input().queue(InputEvent::pointerDown("Levels Button"));
    runtime.frame();
    runtime.input().queue(InputEvent::pointerUp("Levels Button"));
    runtime.runFrames(3);
    runtime.input().queue(InputEvent::pointerDown("Level 6"));
    runtime.frame();
    runtime.input().queue(InputEvent::pointerUp("Level 6"));
    for (int i = 0; i < 600 && runtime.scenes().activeScene().name != kLevelScene; ++i) runtime.frame();
    if (runtime.scenes().activeScene().name != kLevelScene) {
      std::fprintf(stderr, "ashblade-soak: the level select did not lead into %s\n", kLevelScene);
      return 1;
    }

    std::FILE* samples = options.samplesFile.empty() ? nullptr : std::fopen(options.samplesFile.c_str(), "w");
    if (samples) std::fprintf(samples, "seconds,resident_mib,heap_mib,frames,level_starts\n");

    RandomPlayer player(options.seed);
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double, std::ratio<60>>(options.minutes);
    auto nextSample = start;
    long long reference = 0, peakAfterReference = 0;
    long long frames = 0, levelStarts = 1, framesOutside = 0;
    for (auto now = Clock::now(); now < end; now = Clock::now()) {
      player.feed(runtime.input());
      runtime.frame();
      ++frames;
      if (runtime.scenes().activeScene().name == kLevelScene) {
        framesOutside = 0;
      } else if (++framesOutside == kFramesBeforeRestart) {
        startLevel(runtime);
        ++levelStarts;
      }
      if (now < nextSample) continue;
      nextSample += std::chrono::seconds(10);
      const double seconds = std::chrono::duration<double>(now - start).count();
      const long long rss = residentBytes();
      if (reference == 0 && seconds >= 60) reference = rss;
      if (reference != 0) peakAfterReference = std::max(peakAfterReference, rss);
      const double mib = static_cast<double>(rss) / (1 << 20);
      const double heapMib = static_cast<double>(heapBytes()) / (1 << 20);
      std::printf("%7.0f s  resident %8.1f MiB  heap %8.1f MiB  frames %9lld  level starts %5lld\n", seconds, mib,
                  heapMib, frames, levelStarts);
      std::fflush(stdout);
      if (samples) {
        std::fprintf(samples, "%.0f,%.1f,%.1f,%lld,%lld\n", seconds, mib, heapMib, frames, levelStarts);
        std::fflush(samples);
      }
    }
    if (samples) std::fclose(samples);

    if (reference == 0) {
      std::printf("ran %.1f minutes: too short to compare memory after the first minute\n", options.minutes);
    } else {
      const double growth = 100.0 * static_cast<double>(peakAfterReference - reference) / static_cast<double>(reference);
      std::printf("resident memory at one minute %.1f MiB, highest later %.1f MiB (%+.1f%%); %lld frames, %lld level starts\n",
                  static_cast<double>(reference) / (1 << 20), static_cast<double>(peakAfterReference) / (1 << 20), growth,
                  frames, levelStarts);
      if (growth > options.maxGrowthPercent) {
        std::printf("FAIL: resident memory grew by more than %.1f%%\n", options.maxGrowthPercent);
        exitCode = 1;
      } else {
        std::printf("OK: resident memory stayed within %.1f%%\n", options.maxGrowthPercent);
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(saveDir, ec);
  return exitCode;
}
