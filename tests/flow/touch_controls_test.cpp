// The hero's on-screen buttons under several fingers, played as replays of finger events the way
// a phone delivers them: a finger lifted off Right stops the hero at once while another finger
// works Jump, and a thumb rolled from Left to Right turns the hero.

#include "flow/game_flow_fixture.h"
#include "platform/input/replay.h"
#include "platform/ui/ui_frame.h"

namespace ashblade {
namespace {

class TouchControls : public testing::GameFlowTest {
 protected:
  void SetUp() override {
    startInShop();
    click("Play Button");
    ASSERT_EQ(sceneName(), "Level1");
    frames(40);  // landed on the ground
    ASSERT_TRUE(hero().IsGround);
  }

  /// "X Y" of a HUD button's centre as fractions of the screen, for a replay line.
  std::string at(const std::string& button) {
    std::optional<UiFrame> frame = frameOf(*rt->findByPath("Player/Hud/Buttons/" + button));
    if (!frame) throw std::runtime_error("no button " + button);
    glm::vec2 c = frame->screenRect().center() / glm::vec2(rt->screen().width, rt->screen().height);
    return std::to_string(c.x) + " " + std::to_string(c.y);
  }

  /// Plays `events` (replay lines whose frames count from the next frame) to their end.
  void play(const std::string& events, int lastFrame) {
    std::string error;
    std::optional<Replay> parsed = Replay::parse("ashblade-replay 1\n" + events, "touch", error);
    ASSERT_TRUE(parsed) << error;
    Replay shifted;
    const std::int64_t base = rt->time().frameCount();
    for (const auto& [frame, list] : parsed->frames) shifted.frames[base + frame] = list;
    rt->setReplay(shifted);
    frames(lastFrame);
  }

  float heroX() { return hero().transform().position().x; }
};

TEST_F(TouchControls, LiftingTheFingerOnRightStopsTheHeroWhileAnotherFingerJumps) {
  play("1 finger-down 0 " + at("Right") + "\n"   // hold Right
       "10 finger-down 1 " + at("Jump") + "\n"   // tap Jump with another finger
       "12 finger-up 1\n",
       14);
  EXPECT_EQ(hero().direction, 1.0f) << "Right is still held";
  EXPECT_TRUE(hero().Jump) << "the other finger's tap jumped";
  const float running = heroX();
  frames(3);
  ASSERT_GT(heroX(), running) << "the hero runs while the first finger stays";

  play("1 finger-up 0\n", 1);  // the frame of the lift
  EXPECT_EQ(hero().direction, 0.0f);
  EXPECT_FALSE(hero().move);
  // The release comes before the frame's physics steps, so no step after the lift moves it.
  const float stopped = heroX();
  frames(5);
  EXPECT_FLOAT_EQ(heroX(), stopped);
}

TEST_F(TouchControls, AThumbRolledFromLeftToRightTurnsTheHero) {
  play("1 finger-down 0 " + at("Left") + "\n", 3);
  EXPECT_EQ(hero().direction, -1.0f);
  const bool facingLeft = hero().IsRight;  // the side it turned to for the left run
  const float x = heroX();
  play("1 finger-move 0 " + at("Right") + "\n", 4);  // slid across without lifting
  EXPECT_EQ(hero().direction, 1.0f);
  EXPECT_NE(hero().IsRight, facingLeft) << "turned to face the new way";
  EXPECT_GT(heroX(), x - 0.01f);
  play("1 finger-move 0 0.5 0.2\n", 1);  // off the buttons, into the sky
  EXPECT_EQ(hero().direction, 0.0f);
  play("1 finger-up 0\n", 1);
}

}  // namespace
}  // namespace ashblade
