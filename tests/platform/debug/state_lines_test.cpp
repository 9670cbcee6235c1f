// State records over time: one JSON line per chosen frame, written before that frame's quit
// step, holding transforms, animator states, sound flags, enemy states and class-wide values.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using nlohmann::json;

// Checks when state records are taken and what they hold. The first test stays in process: a
// component notes that its quit callback ran, and a frame-end observer reads that note. The others
// go through runGame with dump flags. For good flags the written file is parsed line by line, and
// objects are then looked up by path and components by type; for bad flags the exit code and
// printed reason are compared. Replay runs need their settings file written before the game
// starts, which the argument builder does.
class QuitMarker : public Component {
 public:
  bool quitRan = false;
  void onApplicationQuit() override { quitRan = true; }
};

TEST(StateLines, TheFrameEndObserverSeesTheQuittingFrameBeforeTheQuitCallbacks) {
  auto rt = testing::makeRuntime({.installGame = false});
  QuitMarker& marker = rt->createObject("Marker").addComponent<QuitMarker>();
  std::vector<std::pair<std::int64_t, bool>> seen;
  // The observer holds references to the list and the marker, so both must stay alive while frames
  // run.
  rt->setFrameEndObserver([&](Runtime& r) { seen.emplace_back(r.time().frameCount(), marker.quitRan); });
  rt->frame(0.02);
  rt->quit();
  // quit() is followed by one more frame, and that frame still reaches the observer with the
  // callback not yet run. The callback has run by the time the frame returns.
  rt->frame(0.02);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], (std::pair<std::int64_t, bool>{2, false}));
  EXPECT_TRUE(marker.quitRan);
}

// A file that cannot be opened gives an empty list, so callers check the count first. A line that
// is not valid JSON makes the parse throw.
std::vector<json> readLines(const std::filesystem::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// Returns the first match, or null when there is none. The pointer leads into the record, so the
// record must outlive it. The record is const, so looking up a key does not create it: "objects"
// has to be present.
const json* findObject(const json& record, const std::string& path) {
  for (const json& o : record["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

const json* findComponent(const json& object, const std::string& type) {
  for (const json& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

/// A run of a level's replay from the shop, as the level replay tests play them, with the levels
/// up to `level` open.
std::string levelReplayArgs(const testing::TempDir& dir, const std::string& replay, int level = 1) {
  {
    // The inner block closes the store and its log before the arguments are handed back, so the
    // settings are flushed to disk before a game run uses the same directory.
    Log log;
    log.setEcho(false);
    SettingsStore store({dir / "settings.json"}, log);
    store.setInt("levelReached", level);
    EXPECT_TRUE(store.flush());
  }
  // A fixed seed and a fixed frame length let the recorded input meet the same game state at the
  // same frame number on each run.
  return "--headless --scene CharacterEditorForGame --seed 1 --frame-dt 0.02 --save-dir " + dir.path().string() +
         " --replay " + std::string(ASHBLADE_CONTENT_DIR) + "/replays/" + replay;
}

TEST(StateLines, LevelOneReplayWritesARecordEveryTenFrames) {
  testing::TempDir dir;
  auto file = dir / "run.jsonl";
  auto r = testing::runGame(levelReplayArgs(dir, "level1.replay") + " --dump-every 10 --dump-lines " + file.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<json> records = readLines(file);
  // Records fall on frames 10, 20 and so on up to 570, which makes 57. The last three frames
  // before 573 do not reach another multiple of ten.
  ASSERT_EQ(records.size(), 57u) << "the replay ends at frame 573";
  for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i]["frame"], 10 * (i + 1));

  // Frame 200: the hero runs through level 1.
  const json& mid = records[19];
  EXPECT_EQ(mid["scene"]["name"], "Level1");
  EXPECT_EQ(mid["classWide"]["MenuManager"]["Level"], 1);
  EXPECT_EQ(mid["classWide"]["MenuManager"]["GamePause"], false);
  EXPECT_EQ(mid["classWide"]["NexaAds"]["BuyHelmet"], false);
  // 200 frames of 0.02 s come to 4 s, so the bound leaves room to spare.
  EXPECT_GT(mid["time"].get<double>(), 3.0);
  const json* hero = findObject(mid, "Player");
  ASSERT_TRUE(hero);
  EXPECT_EQ((*hero)["rotation"]["quaternion"].size(), 4u);
  EXPECT_TRUE((*hero)["rotation"]["z"].is_number());
  EXPECT_EQ((*hero)["scale"].size(), 3u);
  EXPECT_NE((*hero)["position"], records[0]["objects"][0]["position"]) << "records are taken during play";
  const json* body = findObject(mid, "Player/Body");
  ASSERT_TRUE(body);
  const json* animator = findComponent(*body, "Animator");
  ASSERT_TRUE(animator);
  EXPECT_FALSE((*animator)["animator"]["state"].get<std::string>().empty());
  EXPECT_TRUE((*animator)["animator"]["parameters"].contains("now_move"));
  const json* music = findObject(mid, "Level/Music");
  ASSERT_TRUE(music);
  EXPECT_EQ((*findComponent(*music, "AudioSource"))["playing"], true);
}

TEST(StateLines, ChosenFramesAndAFilterKeepOnlyWhatWasAskedFor) {
  testing::TempDir dir;
  auto file = dir / "run.jsonl";
  // The frames are asked for as 300,120 but the records come back as 120 then 300: the order
  // follows the run, not the flag.
  auto r = testing::runGame(levelReplayArgs(dir, "level2.replay", 2) +
                            " --dump-at 300,120 --dump-filter Player,Thrower --dump-lines " + file.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::vector<json> records = readLines(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["frame"], 120);
  EXPECT_EQ(records[1]["frame"], 300);
  bool sawEnemyState = false;
  for (const json& o : records[1]["objects"]) {
    const std::string path = o["path"];
    // A filter entry covers the object itself and what lies below it. The slash in the prefix
    // matters: "Player/Body" passes, while a name such as "Player2" would not.
    EXPECT_TRUE(path == "Player" || path.rfind("Player/", 0) == 0 || path == "Thrower" || path.rfind("Thrower/", 0) == 0)
        << path;
    if (const json* enemy = findComponent(o, "Enemy")) {
      // The thrower stands between patrols at frame 300.
      EXPECT_EQ((*enemy)["behaviour"]["state"], "Idle");
      EXPECT_GT((*enemy)["behaviour"]["timers"]["idleExit"].get<double>(), 0.0);
      sawEnemyState = true;
    }
  }
  // Without this flag the test would pass even if no object in the record had an Enemy component.
  EXPECT_TRUE(sawEnemyState);
}

TEST(StateLines, BadDumpFlagsGiveAOneLineReason) {
  // Each pair holds the flags and the reason without the program's prefix. The output is compared
  // whole, so one extra printed line fails the case.
  const std::pair<const char*, const char*> cases[] = {
      {"--dump-every 0", "--dump-every needs a whole number of 1 or more, got '0'"},
      {"--dump-at 5,x", "--dump-at needs frame numbers of 1 or more separated by commas, got 'x' in '5,x'"},
      {"--dump-filter Player", "--dump-filter needs --dump-every or --dump-at"},
      {"--dump-filter ,Player --dump-every 3", "--dump-filter: an empty object path in ',Player'"},
      {"--dump-every 3 --dump-lines /nonexistent/dir/x.jsonl", "--dump-lines: cannot create '/nonexistent/dir/x.jsonl'"},
  };
  for (const auto& [args, reason] : cases) {
    auto r = testing::runGame(std::string("--headless --frames 2 ") + args);
    EXPECT_EQ(r.exitCode, 2) << args;
    EXPECT_EQ(r.output, "ashblade: " + std::string(reason) + "\n") << args;
  }
}

}  // namespace
}  // namespace ashblade
