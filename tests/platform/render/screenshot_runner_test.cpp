// The executable draws its last frame into a PNG, headless or from a window, and refuses to
// start a window where there is no display.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <tuple>

#include <SDL.h>
#include <SDL_image.h>

#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

testing::GameRun runIn(const std::string& environment, const std::string& args) {
  return testing::runGame(args, environment);
}

using Pixel = std::tuple<int, int, int>;

struct Png {
  int width = 0, height = 0;
  std::vector<Pixel> pixels;
  Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Png loadPng(const std::filesystem::path& file) {
  Png png;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return png;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  png.width = s->w;
  png.height = s->h;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) png.pixels.emplace_back(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
  }
  SDL_FreeSurface(s);
  return png;
}

// The demo scene: camera of size 5 at the origin over a 1280x592 screen (59.2 pixels per unit),
// background #1c2a3a, ground #6b5a45 along y = -3.5, and the UI's blue reset button #3d6fb0 in the
// top-right corner, drawn over the world.
void expectTheDemoScene(const Png& png) {
  ASSERT_EQ(png.width, 1280);
  ASSERT_EQ(png.height, 592);
  EXPECT_EQ(png.at(2, 2), (Pixel{0x1c, 0x2a, 0x3a})) << "background";
  EXPECT_EQ(png.at(100, 503), (Pixel{0x6b, 0x5a, 0x45})) << "ground";
  EXPECT_EQ(png.at(1250, 25), (Pixel{0x3d, 0x6f, 0xb0})) << "reset button";
  std::set<Pixel> colours(png.pixels.begin(), png.pixels.end());
  EXPECT_GE(colours.size(), 5u);
}

TEST(RenderScreenshot, HeadlessRunWritesThePictureOfTheScene) {
  testing::TempDir dir;
  auto shot = dir / "demo.png";
  auto r = runIn("", "--headless --scene demo --frames 120 --save-dir " + dir.path().string() + " --screenshot " +
                         shot.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectTheDemoScene(loadPng(shot));
}

TEST(RenderScreenshot, WindowRunWritesItTooAndClosesCleanly) {
  // SDL's dummy video driver gives a window without a display.
  testing::TempDir dir;
  auto shot = dir / "window.png";
  auto dump = dir / "state.json";
  auto r = runIn("SDL_VIDEODRIVER=dummy", "--scene demo --frames 30 --save-dir " + dir.path().string() +
                                              " --screenshot " + shot.string() + " --dump-state " + dump.string());
  ASSERT_EQ(r.exitCode, 0) << r.output;
  expectTheDemoScene(loadPng(shot));
  EXPECT_TRUE(std::filesystem::exists(dump));
}

TEST(RenderScreenshot, WithoutADisplayTheWindowRefusesInOneLine) {
  testing::TempDir dir;
  // No display at all (SDL would otherwise settle on a driver that shows nothing), and X11 asked
  // for by name with no X server.
  for (const char* environment : {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                  "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
    auto r = runIn(environment, "--scene demo --save-dir " + dir.path().string());
    EXPECT_EQ(r.exitCode, 1) << environment << ": " << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << environment << ": " << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("xvfb-run"), std::string::npos) << r.output;
  }
}

TEST(RenderScreenshot, AnUnwritableScreenshotFailsNamingTheFile) {
  testing::TempDir dir;
  std::string shot = (dir / "no/such/folder/shot.png").string();
  auto r = runIn("", "--headless --scene demo --frames 2 --save-dir " + dir.path().string() + " --screenshot " + shot);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(shot), std::string::npos) << r.output;
}

}  // namespace
}  // namespace ashblade
