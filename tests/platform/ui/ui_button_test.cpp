// Buttons: clicks, held buttons with press and release operations, on-screen actions, and buttons
// that are not interactable.

#include "platform/ui/button.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using Calls = std::vector<std::string>;
using uitest::object;
using uitest::recorder;

glm::vec2 centreOf(Runtime& rt, const std::string& name) {
  return object(rt, name).getComponent<UiRect>()->screenRect().center();
}

class UiButton : public ::testing::Test {
 protected:
  void SetUp() override { uitest::loadScene(*rt, "menu"); }
  Calls& calls() { return recorder(*rt).calls; }
  std::unique_ptr<Runtime> rt = uitest::uiRuntime();
};

TEST_F(UiButton, ATapClicksAndAReleaseElsewhereDoesNot) {
  uitest::tapAt(*rt, centreOf(*rt, "Play"));
  EXPECT_EQ(calls(), (Calls{"Say:play"}));

  // Pressed on Play, let go over Quit: neither clicks.
  rt->input().queue(InputEvent::pointerDownAt(centreOf(*rt, "Play")));
  rt->frame();
  rt->input().queue(InputEvent::pointerUpAt(centreOf(*rt, "Quit")));
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Say:play"}));
  EXPECT_FALSE(object(*rt, "Play").getComponent<Button>()->isPressed());

  // Presses by object name (replays) click the same way; C++ listeners come after the bindings.
  int heard = 0;
  object(*rt, "Quit").getComponent<Button>()->addListener([&] { ++heard; });
  rt->input().queue(InputEvent::pointerDown("Quit"));
  rt->input().queue(InputEvent::pointerUp("Quit"));
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Say:play", "Say:quit"}));
  EXPECT_EQ(heard, 1);
}

TEST_F(UiButton, AHeldButtonCallsPressAndReleaseWhereverThePointerIsLetGo) {
  rt->input().queue(InputEvent::pointerDownAt(centreOf(*rt, "Left")));
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Move:-1"}));
  rt->frame();  // held: nothing more
  EXPECT_EQ(calls(), (Calls{"Move:-1"}));
  rt->input().queue(InputEvent::pointerUpAt({640, 5}));  // over nothing
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Move:-1", "Move:0"}));

  // Hidden while held: the move still ends.
  calls().clear();
  rt->input().queue(InputEvent::pointerDown("Left"));
  rt->frame();
  object(*rt, "Hud").setActive(false);
  EXPECT_EQ(calls(), (Calls{"Move:-1", "Move:0"}));
}

TEST_F(UiButton, AnActionWorksTheButtonLikeAPointer) {
  rt->input().queue(InputEvent::press("left"));
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Move:-1"}));
  EXPECT_TRUE(object(*rt, "Left").getComponent<Button>()->isPressed());
  rt->input().queue(InputEvent::release("left"));
  rt->frame();
  EXPECT_EQ(calls(), (Calls{"Move:-1", "Move:0", "Say:left"}));

  // Other actions leave it alone.
  rt->input().queue(InputEvent::press("jump"));
  rt->input().queue(InputEvent::release("jump"));
  rt->frame();
  EXPECT_EQ(calls().size(), 3u);
}

TEST_F(UiButton, ANonInteractableButtonIgnoresPressesButStillCoversWhatIsBeneath) {
  SceneObject& locked = object(*rt, "Locked");
  uitest::tapAt(*rt, centreOf(*rt, "Locked"));
  rt->input().queue(InputEvent::pointerDown("Locked"));
  rt->input().queue(InputEvent::pointerUp("Locked"));
  rt->frame();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(rt->system<UiSystem>()->pick(centreOf(*rt, "Locked")), &locked);

  // Made interactable again, it clicks.
  locked.getComponent<Button>()->interactable = true;
  uitest::tapAt(*rt, centreOf(*rt, "Locked"));
  EXPECT_EQ(calls(), (Calls{"Say:locked"}));
}

TEST_F(UiButton, APressOnALabelBelongsToItsButton) {
  EXPECT_EQ(rt->system<UiSystem>()->pick(centreOf(*rt, "Label")), &object(*rt, "Play"));
  EXPECT_EQ(rt->system<UiSystem>()->pick({640, 5}), nullptr);
}

}  // namespace
}  // namespace ashblade
