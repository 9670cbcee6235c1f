// Every control on every screen can be worked three ways, on a phone-shaped screen and on a
// tablet: a press at its centre (mouse or touch) lands on it rather than on a picture or panel
// drawn over it, its centre lies on the screen, and, unless it is an on-screen action or a
// control with a key of its own (a level's pause button: Escape), Tab reaches it. The pause
// button of a level and the pause menu answer taps at their positions.

#include <algorithm>

#include "flow/game_flow_fixture.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_frame.h"
#include "platform/ui/ui_system.h"

namespace ashblade {
namespace {

using testing::GameFlowTest;

struct ScreenSize {
  int width, height;
};

class ScreenControls : public GameFlowTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override { rt->screen() = {GetParam().width, GetParam().height}; }

  glm::vec2 centreOf(const SceneObject& o) {
    std::optional<UiFrame> frame = frameOf(o);
    return frame ? frame->screenRect().center() : glm::vec2(-1);
  }

  /// What is wrong with the reach of the interactable controls shown now (only those under
  /// `within` when given); `expected` of them at least.
  std::vector<std::string> problems(std::size_t expected, const SceneObject* within = nullptr) {
    std::vector<std::string> out;
    UiSystem& ui = *rt->system<UiSystem>();
    const std::vector<Selectable*> order = ui.focusOrder();
    std::size_t seen = 0;
    for (const Ref<Selectable>& ref : rt->findAll<Selectable>()) {
      Selectable& s = *ref;
      if (!s.isActiveAndEnabled() || !s.interactable) continue;
      if (within && !s.object().isDescendantOf(*within)) continue;
      ++seen;
      const std::string name = s.object().name();
      glm::vec2 c = centreOf(s.object());
      if (c.x < 0 || c.y < 0 || c.x >= float(rt->screen().width) || c.y >= float(rt->screen().height))
        out.push_back(name + ": its centre is off the screen");
      SceneObject* hit = ui.pick(c);
      if (hit != &s.object()) out.push_back(name + ": a press at its centre lands on " + (hit ? hit->name() : "nothing"));
      auto* button = dynamic_cast<Button*>(&s);
      const bool onScreenAction = button && !button->action.empty();
      // A level's pause button has Escape instead, and must not catch the focus meant for play.
      if (!onScreenAction && s.navigable && std::find(order.begin(), order.end(), &s) == order.end())
        out.push_back(name + ": Tab does not reach it");
    }
    if (seen < expected) out.push_back("only " + std::to_string(seen) + " controls shown");
    return out;
  }

  std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
  }

  void tapAt(glm::vec2 p) {
    rt->input().queue(InputEvent::pointerDownAt(p));
    frames();
    rt->input().queue(InputEvent::pointerUpAt(p));
    frames();
  }
};

TEST_P(ScreenControls, EveryControlIsReachableByPointerTouchAndKeyboard) {
  struct Screen {
    const char* name;
    std::size_t controls;  // at least this many
  };
  // The shop: 23 dropdowns, Buy (shown disabled while the basket is empty), the two offers, two
  // sliders and Play, Level select, Reset look.
  startInShop();
  EXPECT_EQ(problems(30), std::vector<std::string>{}) << "in the shop:\n" << joined(problems(30));

  click("Play Button");
  ASSERT_EQ(sceneName(), "Level1");
  frames();
  // Six on-screen controls and the pause button.
  EXPECT_EQ(problems(7), std::vector<std::string>{}) << "in a level:\n" << joined(problems(7));
  key(KeyCode::Escape);
  // The pause menu covers the level, and its own four buttons take presses.
  const SceneObject& panel = *rt->findByPath("PauseMenu/Panel");
  EXPECT_EQ(problems(4, &panel), std::vector<std::string>{}) << "in the pause menu:\n" << joined(problems(4, &panel));
  EXPECT_NE(rt->system<UiSystem>()->pick(centreOf(*rt->findByName("Jump"))), rt->findByName("Jump").get());
  key(KeyCode::Escape);

  for (Screen screen : {Screen{"Title", 4}, Screen{"LevelSelect", 1}, Screen{"CompleteLevel", 3},
                        Screen{"GameOver", 3}, Screen{"Finale", 2}}) {
    start(screen.name);
    frames();
    EXPECT_EQ(problems(screen.controls), std::vector<std::string>{})
        << "on " << screen.name << ":\n" << joined(problems(screen.controls));
  }
}

TEST_P(ScreenControls, TheLevelsPauseButtonAndPauseMenuAnswerTaps) {
  startInShop();
  click("Play Button");
  ASSERT_EQ(sceneName(), "Level1");
  tapAt(centreOf(*rt->findByName("Pause Button")));
  EXPECT_TRUE(flow().GamePause);
  EXPECT_TRUE(rt->findByPath("PauseMenu/Panel")->activeInHierarchy());
  tapAt(centreOf(*rt->findByName("Resume Button")));
  EXPECT_FALSE(flow().GamePause);
  EXPECT_FALSE(rt->findByPath("PauseMenu/Panel")->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenControls,
                         ::testing::Values(ScreenSize{1280, 592}, ScreenSize{2400, 1080}, ScreenSize{2048, 1536}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace ashblade
