// Every level can be played to its end: the committed replay of each level (made by
// tools/make_levels.py from the level's plan) starts in the shop, goes through the level select
// into the level, opens the exit chest and confirms the level-won screen. Run by the real
// executable on a fresh save folder, it must unlock the next level, grant the coins and end in
// the scene that follows the level, without a single error in the log. A change to the game or
// to a map that makes a level impossible to finish this way fails here.
//
// Some levels also have a replay in which the hero dies on the way, cut down by an enemy and
// fallen into a pit, and then goes on to win. Its plan marks, after each death, the lives the hero
// has then ("# check FRAME lives N" in the replay): run up to each such frame, the hero must be
// alive in the level with exactly that many lives, so every death cost one life, no more, and
// the level went on.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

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

void PrintTo(const LevelRun& run, std::ostream* os) { *os << "level " << run.level; }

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

/// A run of the game on a replay from the shop, on a fresh save folder in which the player has
/// just unlocked `level` and holds no coins, with the seed and frame time the replay's header
/// names; up to `frames` frames when given.
struct ReplayRun {
  TempDir dir;
  int exitCode = -1;
  std::string output;
  nlohmann::json state;

  ReplayRun(int level, const fs::path& replay, int frames = 0) {
    {
      Log log;
      log.setEcho(false);
      SettingsStore store({dir / "settings.json"}, log);
      store.setInt("levelReached", level);
      store.setInt("Coins", 0);
      EXPECT_TRUE(store.flush());
    }
    std::vector<std::string> args = {"--scene", "CharacterEditorForGame", "--save-dir", dir.path().string(), "--replay",
                                     replay.string(), "--dump-state", (dir / "state.json").string()};
    if (frames > 0) args.insert(args.end(), {"--frames", std::to_string(frames)});
    GameProcess game(args, dir / "game.log");
    exitCode = game.wait();
    output = game.output();
    std::ifstream in(dir / "state.json");
    state = nlohmann::json::parse(in, nullptr, false);
  }

  /// Error lines of the log, less the speed surfaces' reports.
  std::string errors() const {
    std::istringstream log(readText(dir / "game.log"));
    std::string out;
    for (std::string line; std::getline(log, line);)
      if (line.rfind("[error] ", 0) == 0 && !isSpeedReport(line.substr(8))) out += line + "\n";
    return out;
  }

  /// The fields of the first component of this type in the dump; null when there is none.
  const nlohmann::json* fieldsOf(const std::string& type) const {
    for (const auto& o : state["objects"])
      for (const auto& c : o["components"])
        if (c["type"] == type) return &c["fields"];
    return nullptr;
  }
};

/// Checks that a full run of `replay` wins `run.level` as the level's own replay must.
void expectWins(const LevelRun& run, const fs::path& replay) {
  ASSERT_TRUE(fs::exists(replay)) << replay << " is missing";
  ReplayRun game(run.level, replay);
  ASSERT_EQ(game.exitCode, 0) << game.output;
  ASSERT_TRUE(game.state.is_object()) << "no state dump";
  EXPECT_EQ(game.state["scene"]["name"], run.sceneAfter) << "the replay did not get through level " << run.level;
  EXPECT_EQ(game.state["settings"].value("levelReached", 0), run.level + 1) << "the win was not recorded";
  EXPECT_GT(game.state["settings"].value("Coins", 0), 0) << "the level-won reward was not granted";
  EXPECT_EQ(game.errors(), "") << "errors while playing level " << run.level;
}

fs::path replayFile(const std::string& name) { return kContent / "replays" / ("level" + name + ".replay"); }

TEST_P(LevelReplay, FinishesTheLevelAndUnlocksTheNext) {
  expectWins(GetParam(), replayFile(std::to_string(GetParam().level)));
}

class DeathReplay : public ::testing::TestWithParam<LevelRun> {};

TEST_P(DeathReplay, EachDeathCostsOneLifeAndTheLevelGoesOnToTheWin) {
  const LevelRun run = GetParam();
  const fs::path replay = replayFile(std::to_string(run.level) + "-deaths");
  expectWins(run, replay);

  std::istringstream text(readText(replay));
  int checks = 0;
  for (std::string line; std::getline(text, line);) {
    int frame = 0, lives = 0;
    if (std::sscanf(line.c_str(), "# check %d lives %d", &frame, &lives) != 2) continue;
    ++checks;
    SCOPED_TRACE(line);
    ReplayRun game(run.level, replay, frame);
    ASSERT_EQ(game.exitCode, 0) << game.output;
    ASSERT_TRUE(game.state.is_object()) << "no state dump";
    EXPECT_EQ(game.state["scene"]["name"], "Level" + std::to_string(run.level)) << "the level did not go on";
    const nlohmann::json* counter = game.fieldsOf("CoinsManager");
    const nlohmann::json* hero = game.fieldsOf("PlayerControl");
    ASSERT_TRUE(counter && hero);
    EXPECT_EQ((*counter)["CollectedHealths"], lives) << "a death did not cost exactly one life";
    EXPECT_EQ((*hero)["Health"], 100) << "the hero did not come back";
    EXPECT_EQ(game.errors(), "");
  }
  EXPECT_GE(checks, 2) << "the replay marks no deaths";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplay,
                         ::testing::Values(LevelRun{1, "Level2"}, LevelRun{2, "Level3"}, LevelRun{3, "Level4"}, LevelRun{4, "Level5"},
                                           LevelRun{5, "Level6"}, LevelRun{6, "Finale"}),
                         [](const ::testing::TestParamInfo<LevelRun>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

INSTANTIATE_TEST_SUITE_P(LevelsWithDeaths, DeathReplay,
                         ::testing::Values(LevelRun{2, "Level3"}, LevelRun{3, "Level4"}, LevelRun{4, "Level5"}),
                         [](const ::testing::TestParamInfo<LevelRun>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace ashblade
