// The game opens its window and shows the first screen on a machine without a display, inside a
// virtual X screen (what `make play` does under xvfb-run), and the real window answers a player's
// devices: SDL events pushed into its queue take the player's path through the menus. A level's
// replay played in the window wins the level, as it does headless.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/png_size.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(WindowUnderXvfb, FirstScreenOpensInAVirtualDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  auto shot = dir / "first_screen.png";
  // No --headless and no --scene: the real window and the first scene of the build list.
  std::string cmd = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' " +
                    std::string(ASHBLADE_BINARY) + " --frames 60 --save-dir " + dir.path().string() +
                    " --screenshot " + shot.string() + " >" + (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see " << (dir / "out.txt");
  auto size = readPngSize(shot);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->x, 1280);
  EXPECT_EQ(size->y, 592);
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

/// Runs the game in a window under xvfb-run with `args`; the exit status.
int runInVirtualDisplay(const testing::TempDir& dir, const std::string& args) {
  std::string cmd = "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' " +
                    std::string(ASHBLADE_BINARY) + " --save-dir " + dir.path().string() + " " + args + " >" +
                    (dir / "out.txt").string() + " 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowUnderXvfb, AMouseKeysAGamepadAndAFingerTakeTheRealWindowFromTheTitleThroughOptionsToTheShop) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  // Title: a click on Options. Options: Tab to the "Sound & screen" tab, Return, Tab to the
  // fullscreen button, Return (the window goes fullscreen). The gamepad's B goes back to the
  // title, where a finger taps Play, in the now letterboxed fullscreen window.
  std::string events = "ashblade-replay 1\n20 pointer-down 0.3789 0.5929\n21 pointer-up 0.3789 0.5929\n";
  int frame = 30;
  auto press = [&](const char* key) {
    events += std::to_string(frame) + " key-down " + key + "\n" + std::to_string(frame) + " key-up " + key + "\n";
    ++frame;
  };
  for (int i = 0; i < 4; ++i) press("Tab");
  press("Return");
  for (int i = 0; i < 4; ++i) press("Tab");
  press("Return");
  events += "60 key-down PadB\n61 key-up PadB\n80 finger-down 0 0.5 0.4611\n81 finger-up 0\n110 end\n";
  std::ofstream(dir / "events.txt") << events;

  ASSERT_EQ(runInVirtualDisplay(dir, "--push-events " + (dir / "events.txt").string() + " --dump-state " +
                                         (dir / "state.json").string()),
            0)
      << "see " << (dir / "out.txt");
  std::ifstream in(dir / "state.json");
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"]["name"], "CharacterEditorForGame") << "the finger's tap on Play reached the shop";
  EXPECT_EQ(state["settings"]["Options.Fullscreen"], 1) << "the keys worked the options page";
}

TEST(WindowUnderXvfb, ALevelsReplayPlayedInTheWindowWinsItAsItDoesHeadless) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  testing::TempDir dir;
  // Level 1's replay opens the level from the shop and wins it; at the display's frame time
  // instead of the replay's, the hero fell short and the replay's Next button was never there.
  ASSERT_EQ(runInVirtualDisplay(dir, "--scene CharacterEditorForGame --replay " + std::string(ASHBLADE_CONTENT_DIR) +
                                         "/replays/level1.replay --dump-state " + (dir / "state.json").string()),
            0)
      << "see " << (dir / "out.txt");
  std::ifstream in(dir / "state.json");
  nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"]["name"], "Level2");
  EXPECT_EQ(state["settings"]["levelReached"], 2);
}

}  // namespace
}  // namespace ashblade
