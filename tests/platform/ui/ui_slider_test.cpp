// Sliders: clamping, whole numbers, telling listeners only on a change, the fill and handle
// following the value, and setting the value with the pointer.

#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using Calls = std::vector<std::string>;
using uitest::object;
using uitest::recorder;

class UiSlider : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::loadScene(*rt, "settings");
    slider = object(*rt, "Volume").getComponent<Slider>().get();
    slider->addListener([this](float v) { heard.push_back(v); });
  }
  std::unique_ptr<Runtime> rt = uitest::uiRuntime();
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(UiSlider, ValuesAreClampedRoundedAndToldOnlyWhenTheyChange) {
  struct Case {
    bool whole;
    float min, max, set;
    float value;
    bool told;
  };
  const Case cases[] = {
      {true, 0, 10, 7.4f, 7, true},
      {true, 0, 10, 6.8f, 7, false},  // rounds onto the current value
      {true, 0, 10, 15, 10, true},
      {true, 0, 10, 10, 10, false},
      {true, 0, 10, -1, 0, true},
      {false, 0, 1, 0.25f, 0.25f, true},
      {false, 0, 1, 0.25f, 0.25f, false},
      {false, 0, 1, 2, 1, true},
      {false, -1, 1, -5, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + (c.whole ? " whole" : ""));
    slider->setWholeNumbers(c.whole);
    slider->setMinValue(c.min);
    slider->setMaxValue(c.max);
    heard.clear();
    slider->setValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.value);
    EXPECT_EQ(heard, c.told ? std::vector<float>{c.value} : std::vector<float>{});
  }
}

TEST_F(UiSlider, FillHandleAndBindingsFollowTheValue) {
  EXPECT_FLOAT_EQ(object(*rt, "Fill").getComponent<UiRect>()->anchorMax().x, 0.5f);  // loaded at 5 of 10
  slider->setValue(7);
  EXPECT_FLOAT_EQ(object(*rt, "Fill").getComponent<UiRect>()->anchorMax().x, 0.7f);
  UiRect& handle = *object(*rt, "Handle").getComponent<UiRect>();
  EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.7f);
  EXPECT_FLOAT_EQ(handle.anchorMax().x, 0.7f);
  EXPECT_EQ(recorder(*rt).calls, (Calls{"Level:7.00"}));  // the new value goes to the operation
}

TEST_F(UiSlider, ThePointerSetsTheValueWhereItPressesAndWhereItLetsGo) {
  Rect r = object(*rt, "Volume").getComponent<UiRect>()->screenRect();
  rt->input().queue(InputEvent::pointerDownAt({r.x + 0.3f * r.w, r.center().y}));
  rt->frame();
  EXPECT_FLOAT_EQ(slider->value(), 3);
  // Let go above the slider, further right: the drag ends there.
  rt->input().queue(InputEvent::pointerUpAt({r.x + 0.8f * r.w, r.y - 50}));
  rt->frame();
  EXPECT_FLOAT_EQ(slider->value(), 8);
  EXPECT_EQ(heard, (std::vector<float>{3, 8}));

  // Past the end it stops at the maximum; a slider that is not interactable ignores the pointer.
  uitest::tapAt(*rt, {r.x + r.w - 1, r.center().y});
  EXPECT_FLOAT_EQ(slider->value(), 10);
  slider->interactable = false;
  uitest::tapAt(*rt, {r.x + 1, r.center().y});
  EXPECT_FLOAT_EQ(slider->value(), 10);
}

}  // namespace
}  // namespace ashblade
