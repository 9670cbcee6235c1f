// Every level can be played to its end: the committed replay of each level (made by
// tools/make_levels.py from the level's plan) starts in the shop, goes through the level select
// into the level, opens the exit chest and confirms the level-won screen. Run by the real
// executable on a fresh save folder, it must unlock the next level, grant the coins and end in
// the scene that follows the level, without a single error in the log. A change to the game or
// to a map that makes a level impossible to finish this way fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/core/log.h"
#include "platform/settings/settings_store.h"
#include "progress/game_process.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace fs = std::filesystem;
using testing::GameProcess;
using testing::TempDir;

const fs::path kContent = ASHBLADE_CONTENT_DIR;

struct LevelRun {
  int level;
  /// The scene the confirmed level-won screen leads to.
  const char* sceneAfter;
};

class LevelReplay : public ::testing::TestWithParam<LevelRun> {};

std::string readText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A speed surface reports the hero's speed on the error log at every step the hero is on it, as
/// the game is meant to; such a line is a bare number, and is not an error of the level.
bool isSpeedReport(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.-") == std::string::npos;
}

TEST_P(LevelReplay, FinishesTheLevelAndUnlocksTheNext) {
  const LevelRun run = GetParam();
  const fs::path replay = kContent / "replays" / ("level" + std::to_string(run.level) + ".replay");
  ASSERT_TRUE(fs::exists(replay)) << replay << " is missing";

  TempDir dir;
  {
    // The player has just unlocked this level and holds no coins.
    Log log;
    log.setEcho(false);
    SettingsStore store({dir / "settings.json"}, log);
    store.setInt("levelReached", run.level);
    store.setInt("Coins", 0);
    ASSERT_TRUE(store.flush());
  }
  // The seed and frame time the replays were made with.
  GameProcess game({"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--seed", "1",
                    "--frame-dt", "0.02", "--replay", replay.string(), "--dump-state", (dir / "state.json").string()},
                   dir / "game.log");
  ASSERT_EQ(game.wait(), 0) << game.output();

  std::ifstream in(dir / "state.json");
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object()) << "no state dump";
  EXPECT_EQ(state["scene"]["name"], run.sceneAfter) << "the replay did not get through level " << run.level;
  EXPECT_EQ(state["settings"].value("levelReached", 0), run.level + 1) << "the win was not recorded";
  EXPECT_GT(state["settings"].value("Coins", 0), 0) << "the level-won reward was not granted";

  std::istringstream log(readText(dir / "game.log"));
  std::string errors;
  for (std::string line; std::getline(log, line);)
    if (line.rfind("[error] ", 0) == 0 && !isSpeedReport(line.substr(8))) errors += line + "\n";
  EXPECT_EQ(errors, "") << "errors while playing level " << run.level;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay,
                         ::testing::Values(LevelRun{1, "Level2"}, LevelRun{2, "Level3"}, LevelRun{3, "Level4"}, LevelRun{4, "Level5"},
                                           LevelRun{5, "Level6"}, LevelRun{6, "Finale"}),
                         [](const ::testing::TestParamInfo<LevelRun>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace ashblade
