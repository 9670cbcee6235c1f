// Replay files: parsing with line-numbered errors, round trips, and exact reproduction of a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/input/key_codes.h"
#include "platform/input/replay.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(Replay, ParsesHandWrittenFilesAndRoundTrips) {
  std::string error;
  auto replay = Replay::parse(
      "ashblade-replay 1\n# a comment\n3 key-down Space\n3 press right\n5 pointer-down Buy Button\n9 end\n", "r.txt",
      error);
  ASSERT_TRUE(replay) << error;
  ASSERT_EQ(replay->frames.at(3).size(), 2u);
  EXPECT_EQ(replay->frames.at(3)[0], InputEvent::keyDown(KeyCode::Space));
  EXPECT_EQ(replay->frames.at(5)[0], InputEvent::pointerDown("Buy Button"));
  EXPECT_EQ(replay->endFrame, 9);
  auto again = Replay::parse(replay->format(), "again", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->frames, replay->frames);
}

TEST(Replay, ErrorsNameFileAndLine) {
  std::string error;
  EXPECT_FALSE(Replay::parse("ashblade-replay 1\n\n4 jump\n", "r.txt", error));
  EXPECT_EQ(error, "r.txt:3: unknown event 'jump'");
  EXPECT_FALSE(Replay::parse("ashblade-replay 1\n0 key-down Space\n", "r.txt", error));
  EXPECT_NE(error.find("r.txt:2"), std::string::npos);
  EXPECT_FALSE(Replay::parse("3 key-down Space\n", "r.txt", error));
  EXPECT_NE(error.find("header"), std::string::npos);
}

TEST(Input, KeyWentDownOnlyInTheFrameOfThePress) {
  Input in;
  in.queue(InputEvent::keyDown(KeyCode::Space));
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(KeyCode::Space));
  in.beginFrame();
  EXPECT_FALSE(in.keyDown(KeyCode::Space));
  EXPECT_TRUE(in.key(KeyCode::Space));
  in.queue(InputEvent::keyDown(KeyCode::Space));  // auto-repeat while held
  in.beginFrame();
  EXPECT_FALSE(in.keyDown(KeyCode::Space));
}

// Counts the presses of Space that the physics steps and the frame updates see.
class PressCounter : public Component {
 public:
  int inSteps = 0, inFrames = 0;
  int mostInOneFrame = 0;
  void onFixedUpdate() override {
    if (runtime().input().keyDown(KeyCode::Space)) ++inSteps, ++thisFrame_;
  }
  void onUpdate() override {
    inFrames += runtime().input().keyDown(KeyCode::Space);
    mostInOneFrame = std::max(mostInOneFrame, thisFrame_);
    thisFrame_ = 0;
  }

 private:
  int thisFrame_ = 0;
};

TEST(Input, EveryTapReachesExactlyOnePhysicsStepAtAnyFrameRate) {
  // 0.02 s physics steps: at 240 and 144 frames a second most frames hold no step, at 61 some do
  // not, at 30 some hold two, at 25 every frame holds two.
  for (double fps : {240.0, 144.0, 120.0, 61.0, 50.0, 30.0, 25.0}) {
    SCOPED_TRACE(fps);
    auto rt = testing::makeRuntime({.frameSeconds = 1 / fps, .installGame = false});
    PressCounter& counter = rt->createObject("Counter").addComponent<PressCounter>();
    // One-frame taps at every phase of the step, each far enough from the last to be its own.
    const int gap = static_cast<int>(0.02 * fps) + 2;
    int taps = 0;
    for (int phase = 0; phase < 12; ++phase) {
      rt->input().queue(InputEvent::keyDown(KeyCode::Space));
      rt->input().queue(InputEvent::keyUp(KeyCode::Space));
      ++taps;
      rt->runFrames(gap + phase % 3);
    }
    EXPECT_EQ(counter.inSteps, taps);
    EXPECT_EQ(counter.inFrames, taps);
    EXPECT_EQ(counter.mostInOneFrame, 1) << "a frame with two steps hands a press to the first only";

    // Held down for a second: one press.
    rt->input().queue(InputEvent::keyDown(KeyCode::Space));
    for (int i = 0; i < fps; ++i) {
      rt->input().queue(InputEvent::keyDown(KeyCode::Space));  // the device's auto-repeat
      rt->frame();
    }
    rt->input().queue(InputEvent::keyUp(KeyCode::Space));
    rt->frame();
    EXPECT_EQ(counter.inSteps, taps + 1);
    EXPECT_EQ(counter.inFrames, taps + 1);
  }
}

TEST(Input, APressNoStepSeesWhilePausedIsDroppedAndAUsedUpPressIsSeenByNone) {
  auto rt = testing::makeRuntime({.frameSeconds = 1 / 144.0, .installGame = false});
  PressCounter& counter = rt->createObject("Counter").addComponent<PressCounter>();
  rt->time().setTimeScale(0.00001f);
  rt->input().queue(InputEvent::keyDown(KeyCode::Space));
  rt->input().queue(InputEvent::keyUp(KeyCode::Space));
  rt->runFrames(144);  // a second of real time, no physics step
  rt->time().setTimeScale(1);
  rt->runFrames(10);
  EXPECT_EQ(counter.inFrames, 1);
  EXPECT_EQ(counter.inSteps, 0) << "the press was made in the pause, not in the play that followed";


  // A press something took first is seen by neither view.
  Input in;
  in.queue(InputEvent::keyDown(KeyCode::Escape));
  in.beginFrame();
  ASSERT_TRUE(in.keyDown(KeyCode::Escape));
  in.consumeKey(KeyCode::Escape);
  EXPECT_FALSE(in.keyDown(KeyCode::Escape));
  in.beginFixedStep();
  EXPECT_FALSE(in.keyDown(KeyCode::Escape));
  in.endFixedStep();
}

// Moves by held actions and drifts by random steps, so that a run depends on input and seed.
class Walker : public Component {
 public:
  void onUpdate() override {
    Input& in = runtime().input();
    float dx = in.actionHeld("right") ? 1.0f : 0.0f;
    if (in.keyDown(KeyCode::Space)) dx += 5;
    transform().translate({dx + runtime().random().range(-0.5f, 0.5f), 0, 0});
  }
};

float runOnce(const std::optional<Replay>& replay, Replay* recorded) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& o = rt->createObject("Walker");
  o.addComponent<Walker>();
  if (replay) rt->setReplay(replay);
  if (recorded) rt->startRecording();
  for (int i = 0; i < 30; ++i) {
    if (!replay) {
      if (i == 4) rt->input().queue(InputEvent::press("right"));
      if (i == 10) rt->input().queue(InputEvent::keyDown(KeyCode::Space));
      if (i == 20) rt->input().queue(InputEvent::release("right"));
    }
    rt->frame();
  }
  if (recorded) *recorded = *rt->recording();
  return o.transform().position().x;
}

TEST(Replay, ARecordedRunReplaysExactly) {
  Replay recorded;
  float live = runOnce(std::nullopt, &recorded);
  std::string error;
  auto parsed = Replay::parse(recorded.format(), "recorded", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(runOnce(parsed, nullptr), live);
  EXPECT_NE(runOnce(std::nullopt, nullptr), runOnce(Replay{}, nullptr));  // input matters
}

}  // namespace
}  // namespace ashblade
