// Layout rectangles: anchors and offsets scaled to the screen, sliding by offsets or by moving the
// transform, and hit tests that follow what is drawn.

#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace ui_layout_test {

using uitest::object;

Rect rectOf(Runtime& rt, const std::string& name) { return object(rt, name).getComponent<UiRect>()->screenRect(); }

struct ScreenCase {
  int width, height;
  float scale;  // screen pixels per reference pixel
  Rect panel, title, pause;
};

TEST(UiLayout, AnchorsAndOffsetsFollowTheScreenSize) {
  const ScreenCase cases[] = {
      // The reference size: one screen pixel per reference pixel.
      {1280, 592, 1, {100, 50, 1080, 492}, {110, 60, 1060, 50}, {1190, 10, 80, 80}},
      // Twice the size: everything doubles.
      {2560, 1184, 2, {200, 100, 2160, 984}, {220, 120, 2120, 100}, {2380, 20, 160, 160}},
      // A wider phone: the canvas widens, the corner button stays in the corner.
      {1600, 592, 1, {100, 50, 1400, 492}, {110, 60, 1380, 50}, {1510, 10, 80, 80}},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    auto rt = uitest::uiRuntime(c.width, c.height);
    uitest::loadScene(*rt, "layout");
    EXPECT_EQ(rectOf(*rt, "Panel"), c.panel);
    EXPECT_EQ(rectOf(*rt, "Title"), c.title);
    EXPECT_EQ(rectOf(*rt, "Pause"), c.pause);

    // What is drawn and what is hit are the same rectangles.
    uitest::RecordingPainter painter;
    rt->system<UiSystem>()->drawOverlay(painter);
    EXPECT_GE(painter.indexOf(c.panel), 0);
    EXPECT_GE(painter.indexOf(c.pause), 0);
    int title = painter.indexOfText("Options");
    ASSERT_GE(title, 0);
    EXPECT_EQ(painter.ops[title].rect, c.title);
    EXPECT_FLOAT_EQ(painter.ops[title].size, 30.0f * c.scale);  // font scales with the canvas
    EXPECT_EQ(rt->system<UiSystem>()->pick(c.pause.center()), &object(*rt, "Pause"));
  }
}

TEST(UiLayout, PanelsSlideByOffsetsOrByTheirTransform) {
  auto rt = uitest::uiRuntime(2560, 1184);
  uitest::loadScene(*rt, "layout");
  UiSystem& ui = *rt->system<UiSystem>();

  // Raising a panel's offsets by 20 reference pixels moves it and its children 40 screen pixels up.
  UiRect& panel = *object(*rt, "Panel").getComponent<UiRect>();
  panel.setOffsetMin(panel.offsetMin() + glm::vec2(0, 20));
  panel.setOffsetMax(panel.offsetMax() + glm::vec2(0, 20));
  EXPECT_EQ(rectOf(*rt, "Panel"), (Rect{200, 60, 2160, 984}));
  EXPECT_EQ(rectOf(*rt, "Title"), (Rect{220, 80, 2120, 100}));

  // Moving an element's world x moves what is drawn and where it is hit.
  SceneObject& pause = object(*rt, "Pause");
  Rect before = rectOf(*rt, "Pause");
  pause.transform().setPosition(pause.transform().position() + glm::vec3(-300, 0, 0));
  Rect after{before.x - 600, before.y, before.w, before.h};
  EXPECT_EQ(rectOf(*rt, "Pause"), after);
  uitest::RecordingPainter painter;
  ui.drawOverlay(painter);
  EXPECT_GE(painter.indexOf(after), 0);
  EXPECT_EQ(painter.indexOf(before), -1);
  EXPECT_EQ(ui.pick(after.center()), &pause);
  EXPECT_NE(ui.pick(before.center()), &pause);

  // A scale grows the rectangle about its pivot (the centre by default).
  pause.transform().setLocalScale({2, 2, 1});
  Rect grown = rectOf(*rt, "Pause");
  EXPECT_EQ(grown.center(), after.center());
  EXPECT_FLOAT_EQ(grown.w, after.w * 2);
}

TEST(UiLayout, ObjectsOutsideACanvasHaveNoScreenRect) {
  auto rt = uitest::uiRuntime();
  SceneObject& loose = rt->createObject("Loose");
  EXPECT_EQ(loose.addComponent<UiRect>().screenRect(), Rect{});
}

}  // namespace ui_layout_test
}  // namespace ashblade
