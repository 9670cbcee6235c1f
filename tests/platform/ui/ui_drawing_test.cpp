// What the UI draws, through a recording painter: the order of canvases, parents and children and
// open lists; state tints and state pictures; partly filled, aspect-kept and nine-sliced images;
// outlines; the focus frame.

#include <cmath>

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

TEST(UiDrawing, StatesSwapInTheirOwnPictures) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  for (const char* name : {"Left", "Locked", "Quit", "Play"}) {
    object(*rt, name).getComponent<Image>()->image = "images/frame.png";
    Button& b = *object(*rt, name).getComponent<Button>();
    b.pressedImage = "images/pressed.png";
    b.disabledImage = "images/disabled.png";
  }
  object(*rt, "Play").getComponent<Button>()->highlightedImage = "images/focused.png";
  object(*rt, "Quit").getComponent<Button>()->highlightedImage = "";  // no picture of its own: keeps the Image's
  rt->input().queue(InputEvent::press("left"));
  rt->frame();
  uitest::key(*rt, KeyCode::Tab);  // focus on Play, the first in reading order
  RecordingPainter p = draw(*rt);
  auto pictureOf = [&](const char* name) { return p.ops[p.indexOf(rectOf(*rt, name))].what; };
  EXPECT_EQ(pictureOf("Left"), "images/pressed.png");
  EXPECT_EQ(pictureOf("Locked"), "images/disabled.png");
  EXPECT_EQ(pictureOf("Play"), "images/focused.png");
  EXPECT_EQ(pictureOf("Quit"), "images/frame.png");
  // The tint still applies over a swapped picture.
  EXPECT_EQ(p.ops[p.indexOf(rectOf(*rt, "Left"))].color, (Color{0.78f, 0.78f, 0.78f, 1}));
}

TEST(UiDrawing, SlicedImagesKeepTheirCornersAndStretchTheRest) {
  auto rt = uitest::uiRuntime(2560, 1184);  // canvas scale 2: a 5 px border drawn at 2 is 20 screen pixels
  uitest::loadScene(*rt, "sliced");
  RecordingPainter p = draw(*rt);
  auto slicesOf = [&](const char* name) {
    Rect r = rectOf(*rt, name);
    std::vector<uitest::PaintOp> out;
    for (const auto& op : p.ops)
      if (op.kind == uitest::PaintOp::Image && r.contains(op.rect.center())) out.push_back(op);
    return out;
  };

  // Rows from the top, columns from the left; the picture is 30 x 20.
  Rect panel = rectOf(*rt, "Panel");
  std::vector<uitest::PaintOp> nine = slicesOf("Panel");
  ASSERT_EQ(nine.size(), 9u);
  EXPECT_EQ(nine[0].rect, (Rect{panel.x, panel.y, 20, 20}));
  EXPECT_EQ(nine[0].source, (Rect{0, 0, 5, 5}));
  EXPECT_EQ(nine[4].rect, (Rect{panel.x + 20, panel.y + 20, 360, 160}));
  EXPECT_EQ(nine[4].source, (Rect{5, 5, 20, 10}));
  EXPECT_EQ(nine[8].rect, (Rect{panel.x + 380, panel.y + 180, 20, 20}));
  EXPECT_EQ(nine[8].source, (Rect{25, 15, 5, 5}));
  EXPECT_EQ(nine[5].source, (Rect{25, 5, 5, 10}));  // the right edge stretches only downwards

  // Too narrow for two borders: each takes half the width and the middle column is left out.
  Rect thin = rectOf(*rt, "Thin");
  std::vector<uitest::PaintOp> narrow = slicesOf("Thin");
  ASSERT_EQ(narrow.size(), 6u);
  EXPECT_EQ(narrow[0].rect, (Rect{thin.x, thin.y, 16, 20}));
  EXPECT_EQ(narrow[1].rect, (Rect{thin.x + 16, thin.y, 16, 20}));
  EXPECT_EQ(narrow[1].source, (Rect{25, 0, 5, 5}));

  // A quarter fill shows the left border whole and 80 of the 360 stretched pixels of the middle.
  Rect quarter = rectOf(*rt, "Quarter");
  std::vector<uitest::PaintOp> part = slicesOf("Quarter");
  ASSERT_EQ(part.size(), 6u);
  for (const auto& op : part) EXPECT_LE(op.rect.x + op.rect.w, quarter.x + 100);
  EXPECT_EQ(part[1].rect, (Rect{quarter.x + 20, quarter.y, 80, 20}));
  EXPECT_FLOAT_EQ(part[1].source.x, 5);
  EXPECT_FLOAT_EQ(part[1].source.w, 20 * 80 / 360.0f);

  // Mirrored: the picture's right border is drawn on the left, flipped.
  std::vector<uitest::PaintOp> mirrored = slicesOf("Mirrored");
  ASSERT_EQ(mirrored.size(), 9u);
  EXPECT_EQ(mirrored[0].source, (Rect{25, 0, 5, 5}));
  EXPECT_EQ(mirrored[2].source, (Rect{0, 0, 5, 5}));

  // On fractions of pixels (a pressed-in button grows) the slices still tile without a seam.
  std::vector<uitest::PaintOp> scaled = slicesOf("Scaled");
  ASSERT_EQ(scaled.size(), 9u);
  for (int k = 0; k < 9; ++k) {
    const Rect& r = scaled[k].rect;
    for (float v : {r.x, r.y, r.w, r.h}) EXPECT_EQ(v, std::round(v)) << "slice " << k;
    if (k % 3 < 2) {
      EXPECT_EQ(r.x + r.w, scaled[k + 1].rect.x) << "slice " << k;
    }
    if (k < 6) {
      EXPECT_EQ(r.y + r.h, scaled[k + 3].rect.y) << "slice " << k;
    }
  }

  // Without the picture's size there is nothing to slice by: it is stretched whole.
  std::vector<uitest::PaintOp> whole = slicesOf("Unknown");
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].rect, rectOf(*rt, "Unknown"));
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
