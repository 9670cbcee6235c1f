// A replay's seed and frame time apply to the run that plays it unless the command line says
// otherwise, and a recording writes down the ones its run used.

#include <gtest/gtest.h>

#include "app/options.h"
#include "app/replay_settings.h"

namespace ashblade {
namespace {

TEST(ReplaySettings, TheHeaderAppliesWhereTheCommandLineIsSilent) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::optional<std::uint64_t> seed;
    std::optional<double> frameSeconds;
    std::uint64_t expectedSeed;
    double expectedFrameDt;
  };
  const Case cases[] = {
      {"the header's", {"--replay", "r"}, 1, 0.02, 1, 0.02},
      {"flags over the header", {"--replay", "r", "--seed", "7", "--frame-dt", "0.5"}, 1, 0.02, 7, 0.5},
      {"one flag, one header field", {"--seed", "7", "--replay", "r"}, 1, 0.02, 7, 0.02},
      {"a header without fields", {"--replay", "r"}, std::nullopt, std::nullopt, 0x5eed, 1.0 / 61.0},
      {"a flag equal to the default still wins", {"--seed", "24301", "--replay", "r"}, 1, std::nullopt, 24301,
       1.0 / 61.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    auto options = parseOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    Replay replay;
    replay.seed = c.seed;
    replay.frameSeconds = c.frameSeconds;
    applyReplaySettings(replay, *options);
    EXPECT_EQ(options->seed, c.expectedSeed);
    EXPECT_EQ(options->frameDt, c.expectedFrameDt);
  }
}

TEST(ReplaySettings, ARecordingNamesItsSeedAndTheFixedFrameTimeOfAHeadlessRun) {
  std::string error;
  Replay input;
  input.frames[3].push_back(InputEvent::press("right"));

  auto headless = parseOptions({"--headless", "--seed", "9", "--frame-dt", "0.025", "--record", "out"}, error);
  ASSERT_TRUE(headless) << error;
  Replay recorded = recordedReplay(input, *headless, 40);
  EXPECT_EQ(recorded.seed, 9u);
  EXPECT_EQ(recorded.frameSeconds, 0.025);
  EXPECT_EQ(recorded.endFrame, 40);
  EXPECT_EQ(recorded.frames, input.frames);

  // In a window, frames last as long as the display takes: no frame time to repeat.
  auto windowed = parseOptions({"--record", "out"}, error);
  ASSERT_TRUE(windowed) << error;
  recorded = recordedReplay(input, *windowed, 40);
  EXPECT_EQ(recorded.seed, 0x5eedu);
  EXPECT_FALSE(recorded.frameSeconds);
}

}  // namespace
}  // namespace ashblade
