// Keyboard-only menus: Tab and the arrows walk the interactable widgets in reading order, Return
// presses the focused one, Left / Right work sliders and dropdowns.

#include "platform/input/key_codes.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using Calls = std::vector<std::string>;
using uitest::key;
using uitest::object;
using uitest::recorder;

std::string focusedName(Runtime& rt) {
  Selectable* f = rt.system<UiSystem>()->focused();
  return f ? f->object().name() : "(none)";
}

TEST(UiKeyboard, TabReachesEveryButtonOfTheMenuInReadingOrderAndReturnClicksIt) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  // Not interactable (Locked) and action buttons (Left, on the HUD) are skipped.
  const std::vector<std::string> order = {"Play", "Options", "Credits", "Quit"};
  Calls expected;
  for (const std::string& name : order) {
    key(*rt, KeyCode::Tab);
    EXPECT_EQ(focusedName(*rt), name);
    key(*rt, KeyCode::Return);
    std::string said = name;
    said[0] = char(std::tolower(said[0]));
    expected.push_back("Say:" + said);
    EXPECT_EQ(recorder(*rt).calls, expected);
  }
  key(*rt, KeyCode::Tab);
  EXPECT_EQ(focusedName(*rt), "Play");  // wraps round

  // Shift+Tab and Up go back, Down and Right go forward (Right on a button moves the focus).
  rt->input().queue(InputEvent::keyDown(KeyCode::LeftShift));
  key(*rt, KeyCode::Tab);
  EXPECT_EQ(focusedName(*rt), "Quit");
  rt->input().queue(InputEvent::keyUp(KeyCode::LeftShift));
  key(*rt, KeyCode::UpArrow);
  EXPECT_EQ(focusedName(*rt), "Credits");
  key(*rt, KeyCode::DownArrow);
  key(*rt, KeyCode::RightArrow);
  EXPECT_EQ(focusedName(*rt), "Play");
}

TEST(UiKeyboard, ReturnHoldsAButtonUntilItIsLetGo) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  key(*rt, KeyCode::Tab);
  rt->input().queue(InputEvent::keyDown(KeyCode::Return));
  rt->frame();
  EXPECT_TRUE(object(*rt, "Play").getComponent<Button>()->isPressed());
  EXPECT_TRUE(recorder(*rt).calls.empty());
  key(*rt, KeyCode::DownArrow);  // the focus moves on; the release still goes to Play
  rt->input().queue(InputEvent::keyUp(KeyCode::Return));
  rt->frame();
  EXPECT_EQ(recorder(*rt).calls, (Calls{"Say:play"}));
}

TEST(UiKeyboard, KeysAreLeftAloneWhenNothingCanBeFocused) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "menu");
  object(*rt, "Menu").setActive(false);  // only the HUD's action button is left
  for (int code : {KeyCode::Tab, KeyCode::DownArrow, KeyCode::Return}) key(*rt, code);
  EXPECT_EQ(rt->system<UiSystem>()->focused(), nullptr);
  EXPECT_TRUE(recorder(*rt).calls.empty());
}

TEST(UiKeyboard, ArrowsWorkAFocusedSliderAndDropdown) {
  auto rt = uitest::uiRuntime();
  uitest::loadScene(*rt, "settings");
  Dropdown& quality = *object(*rt, "Quality").getComponent<Dropdown>();
  Slider& volume = *object(*rt, "Volume").getComponent<Slider>();

  key(*rt, KeyCode::Tab);
  key(*rt, KeyCode::Tab);
  ASSERT_EQ(focusedName(*rt), "Volume");
  key(*rt, KeyCode::RightArrow);
  EXPECT_FLOAT_EQ(volume.value(), 6);
  key(*rt, KeyCode::LeftArrow);
  key(*rt, KeyCode::LeftArrow);
  EXPECT_FLOAT_EQ(volume.value(), 4);

  key(*rt, KeyCode::UpArrow);
  ASSERT_EQ(focusedName(*rt), "Quality");
  key(*rt, KeyCode::RightArrow);
  EXPECT_EQ(quality.value(), 2);
  key(*rt, KeyCode::LeftArrow);
  EXPECT_EQ(quality.value(), 1);

  // Return opens the list, Down picks the next option, Return confirms it.
  key(*rt, KeyCode::Return);
  ASSERT_TRUE(quality.isExpanded());
  key(*rt, KeyCode::DownArrow);
  EXPECT_EQ(focusedName(*rt), "Quality");  // the open list has the keys
  key(*rt, KeyCode::Return);
  EXPECT_FALSE(quality.isExpanded());
  EXPECT_EQ(quality.value(), 2);

  // Tab closes an open list without choosing.
  key(*rt, KeyCode::Return);
  key(*rt, KeyCode::UpArrow);
  key(*rt, KeyCode::Tab);
  EXPECT_FALSE(quality.isExpanded());
  EXPECT_EQ(quality.value(), 2);
  EXPECT_EQ(recorder(*rt).calls, (Calls{"Level:6.00", "Level:5.00", "Level:4.00", "Quality:2", "Quality:1", "Quality:2"}));
}

}  // namespace
}  // namespace ashblade
