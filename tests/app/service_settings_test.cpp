// A run's own service settings: the loading screen's pace and the ad placements' timings come
// from --config or flags (flags win), and any fault in them is named before the run starts.

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/service_settings.h"
#include "platform/ads/ad_system.h"
#include "platform/runtime/runtime.h"
#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

/// The first frame whose record shows `scene`; -1 when none does.
long long firstFrameIn(const std::filesystem::path& lines, const std::string& scene) {
  // Reads one JSON record per line and stops at the first match, so the result is the frame of
  // entry only if the run dumped every frame.
  std::ifstream in(lines);
  for (std::string line; std::getline(in, line);) {
    auto r = nlohmann::json::parse(line);
    if (r["scene"]["name"] == scene) return r["frame"].get<long long>();
  }
  return -1;
}

TEST(ServiceSettings, TheLoadingScreenTakesTheFramesAFileOrAFlagGives) {
  testing::TempDir dir;
  std::ofstream(dir / "slow.json") << R"({"format": "ashblade-run-config", "loadFrames": 25})";
  // The 45 frames leave room for the longest case, 40, to reach Level1. Dumping every frame makes
  // the frame found exact, and the filter leaves out objects, since only the scene's name is read.
  const std::string base = "--headless --scene Loading --frames 45 --dump-every 1 --dump-filter Nothing --save-dir " +
                           dir.path().string() + " --dump-lines ";
  // With neither file nor flag the level appears at frame 6, the file moves that to 25, and the
  // flag given along with the same file wins with 40.
  const std::pair<std::string, long long> cases[] = {
      {"", 6},
      {" --config " + (dir / "slow.json").string(), 25},
      {" --config " + (dir / "slow.json").string() + " --load-frames 40", 40},
  };
  for (const auto& [args, frames] : cases) {
    // All three runs write the same run.jsonl, so each must replace the previous content. If the
    // first run's lines stayed, the second case would find Level1 at 6 instead of 25.
    auto r = testing::runGame(base + (dir / "run.jsonl").string() + args);
    ASSERT_EQ(r.exitCode, 0) << args << "\n" << r.output;
    EXPECT_EQ(firstFrameIn(dir / "run.jsonl", "Level1"), frames) << args;
  }
}

TEST(ServiceSettings, AdTimingsReplaceOnlyTheKeysGiven) {
  auto rt = testing::makeRuntime();
  ServiceSettings s;
  std::string error;
  // The flags are only gathered here, and two for the same placement must add up; the runtime's
  // settings are changed later, by applyAds.
  ASSERT_TRUE(s.addAdFlag("rewardedVideo.videoSeconds=2", error)) << error;
  ASSERT_TRUE(s.addAdFlag("rewardedVideo.skippable=false", error)) << error;
  AdSystem& ads = *rt->system<AdSystem>();
  // Taken before applyAds, to prove that a key no flag mentioned keeps its value.
  const float ready = ads.settings().placement("rewardedVideo")->readySeconds;
  ASSERT_TRUE(s.applyAds(*rt, error)) << error;
  // Looked up again after applying, so the checks read the settings now in force.
  const PlacementDef* p = ads.settings().placement("rewardedVideo");
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->videoSeconds, 2.0f);
  EXPECT_FALSE(p->skippable);
  EXPECT_FLOAT_EQ(p->readySeconds, ready);
  EXPECT_TRUE(p->rewarded) << "content/ads.json's own values stay";
}

TEST(ServiceSettings, FaultsAreNamed) {
  testing::TempDir dir;
  // The key lacks its final s. It must be refused by name, since ignoring it would silently leave
  // the default pace.
  std::ofstream(dir / "typo.json") << R"({"format": "ashblade-run-config", "loadFrame": 25})";
  // Zero lies just below the accepted range of 1 to 100000, and the file must be held to the same
  // limits as the flag in the first case.
  std::ofstream(dir / "zero.json") << R"({"format": "ashblade-run-config", "loadFrames": 0})";
  const std::pair<std::string, std::string> cases[] = {
      {"--load-frames 0", "--load-frames needs a whole number from 1 to 100000, got '0'"},
      {"--ad videoSeconds", "--ad needs PLACEMENT.key=VALUE, got 'videoSeconds'"},
      {"--ad banner.videoSeconds=2", "ad timings: no ad placement \"banner\" (there are: "},
      {"--ad video.length=2", "ad timings: placement \"video\": unknown key \"length\""},
      {"--ad video.videoSeconds=-1", "ad timings: placement \"video\": videoSeconds must be above 0 and at most 3600"},
      {"--config /nonexistent/run.json", "--config: "},
      {"--config " + (dir / "typo.json").string(),
       "--config: " + (dir / "typo.json").string() + ": unknown key \"loadFrame\" (known: format, loadFrames, ads)"},
      {"--config " + (dir / "zero.json").string(),
       "--config: " + (dir / "zero.json").string() + ": loadFrames must be a whole number from 1 to 100000"},
  };
  for (const auto& [args, start] : cases) {
    auto r = testing::runGame("--headless --frames 2 --save-dir " + dir.path().string() + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_EQ(r.output.rfind("ashblade: " + start, 0), 0u) << args << "\n" << r.output;
    // Exactly one line break means the message is the whole output: one line, with nothing logged
    // by a started run.
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  }
}

}  // namespace
}  // namespace ashblade
