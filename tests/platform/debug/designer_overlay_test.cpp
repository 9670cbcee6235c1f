// The designer overlay outlines solid colliders, triggers and sensors each in their own colour,
// writes the labels the game gives, and draws nothing of it while hidden.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/color.h"
#include "platform/debug/collider_outlines.h"
#include "platform/debug/designer_overlay.h"
#include "platform/render/painter.h"
#include "platform/runtime/runtime.h"
#include "support/run_game.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Checks the designer overlay in two ways. The first test draws it into a painter that records
// calls instead of showing pixels, then compares where each colour landed with the screen centre.
// It repeats the drawing with the overlay switched off, using a new recorder. The second test runs
// the game twice through runGame and compares the screenshots those runs leave behind.
class RecordingPainter : public Painter {
 public:
  std::vector<std::pair<Rect, Color>> fills;
  std::vector<std::string> texts;
  void fillRect(const Rect& r, const Color& color) override { fills.emplace_back(r, color); }
  // Has no effect on the records, so the overlay's outlines are seen by the test only when they
  // arrive as fillRect calls.
  void outlineRect(const Rect&, const Color&, float) override {}
  void drawImage(const ImageDraw&) override {}
  void drawText(const TextDraw& t) override { texts.push_back(t.text); }
  glm::vec2 measureText(const std::string& text, float size) override { return {text.size() * size * 0.5f, size}; }

  /// The fills of this colour, by their centres.
  std::vector<glm::vec2> centresOf(const Color& c) const {
    // Matches the colour exactly, so a tinted or faded fill is left out. A fill at (10, 20) sized
    // 4 by 2 gives the centre (12, 21).
    std::vector<glm::vec2> out;
    for (const auto& [r, color] : fills)
      if (color == c) out.push_back({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    return out;
  }
};

TEST(DesignerOverlay, OutlinesEachKindOfColliderInItsOwnColourWhereTheCameraShowsIt) {
  auto rt = testing::makeRuntime({.installGame = false});
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(testing::fixture("probes/three_colliders.json"), error)) << error;
  auto& overlay = rt->addSystem(std::make_unique<DesignerOverlay>(*rt, true));
  overlay.addLabels([](Runtime&, std::vector<OverlayLabel>& out) { out.push_back({{3, 2}, "Hazard 1.0/2.0 s"}); });
  rt->frame(0.02);

  RecordingPainter painter;
  overlay.drawOverlay(painter);
  const float midX = rt->screen().width * 0.5f;
  auto solid = painter.centresOf(outline_colors::solid());
  auto trigger = painter.centresOf(outline_colors::trigger());
  auto sensor = painter.centresOf(outline_colors::sensor());
  // The loops below would pass without checking anything on an empty list, so each kind must have
  // been drawn first.
  ASSERT_FALSE(solid.empty());
  ASSERT_FALSE(trigger.empty());
  ASSERT_FALSE(sensor.empty());
  // The trigger zone is left of the centre, the kinematic hazard right of it, the ground below.
  for (glm::vec2 p : trigger) EXPECT_LT(p.x, midX);
  for (glm::vec2 p : sensor) EXPECT_GT(p.x, midX);
  // Screen y grows downwards, so "below the centre" means a larger y than half the height.
  for (glm::vec2 p : solid) EXPECT_GT(p.y, rt->screen().height * 0.5f);
  EXPECT_NE(std::find(painter.texts.begin(), painter.texts.end(), "Hazard 1.0/2.0 s"), painter.texts.end());

  overlay.setShown(false);
  RecordingPainter hidden;
  overlay.drawOverlay(hidden);
  EXPECT_TRUE(hidden.fills.empty());
  EXPECT_TRUE(hidden.texts.empty());
}

TEST(DesignerOverlay, OverlayFlagChangesTheScreenshot) {
  testing::TempDir dir;
  // Ends with a space after --screenshot so each run can append its own path. Otherwise the runs
  // differ only in --overlay.
  std::string base = "--headless --scene " + testing::fixture("probes/three_colliders.json").string() +
                     " --frames 3 --save-dir " + dir.path().string() + " --screenshot ";
  auto plain = testing::runGame(base + (dir / "plain.png").string());
  auto shown = testing::runGame(base + (dir / "overlay.png").string() + " --overlay");
  ASSERT_EQ(plain.exitCode, 0) << plain.output;
  ASSERT_EQ(shown.exitCode, 0) << shown.output;
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(read(dir / "plain.png"), read(dir / "overlay.png"));
}

}  // namespace
}  // namespace ashblade
