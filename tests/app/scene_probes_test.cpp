// A check can build probes into a real level (--add) and set fields of its objects (--set) from
// the command line; anything that cannot be done is named and the run does not start.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/settings/settings_store.h"
#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using nlohmann::json;

// Finds a dumped object by its exact path. The result points into `state`, which must outlive it,
// and is null when no object has that path, so callers assert it before use.
const json* objectAt(const json& state, const std::string& path) {
  for (const json& o : state["objects"])
    if (o["path"] == path) return &o;
  return nullptr;
}

TEST(SceneProbes, AHeroAndATriggerCounterJoinLevelTwoAndCountTheHero) {
  testing::TempDir dir;
  // The --set names an object that only the --add file brings in, so the run succeeds only if
  // probes are built before fields are set.
  auto r = testing::runGame("--headless --scene Level2 --frames 60 --save-dir " + dir.path().string() + " --add " +
                            testing::fixture("probes/hero_and_counter.json").string() +
                            " --set Probe.TriggerCounter.label=Seen: --dump-state " + (dir / "state.json").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // A run can log errors and still exit with 0, so the output is searched as well.
  EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
  std::ifstream in(dir / "state.json");
  json state = json::parse(in);
  EXPECT_EQ(state["scene"]["name"], "Level2");
  ASSERT_TRUE(objectAt(state, "Level")) << "the level's own objects are still there";
  const json* probe = objectAt(state, "Probe");
  ASSERT_TRUE(probe);
  // Index 1 relies on the order of components in the fixture; the type check on the next line
  // catches a change of that order.
  const json& counter = (*probe)["components"][1];
  EXPECT_EQ(counter["type"], "TriggerCounter");
  EXPECT_EQ(counter["fields"]["label"], "Seen:");
  EXPECT_GE(counter["fields"]["count"].get<int>(), 1) << "the hero dropped into the probe";
  const json* hero = objectAt(state, "Player");
  ASSERT_TRUE(hero);
  // The run is given no input, so the hero may fall but its x must still be 3 after 60 frames.
  EXPECT_FLOAT_EQ((*hero)["position"][0].get<float>(), 3.0f);
}

TEST(SceneProbes, AProbeJoinsALevelThatAReplayReachesFromTheShop) {
  testing::TempDir dir;
  {
    // The inner scope closes the store before the game starts and opens the same save folder.
    // Without the flush the run might not find levelReached, and the replay needs level 2 to be
    // open in the shop.
    Log log;
    log.setEcho(false);
    SettingsStore store({dir / "settings.json"}, log);
    store.setInt("levelReached", 2);
    EXPECT_TRUE(store.flush());
  }
  // Seed and frame time are fixed so that the replay reaches the same place by the same frame on
  // each run. The dump takes two frames: frame 1, still in the shop, and frame 400, in Level2.
  auto r = testing::runGame("--headless --scene CharacterEditorForGame --seed 1 --frame-dt 0.02 --save-dir " +
                            dir.path().string() + " --replay " + std::string(ASHBLADE_CONTENT_DIR) +
                            "/replays/level2.replay --add-in Level2 " + testing::fixture("probes/counter.json").string() +
                            " --dump-at 1,400 --dump-filter Probe --dump-lines " + (dir / "run.jsonl").string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir / "run.jsonl");
  // One JSON record per line, in frame order: the first is frame 1 and the second frame 400.
  std::string shop, level;
  std::getline(in, shop);
  std::getline(in, level);
  EXPECT_TRUE(json::parse(shop)["objects"].empty()) << "not in the shop";
  json record = json::parse(level);
  EXPECT_EQ(record["scene"]["name"], "Level2");
  // The filter keeps only objects matching Probe, so a single entry shows that the probe was added
  // exactly once.
  ASSERT_EQ(record["objects"].size(), 1u);
  EXPECT_GE(record["objects"][0]["components"][1]["fields"]["count"].get<int>(), 1) << "the hero ran through it";
}

TEST(SceneProbes, WhatCannotBeAddedOrSetIsNamed) {
  testing::TempDir dir;
  // The two files fail at different stages: this one parses but names an unknown component type,
  // while the next is not JSON at all.
  std::ofstream(dir / "broken.json") << R"({"format": "ashblade-scene", "objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})";
  std::ofstream(dir / "notjson.json") << "{ objects: ";
  const std::string broken = (dir / "broken.json").string(), notJson = (dir / "notjson.json").string();
  // Each pair holds the arguments and the start of the expected message. Where the rest depends on
  // the content or the parser, such as a list of known fields, the text stops before it.
  const std::pair<std::string, std::string> cases[] = {
      {"--set Player.speed", "--set needs PATH.Component.field=VALUE, got 'Player.speed'"},
      {"--set Nobody.Text.text=x", "--set Nobody.Text.text: no object at the path or with the name 'Nobody' in scene 'Title'"},
      {"--set 'Canvas.Nothing.x=1'", "--set Canvas.Nothing.x: 'Canvas' has no component 'Nothing' (it has: "},
      {"--set Canvas.Canvas.nope=1", "--set Canvas.Canvas.nope: Canvas has no field 'nope' (its fields: "},
      {"--add /nonexistent/probe.json", "--add: no scene file at '/nonexistent/probe.json'"},
      {"--add-in Level2 /nonexistent/probe.json", "--add-in Level2: no scene file at '/nonexistent/probe.json'"},
      {"--add-in Level9 " + broken, "--add-in: no scene named 'Level9' in the build list"},
      {"--add " + broken, "--add: " + broken},
      {"--add " + notJson, "--add: " + notJson},
  };
  for (const auto& [args, start] : cases) {
    auto r = testing::runGame("--headless --frames 2 --save-dir " + dir.path().string() + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the error must be the first thing printed.
    EXPECT_EQ(r.output.rfind("ashblade: " + start, 0), 0u) << args << "\n" << r.output;
  }
}

TEST(SceneProbes, AValueTheFieldDoesNotAcceptIsNamed) {
  testing::TempDir dir;
  // Here the object, component and field all exist, and only the value is wrong: count holds a
  // number and "many" is not one.
  auto r = testing::runGame("--headless --scene Level2 --frames 2 --save-dir " + dir.path().string() + " --add " +
                            testing::fixture("probes/hero_and_counter.json").string() +
                            " --set Probe.TriggerCounter.count=many");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("ashblade: --set Probe.TriggerCounter.count: the value \"many\" does not fit"), std::string::npos)
      << r.output;
}

}  // namespace
}  // namespace ashblade
