// Every finger is tracked on its own: what it holds, where it slides, what it lets go; the mouse
// is one more pointer; replays and tests name objects by path.

#include "platform/ui/slider.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using uitest::recorder;
using Calls = std::vector<std::string>;

// Centres of the fixture's controls on a 1280 x 592 screen (reference pixels are screen pixels).
const glm::vec2 kLeft{70, 522}, kRight{180, 522}, kJump{1210, 522}, kPlay{640, 111}, kNowhere{640, 400};

class UiTouch : public ::testing::Test {
 protected:
  void SetUp() override { uitest::loadScene(*rt, "touch"); }

  /// Queues the events and runs one frame.
  void frame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) rt->input().queue(e);
    rt->frame();
  }
  Calls take() {
    Calls c = recorder(*rt).calls;
    recorder(*rt).calls.clear();
    return c;
  }

  std::unique_ptr<Runtime> rt = uitest::uiRuntime();
};

TEST_F(UiTouch, LiftingOneFingerReleasesOnlyWhatThatFingerHeld) {
  frame({InputEvent::fingerDown(0, kRight)});
  frame({InputEvent::fingerDown(1, kJump)});
  frame({InputEvent::fingerUp(1)});
  EXPECT_EQ(take(), (Calls{"Say:right down", "Say:jump down", "Say:jump up"}));
  frame({InputEvent::fingerDown(1, kJump)});
  frame({InputEvent::fingerUp(0)});  // Right goes while Jump stays held
  EXPECT_EQ(take(), (Calls{"Say:jump down", "Say:right up"}));
  frame({InputEvent::fingerUp(1)});
  EXPECT_EQ(take(), (Calls{"Say:jump up"}));
}

TEST_F(UiTouch, AButtonHeldByTwoFingersOrAFingerAndAKeyWaitsForTheLast) {
  frame({InputEvent::fingerDown(0, kRight), InputEvent::fingerDown(1, kRight)});
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), (Calls{"Say:right down"}));
  frame({InputEvent::fingerUp(1)});
  EXPECT_EQ(take(), (Calls{"Say:right up"}));

  frame({InputEvent::press("right"), InputEvent::fingerDown(0, kRight)});
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), (Calls{"Say:right down"}));
  frame({InputEvent::release("right")});
  EXPECT_EQ(take(), (Calls{"Say:right up"}));
}

TEST_F(UiTouch, AFingerSlidesFromButtonToButtonAndHoldsNothingOffThem) {
  frame({InputEvent::fingerDown(0, kLeft)});
  frame({InputEvent::fingerMove(0, kLeft + glm::vec2(20, 0))});  // still on Left
  frame({InputEvent::fingerMove(0, kRight)});
  EXPECT_EQ(take(), (Calls{"Say:left down", "Say:left up", "Say:right down"}));
  frame({InputEvent::fingerMove(0, {-30, 522})});  // off the screen
  frame({InputEvent::fingerMove(0, kLeft)});       // and back
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), (Calls{"Say:right up", "Say:left down", "Say:left up"}));

  // A thumb that lands beside the buttons and slides onto one presses it.
  frame({InputEvent::fingerDown(0, kNowhere)});
  frame({InputEvent::fingerMove(0, kJump)});
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), (Calls{"Say:jump down", "Say:jump up"}));
}

TEST_F(UiTouch, AMenuButtonKeepsItsPressAndClicksOnlyWhereItIsLetGo) {
  frame({InputEvent::fingerDown(0, kPlay)});
  frame({InputEvent::fingerMove(0, kRight)});  // over a game button: the menu press stays
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), Calls{});
  frame({InputEvent::fingerDown(0, kPlay)});
  frame({InputEvent::fingerMove(0, kPlay + glm::vec2(30, 5))});
  frame({InputEvent::fingerUp(0)});
  EXPECT_EQ(take(), Calls{"Say:play"});
}

TEST_F(UiTouch, DraggingASliderMovesItsValueWithThePointer) {
  auto& volume = *uitest::object(*rt, "Volume").getComponent<Slider>();
  frame({InputEvent::fingerDown(2, {540, 236})});  // a quarter of the way
  EXPECT_FLOAT_EQ(volume.value(), 25);
  frame({InputEvent::fingerMove(2, {740, 300})});  // three quarters, and below the slider
  EXPECT_FLOAT_EQ(volume.value(), 75);
  frame({InputEvent::fingerUp(2)});
  EXPECT_FLOAT_EQ(volume.value(), 75);
  // The mouse drags the same way.
  frame({InputEvent::pointerDownAt({820, 236})});
  frame({InputEvent::pointerMoveAt({640, 236})});
  frame({InputEvent::pointerUpAt({600, 236})});
  EXPECT_FLOAT_EQ(volume.value(), 40);
}

TEST_F(UiTouch, TheMouseAndAFingerHoldButtonsSideBySide) {
  frame({InputEvent::pointerDownAt(kLeft), InputEvent::fingerDown(0, kJump)});
  frame({InputEvent::fingerUp(0)});
  frame({InputEvent::pointerUpAt(kLeft)});
  EXPECT_EQ(take(), (Calls{"Say:left down", "Say:jump down", "Say:jump up", "Say:left up"}));
}

TEST_F(UiTouch, NamedPressesGoByPathAndAnAmbiguousNameIsAnError) {
  testing::ExpectErrorLog ambiguous("names 2 active objects");
  testing::ExpectErrorLog partial("\"lay/Twin\": no active object");
  PointerRouter& router = rt->pointers();
  EXPECT_EQ(router.resolveNamed("Menu/Play"), &uitest::object(*rt, "Play"));
  EXPECT_EQ(router.resolveNamed("Volume/Twin"), rt->findByPath("Menu/Volume/Twin").get());
  EXPECT_EQ(router.resolveNamed("Twin"), nullptr);
  EXPECT_NE(rt->log().lines().back().text.find("Menu/Play/Twin, Menu/Volume/Twin"), std::string::npos)
      << rt->log().lines().back().text;
  EXPECT_EQ(router.resolveNamed("lay/Twin"), nullptr) << "a path ends at a whole name";

  frame({InputEvent::pointerDown("Menu/Play")});
  frame({InputEvent::pointerUp("Menu/Play")});
  EXPECT_EQ(take(), Calls{"Say:play"});
}

}  // namespace
}  // namespace ashblade
