// The game opens its window and shows the first screen on a machine without a display, inside a
// virtual X screen (what `make play` does under xvfb-run).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
}  // namespace ashblade
