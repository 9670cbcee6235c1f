// Dropdowns: the value rules (same value, clamping, caption, who is told and how often), the
// option list opened by a click and worked by option name, and the Next / Previous operations.

#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using Calls = std::vector<std::string>;
using uitest::object;
using uitest::recorder;

class UiDropdown : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::loadScene(*rt, "settings");
    dropdown = object(*rt, "Quality").getComponent<Dropdown>().get();
    dropdown->addListener([this](int v) { heard.push_back(v); });
  }
  Calls& calls() { return recorder(*rt).calls; }
  std::string caption() { return object(*rt, "Caption").getComponent<Text>()->text(); }
  void tap(const std::string& name) {
    rt->input().queue(InputEvent::pointerDown(name));
    rt->input().queue(InputEvent::pointerUp(name));
    rt->frame();
  }

  std::unique_ptr<Runtime> rt = uitest::uiRuntime();
  Dropdown* dropdown = nullptr;
  std::vector<int> heard;
};

TEST_F(UiDropdown, LoadedValueShowsInTheCaption) {
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption(), "Medium");
}

TEST_F(UiDropdown, SetValueRules) {
  struct Case {
    int start, set;
    int value;           // afterwards
    std::vector<int> told;  // what listeners heard (bindings hear the same)
  };
  const Case cases[] = {
      {1, 1, 1, {}},    // the current value again: nothing at all
      {1, 2, 2, {2}},
      {1, 7, 2, {2}},   // clamped to the last option
      {1, -3, 0, {0}},  // clamped to the first
      {2, 5, 2, {2}},   // clamped onto the current value: still told, being a different request
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.start) + ", set " + std::to_string(c.set));
    dropdown->setValueWithoutNotify(c.start);
    heard.clear();
    calls().clear();
    dropdown->setValue(c.set);
    EXPECT_EQ(dropdown->value(), c.value);
    EXPECT_EQ(caption(), dropdown->options()[c.value]);
    EXPECT_EQ(heard, c.told);
    Calls bound;
    for (int v : c.told) bound.push_back("Quality:" + std::to_string(v));
    EXPECT_EQ(calls(), bound);
  }
}

TEST_F(UiDropdown, TheCaptionColourIsLeftToTheGame) {
  Text& text = *object(*rt, "Caption").getComponent<Text>();
  text.setColor(Color::red());
  dropdown->setValue(0);
  dropdown->setOptions({"Off", "On"});
  EXPECT_EQ(text.text(), "Off");
  EXPECT_EQ(text.color(), Color::red());
}

TEST_F(UiDropdown, NewOptionsKeepTheValueInsideThemWithoutTellingAnyone) {
  dropdown->setValue(2);
  heard.clear();
  dropdown->setOptions({"Fast", "Pretty"});
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption(), "Pretty");
  dropdown->clearOptions();
  EXPECT_EQ(caption(), "");
  dropdown->setValue(1);  // nothing to choose from
  EXPECT_TRUE(heard.empty());
}

TEST_F(UiDropdown, AClickOpensTheListAndAClickOnAnOptionChoosesIt) {
  tap("Quality");
  ASSERT_TRUE(dropdown->isExpanded());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(rt->findByName("Quality Option " + std::to_string(i))) << i;
  EXPECT_EQ(object(*rt, "Quality Option 2").getComponent<Text>()->text(), "High");

  tap("Quality Option 2");
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption(), "High");
  EXPECT_EQ(heard, (std::vector<int>{2}));
  EXPECT_EQ(calls(), (Calls{"Quality:2"}));
  EXPECT_FALSE(rt->findByName("Quality Option 0"));  // the list objects are gone
}

TEST_F(UiDropdown, TheListLiesOverOtherWidgetsAndAClickElsewhereClosesIt) {
  Slider& volume = *object(*rt, "Volume").getComponent<Slider>();
  Rect slider = object(*rt, "Volume").getComponent<UiRect>()->screenRect();

  // Opened by a tap at its position, the list covers the slider below it.
  uitest::tapAt(*rt, object(*rt, "Quality").getComponent<UiRect>()->screenRect().center());
  ASSERT_TRUE(dropdown->isExpanded());
  Rect option2 = object(*rt, "Quality Option 2").getComponent<UiRect>()->screenRect();
  ASSERT_TRUE(option2.contains(slider.center()));
  uitest::tapAt(*rt, slider.center());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(volume.value(), 5);

  // A press anywhere else only closes it.
  tap("Quality");
  ASSERT_TRUE(dropdown->isExpanded());
  uitest::tapAt(*rt, slider.center() + glm::vec2(0, 100));
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(volume.value(), 5);

  // So does a press on another object by name.
  tap("Quality");
  rt->input().queue(InputEvent::pointerDown("Volume"));
  rt->frame();
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

TEST_F(UiDropdown, NextAndPreviousStepAndStopAtTheEnds) {
  SceneObject& o = object(*rt, "Quality");
  EXPECT_TRUE(rt->sendMessage(o, "Next"));
  EXPECT_TRUE(rt->sendMessage(o, "Next"));
  EXPECT_EQ(dropdown->value(), 2);
  for (int i = 0; i < 3; ++i) rt->sendMessage(o, "Previous");
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(heard, (std::vector<int>{2, 1, 0}));
}

}  // namespace
}  // namespace ashblade
