// What the UI draws, through a recording painter: the order of canvases, parents and children and
// open lists; state tints; partly filled and aspect-kept images; outlines; the focus frame.

#include "platform/input/key_codes.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using uitest::object;
using uitest::RecordingPainter;

Rect rectOf(Runtime& rt, const std::string& name) { return object(rt, name).getComponent<UiRect>()->screenRect(); }

RecordingPainter draw(Runtime& rt) {
  RecordingPainter p;
  rt.system<UiSystem>()->drawOverlay(p);
  return p;
}

TEST(UiDrawing, CanvasesBySortingOrderChildrenOverParentsOpenListsOnTop) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  RecordingPainter p = draw(*rt);
  // The HUD (order 0) is listed after the menu (order 5) but drawn beneath it.
  EXPECT_LT(p.indexOf(rectOf(*rt, "Left")), p.indexOf(rectOf(*rt, "Quit")));
  EXPECT_LT(p.indexOf(rectOf(*rt, "Play")), p.indexOfText("Play"));

  auto settings = uitest::uiRuntime();
  uitest::loadScene(*settings, "settings");
  object(*settings, "Quality").getComponent<Dropdown>()->show();
  RecordingPainter q = draw(*settings);
  int option = q.indexOfText("High");
  ASSERT_GE(option, 0);
  EXPECT_GT(option, q.indexOf(rectOf(*settings, "Handle")));  // the slider comes later in the tree
}

TEST(UiDrawing, ButtonStatesTintTheirImage) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  object(*rt, "Left").getComponent<Image>()->color = {1, 0.5f, 1, 1};
  rt->input().queue(InputEvent::press("left"));
  rt->frame();
  RecordingPainter p = draw(*rt);
  EXPECT_EQ(p.ops[p.indexOf(rectOf(*rt, "Left"))].color, (Color{0.78f, 0.39f, 0.78f, 1}));     // pressed
  EXPECT_EQ(p.ops[p.indexOf(rectOf(*rt, "Locked"))].color, (Color{0.78f, 0.78f, 0.78f, 0.5f}));  // disabled
  EXPECT_EQ(p.ops[p.indexOf(rectOf(*rt, "Quit"))].color, Color::white());                       // normal
}

TEST(UiDrawing, FillsCropOutlinesCopyAndAspectIsKept) {
  auto rt = uitest::uiRuntime(2560, 1184);
  uitest::loadScene(*rt, "images");
  RecordingPainter p = draw(*rt);

  // A quarter of the bar: a quarter of the rectangle showing a quarter of the 40 x 10 picture.
  Rect bar = rectOf(*rt, "Bar");
  int i = p.indexOf({bar.x, bar.y, bar.w * 0.25f, bar.h});
  ASSERT_GE(i, 0);
  EXPECT_EQ(p.ops[i].kind, uitest::PaintOp::Image);
  EXPECT_EQ(p.ops[i].source, (Rect{0, 0, 10, 10}));

  // A vertical fill keeps the bottom part.
  Rect gauge = rectOf(*rt, "Gauge");
  EXPECT_GE(p.indexOf({gauge.x, gauge.y + gauge.h * 0.5f, gauge.w, gauge.h * 0.5f}), 0);

  // The 4:1 picture fitted in a square, centred.
  Rect icon = rectOf(*rt, "Icon");
  EXPECT_GE(p.indexOf({icon.x, icon.y + icon.h * 0.375f, icon.w, icon.h * 0.25f}), 0);

  // Four copies in the outline colour, shifted by the distance at the canvas scale, then the text.
  std::vector<uitest::PaintOp> texts;
  for (const auto& op : p.ops)
    if (op.kind == uitest::PaintOp::Text) texts.push_back(op);
  ASSERT_EQ(texts.size(), 5u);
  Rect score = rectOf(*rt, "Score");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(texts[k].color, Color::black());
    EXPECT_FLOAT_EQ(std::abs(texts[k].rect.x - score.x), 4.0f);
    EXPECT_FLOAT_EQ(std::abs(texts[k].rect.y - score.y), 2.0f);
  }
  EXPECT_EQ(texts[4].rect, score);
  EXPECT_EQ(texts[4].color, Color::white());
  EXPECT_FLOAT_EQ(texts[4].size, 40.0f);

  // Fill amounts are clamped; an empty fill draws nothing.
  Image& gaugeImage = *object(*rt, "Gauge").getComponent<Image>();
  gaugeImage.setFillAmount(1.7f);
  EXPECT_FLOAT_EQ(gaugeImage.fillAmount(), 1.0f);
  gaugeImage.setFillAmount(-2);
  EXPECT_FLOAT_EQ(gaugeImage.fillAmount(), 0.0f);
  RecordingPainter empty = draw(*rt);
  for (const auto& op : empty.ops) EXPECT_FALSE(op.rect.x == gauge.x && op.kind == uitest::PaintOp::Fill);
}

TEST(UiDrawing, TheFocusedWidgetIsFramedOverItsLabel) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  auto outlines = [](const RecordingPainter& p) {
    int n = 0;
    for (const auto& op : p.ops) n += op.kind == uitest::PaintOp::Outline;
    return n;
  };
  EXPECT_EQ(outlines(draw(*rt)), 0);
  uitest::key(*rt, KeyCode::Tab);
  RecordingPainter p = draw(*rt);
  ASSERT_EQ(outlines(p), 1);
  int frame = 0;
  while (p.ops[frame].kind != uitest::PaintOp::Outline) ++frame;
  Rect play = rectOf(*rt, "Play");
  EXPECT_TRUE(p.ops[frame].rect.contains(play.center()));
  EXPECT_GT(frame, p.indexOfText("Play"));
  EXPECT_LT(frame, p.indexOf(rectOf(*rt, "Locked")));  // before the next widget
}

}  // namespace
}  // namespace ashblade
