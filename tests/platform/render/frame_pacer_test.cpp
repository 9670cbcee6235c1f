// How long the window waits between frames for the game's vsync and frame rate requests.

#include <gtest/gtest.h>

#include "platform/window/frame_pacer.h"

namespace ashblade {
namespace {

// Runs pacingDelay over a table of requests and elapsed times in seconds, expecting the remainder
// of the frame's period, or zero once that has passed.
TEST(WindowFramePacing, WaitsForTheRequestedRateOnlyWhenPresentingDidNot) {
  struct Case {
    const char* what;
    // Vsync count, target rate, refresh rate. A nonzero count overrides the target: {2, -1, 60}
    // means 2 / 60 s, leaving about 0.0166 after 0.0167 elapsed.
    PacingRequest request;
    double elapsed;
    double delay;
  };
  const Case cases[] = {
      {"vsync that waited for the display", {1, 61, 60}, 0.0166, 0},
      {"vsync the driver ignored: wait out the refresh", {1, 61, 60}, 0.004, 1 / 60.0 - 0.004},
      {"every second refresh", {2, -1, 60}, 0.0167, 2 / 60.0 - 0.0167},
      {"a 120 Hz display", {1, -1, 120}, 0.001, 1 / 120.0 - 0.001},
      {"unknown refresh rate counts as 60 Hz", {1, -1, 0}, 0.0, 1 / 60.0},
      {"no vsync: the target frame rate", {0, 61, 60}, 0.005, 1 / 61.0 - 0.005},
      {"no vsync, frame already late", {0, 61, 60}, 0.05, 0},
      {"neither: as fast as possible", {0, -1, 60}, 0.001, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(pacingDelay(c.request, c.elapsed), c.delay, 1e-9) << c.what;
}

}  // namespace
}  // namespace ashblade
