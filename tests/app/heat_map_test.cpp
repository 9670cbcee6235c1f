// Heat maps of replays: where the hero spent time and where it died, in a picture of the level,
// with samples that later runs add to.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/settings/settings_store.h"
#include "platform/ui/png_size.h"
#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

using nlohmann::json;

/// A level replay from the shop, every level open, drawing a heat map into `png`.
std::string heatRun(const testing::TempDir& dir, const std::string& replay, const std::filesystem::path& png) {
  {
    Log log;
    log.setEcho(false);
    SettingsStore store({dir / "settings.json"}, log);
    store.setInt("levelReached", 6);
    EXPECT_TRUE(store.flush());
  }
  return "--headless --scene CharacterEditorForGame --seed 1 --frame-dt 0.02 --save-dir " + dir.path().string() +
         " --replay " + std::string(ASHBLADE_CONTENT_DIR) + "/replays/" + replay + " --heatmap " + png.string();
}

json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

double totalSeconds(const json& samples) {
  double total = 0;
  for (const json& c : samples["cells"]) total += c[2].get<double>();
  return total;
}

TEST(HeatMap, AReplayWithTwoDeathsMarksThemOnAPictureOfItsLevel) {
  testing::TempDir dir;
  auto r = testing::runGame(heatRun(dir, "level2-deaths.replay", dir / "heat.png"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto size = readPngSize(dir / "heat.png");
  ASSERT_TRUE(size);
  EXPECT_GT(size->x, size->y * 3) << "level 2 is a long level, pictured whole";
  json samples = readJson(dir / "heat.json");
  EXPECT_EQ(samples["scene"], "Level2");
  ASSERT_EQ(samples["deaths"].size(), 2u) << "cut down by an enemy, then a fall into a pit";
  EXPECT_GT(samples["deaths"][0][1].get<double>(), samples["deaths"][1][1].get<double>()) << "the pit is below the ground";
  EXPECT_GT(totalSeconds(samples), 10.0);

  // A second replay of the same level adds its time to the first one's.
  testing::TempDir again;
  auto merged = testing::runGame(heatRun(again, "level2.replay", again / "both.png") + " --heatmap-add " +
                                 (dir / "heat.json").string());
  ASSERT_EQ(merged.exitCode, 0) << merged.output;
  json both = readJson(again / "both.json");
  EXPECT_EQ(both["deaths"].size(), 2u);
  EXPECT_GT(totalSeconds(both), totalSeconds(samples) + 5.0);
}

TEST(HeatMap, FaultsAreNamed) {
  testing::TempDir dir;
  std::ofstream(dir / "other.json") << R"({"format": "ashblade-settings"})";
  const std::pair<std::string, std::string> cases[] = {
      {"--heatmap-add x.json", "--heatmap-add needs --heatmap", },
      {"--heatmap h.png --heatmap-add " + (dir / "other.json").string(),
       "--heatmap-add: " + (dir / "other.json").string() + ": not heat map samples"},
      {"--heatmap h.png --heatmap-add /nonexistent/h.json", "--heatmap-add: "},
  };
  for (const auto& [args, start] : cases) {
    auto r = testing::runGame("--headless --frames 2 --save-dir " + dir.path().string() + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_EQ(r.output.rfind("ashblade: " + start, 0), 0u) << args << "\n" << r.output;
  }
  // A run in which the hero never shows (the title) has nothing to draw, and says so.
  auto r = testing::runGame("--headless --frames 5 --save-dir " + dir.path().string() + " --heatmap " +
                            (dir / "title.png").string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("the hero was never seen in a level"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace ashblade
