// Replay files: parsing with line-numbered errors, round trips, and exact reproduction of a run.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/input.h"
#include "platform/input/key_codes.h"
#include "platform/input/replay.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

TEST(Replay, ParsesHandWrittenFilesAndRoundTrips) {
  std::string error;
  // Frame 3 carries two events on separate lines, so the order within a frame is checked as well
  // as the split into frames. The spellings 1 and 001 have the same numeric value but must give
  // different keys.
  auto replay = Replay::parse(
      "ashblade-replay 1\n# a comment\n3 key-down Space\n3 press right\n4 key-up 1\n4 key-up 001\n"
      "5 pointer-down Buy Button\n9 end\n",
      "r.txt", error);
  ASSERT_TRUE(replay) << error;
  // This has to be an ASSERT, because the next line indexes into the same list and would read past
  // its end if nothing had been parsed for the frame.
  ASSERT_EQ(replay->frames.at(3).size(), 2u);
  EXPECT_EQ(replay->frames.at(3)[0], InputEvent::keyDown(KeyCode::Space));
  EXPECT_EQ(replay->frames.at(4)[0], InputEvent::keyUp(KeyCode::Alpha1)) << "the key named 1";
  EXPECT_EQ(replay->frames.at(4)[1], InputEvent::keyUp(1)) << "the key with code 1";
  EXPECT_EQ(replay->frames.at(5)[0], InputEvent::pointerDown("Buy Button"));
  // The end line sets endFrame and adds no event of its own.
  EXPECT_EQ(replay->endFrame, 9);
  // The first text holds a comment line and two spellings of a key, so format() need not give the
  // same text back. The round trip therefore compares the parsed events.
  auto again = Replay::parse(replay->format(), "again", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->frames, replay->frames);
}

TEST(Replay, FingersAndPointerPositionsAreFractionsOfTheScreen) {
  std::string error;
  auto replay = Replay::parse(
      "ashblade-replay 1\n2 finger-down 0 0.25 0.5\n2 finger-down 1 0.9 0.9\n3 finger-move 0 0.3 0.5\n"
      "4 finger-up 0\n5 pointer-down 0.5 0.125\n5 pointer-move 0.6 0.125\n6 pointer-up 0.7 0.125\n"
      "7 pointer-down Player/Hud/Buttons/Jump\n",
      "r.txt", error);
  ASSERT_TRUE(replay) << error;
  auto again = Replay::parse(replay->format(), "again", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->frames, replay->frames);

  Input in;
  // feed() only queues events. With no beginFrame() between the calls, the events of frames 1 to 7
  // pile up and the single beginFrame() below delivers them together, in file order. Fractions
  // become pixels of the given screen here: 0.25 of 1000 is x 250 and 0.5 of 400 is y 200. Frame 1
  // has no events and must be accepted all the same.
  for (int f = 1; f <= 7; ++f) replay->feed(f, in, Screen{1000, 400});
  in.beginFrame();
  EXPECT_EQ(in.events(), (std::vector<InputEvent>{
                             InputEvent::fingerDown(0, {250, 200}), InputEvent::fingerDown(1, {900, 360}),
                             InputEvent::fingerMove(0, {300, 200}), InputEvent::fingerUp(0),
                             InputEvent::pointerDownAt({500, 50}), InputEvent::pointerMoveAt({600, 50}),
                             InputEvent::pointerUpAt({700, 50}), InputEvent::pointerDown("Player/Hud/Buttons/Jump")}));

  // Recorded positions are kept as fractions of the screen they were taken on.
  Replay recorded;
  // This is the reverse conversion: 500 of 1000 is written as 0.5 and 100 of 400 as 0.25. endFrame
  // was never set, so the formatted text has no end line.
  recorded.record(3, {InputEvent::fingerDown(2, {500, 100})}, Screen{1000, 400});
  EXPECT_EQ(recorded.format(), "ashblade-replay 1\n3 finger-down 2 0.5 0.25\n");
}

TEST(Replay, ErrorsNameFileAndLine) {
  std::string error;
  EXPECT_FALSE(Replay::parse("ashblade-replay 1\n\n4 jump\n", "r.txt", error));
  EXPECT_EQ(error, "r.txt:3: unknown event 'jump'");
  // Frame numbers start at 1, so an event in frame 0 is refused.
  EXPECT_FALSE(Replay::parse("ashblade-replay 1\n0 key-down Space\n", "r.txt", error));
  EXPECT_NE(error.find("r.txt:2"), std::string::npos);
  // Without the format line at the top nothing is parsed, even though the event itself is well
  // formed.
  EXPECT_FALSE(Replay::parse("3 key-down Space\n", "r.txt", error));
  EXPECT_NE(error.find("header"), std::string::npos);
  // These lines cover a missing position, a negative finger, a finger that is no number, a single
  // coordinate, surplus values after finger-up, a name where pointer-move needs a position, and a
  // coordinate that is not a finite number.
  for (const char* bad : {"2 finger-down 0\n", "2 finger-down -1 0.5 0.5\n", "2 finger-down x 0.5 0.5\n",
                          "2 finger-move 0 0.5\n", "2 finger-up 0 0.5 0.5\n", "2 pointer-move Play\n",
                          "2 finger-down 0 nan 0.5\n"}) {
    EXPECT_FALSE(Replay::parse(std::string("ashblade-replay 1\n") + bad, "r.txt", error)) << bad;
    EXPECT_EQ(error.rfind("r.txt:2: ", 0), 0u) << error;
  }
}

// The header says how the run was made: the seed and the frame time, each once, before the
// first event. A file without them (older replays) still reads.
TEST(Replay, HeaderCarriesTheSeedAndTheFrameTime) {
  std::string error;
  // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed or
  // floating-point type would show. The comment after the frame time checks that a header field
  // may be followed by one.
  auto replay = Replay::parse("ashblade-replay 1\n# made by hand\nseed 18446744073709551615\nframe-dt 0.02 # 50 fps\n"
                              "3 press right\n9 end\n",
                              "r.txt", error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->seed, 18446744073709551615ull);
  // The comparison is exact on purpose: a frame time that is off by one bit could shift physics
  // steps in a long replay.
  EXPECT_EQ(replay->frameSeconds, 0.02);
  auto again = Replay::parse(replay->format(), "again", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(again->seed, replay->seed);
  EXPECT_EQ(again->frameSeconds, replay->frameSeconds);
  EXPECT_EQ(again->frames, replay->frames);

  Replay odd;
  // 1/61 has no finite decimal form, so format() must write enough digits to pick out this one
  // double. Rounding to a few places would fail the exact comparison below.
  odd.frameSeconds = 1.0 / 61.0;  // written so that it reads back to the same number
  auto oddAgain = Replay::parse(odd.format(), "odd", error);
  ASSERT_TRUE(oddAgain) << error;
  EXPECT_EQ(oddAgain->frameSeconds, 1.0 / 61.0);

  auto old = Replay::parse("ashblade-replay 1\n3 press right\n", "old.txt", error);
  ASSERT_TRUE(old) << error;
  // Both fields are optional and stay empty when the file leaves them out, so a caller can tell
  // "not given" from a real value such as seed 0.
  EXPECT_FALSE(old->seed);
  EXPECT_FALSE(old->frameSeconds);
  // Empty fields are left out of the text as well, so a default Replay formats to the bare header
  // line.
  EXPECT_EQ(Replay{}.format(), "ashblade-replay 1\n");
}

TEST(Replay, BadHeaderFieldsNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"seed 1\nseed 2\n", "r.txt:3: 'seed' is given twice"},
      {"seed -1\n", "r.txt:2: 'seed' needs a whole number"},
      {"seed 18446744073709551616\n", "r.txt:2: 'seed' needs a whole number"},
      {"seed\n", "r.txt:2: 'seed' needs a whole number"},
      {"seed 1 2\n", "r.txt:2: 'seed' takes one value"},
      {"frame-dt 0\n", "r.txt:2: 'frame-dt' needs seconds above 0 and at most 1, got '0'"},
      {"frame-dt 1.5\n", "r.txt:2: 'frame-dt' needs seconds above 0"},
      {"frame-dt fast\n", "r.txt:2: 'frame-dt' needs seconds above 0"},
      {"frame-dt nan\n", "r.txt:2: 'frame-dt' needs seconds above 0"},
      {"frame-dt 0.02\nframe-dt 0.02\n", "r.txt:3: 'frame-dt' is given twice"},
      {"3 press right\nseed 1\n", "r.txt:3: 'seed' belongs to the header, before the first event"},
  };
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(Replay::parse(std::string("ashblade-replay 1\n") + text, "r.txt", error)) << text;
    // Only the start of the message is compared, which lets some cases above leave out the part
    // that quotes the value.
    EXPECT_EQ(error.rfind(expected, 0), 0u) << error;
  }
}

TEST(Input, KeyWentDownOnlyInTheFrameOfThePress) {
  Input in;
  in.queue(InputEvent::keyDown(KeyCode::Space));
  in.beginFrame();
  EXPECT_TRUE(in.keyDown(KeyCode::Space));
  // A second beginFrame() with nothing queued ends the press: keyDown() goes back to false while
  // key() stays true, because no release has come.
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
  // Both totals count callbacks that saw a press, not key events, so a press seen by two steps
  // adds 2 to inSteps.
  int inSteps = 0, inFrames = 0;
  int mostInOneFrame = 0;
  void onFixedUpdate() override {
    // The comma joins both increments under the one condition; thisFrame_ must rise together with
    // inSteps.
    if (runtime().input().keyDown(KeyCode::Space)) ++inSteps, ++thisFrame_;
  }
  void onUpdate() override {
    inFrames += runtime().input().keyDown(KeyCode::Space);
    // The steps since the last update are one frame's worth. Taking the maximum here and then
    // clearing thisFrame_ shows whether two steps of the same frame both saw one press, which the
    // totals alone could not place.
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
      // The press and its release are queued before the same frame, so the key is already up when
      // that frame's input has been read. The press must still be reported, and must wait for a
      // later frame if this one holds no physics step.
      rt->input().queue(InputEvent::keyDown(KeyCode::Space));
      rt->input().queue(InputEvent::keyUp(KeyCode::Space));
      ++taps;
      // The gap is longer than one step: at 240 frames a second it is 4 + 2 = 6 frames, or 0.025 s
      // against 0.02 s. Adding 0, 1 or 2 frames in turn moves the taps against the step
      // boundaries.
      rt->runFrames(gap + phase % 3);
    }
    EXPECT_EQ(counter.inSteps, taps);
    EXPECT_EQ(counter.inFrames, taps);
    EXPECT_EQ(counter.mostInOneFrame, 1) << "a frame with two steps hands a press to the first only";

    // Held down for a second: one press.
    rt->input().queue(InputEvent::keyDown(KeyCode::Space));
    // At fps frames of 1/fps seconds this lasts one second, with another key-down queued ahead of
    // each frame. Only the change from up to down may count, so both totals rise by one.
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
  // At this scale 144 frames add up to 0.00001 s of game time, far short of a 0.02 s step, while
  // frame updates still run and see the press.
  rt->time().setTimeScale(0.00001f);
  rt->input().queue(InputEvent::keyDown(KeyCode::Space));
  rt->input().queue(InputEvent::keyUp(KeyCode::Space));
  rt->runFrames(144);  // a second of real time, no physics step
  rt->time().setTimeScale(1);
  // Ten frames at 1/144 s are about 0.069 s, enough for three physics steps. A press kept from the
  // pause would therefore show up in inSteps.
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
  // Between beginFixedStep() and endFixedStep() keyDown() answers for the physics step, which
  // tracks presses apart from the frame. Consuming the key must clear both.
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
    // A random number is drawn in every update whatever the input, so the sequence stays in step
    // with the frame count and the final position depends on each draw.
    transform().translate({dx + runtime().random().range(-0.5f, 0.5f), 0, 0});
  }
};

// Runs 30 frames and returns the walker's final x. Without a replay the loop queues a fixed script
// of input; with one, the replay is the only source of events. If recorded is given, it receives a
// copy of the run's recording.
float runOnce(const std::optional<Replay>& replay, Replay* recorded) {
  auto rt = testing::makeRuntime({.installGame = false});
  SceneObject& o = rt->createObject("Walker");
  o.addComponent<Walker>();
  o.addComponent<Button>().action = "right";  // the on-screen control the action belongs to
  // Replay and recording are both set up before the first frame, so neither misses an event or a
  // random draw.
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
  // The recording belongs to the runtime, which is destroyed on return, so it is copied out first.
  if (recorded) *recorded = *rt->recording();
  return o.transform().position().x;
}

TEST(Replay, ARecordedRunReplaysExactly) {
  Replay recorded;
  float live = runOnce(std::nullopt, &recorded);
  std::string error;
  // The recording goes through its text form, so any precision lost in the file would show up as a
  // different position.
  auto parsed = Replay::parse(recorded.format(), "recorded", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(runOnce(parsed, nullptr), live);
  // Replay{} is an empty replay but not an empty optional, so the scripted input is skipped and
  // the walker only drifts.
  EXPECT_NE(runOnce(std::nullopt, nullptr), runOnce(Replay{}, nullptr));  // input matters
}

TEST(Replay, AnEventNamingNothingThatExistsIsAnErrorWithItsLineAndEndsTheRun) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"4 pointer-down Nobody", "replay: r.txt:5: pointer-down \"Nobody\": no active object of that name"},
      {"4 press jump", "replay: r.txt:5: press \"jump\": no on-screen button has that action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    testing::ExpectErrorLog expected(c.error);
    auto rt = testing::makeRuntime({.installGame = false});
    SceneObject& o = rt->createObject("Walker");
    o.addComponent<Button>().action = "right";
    std::string error;
    auto replay = Replay::parse(std::string("ashblade-replay 1\n2 press right\n3 pointer-down Walker\n3 pointer-up Walker\n") +
                                    c.line + "\n9 end\n",
                                "r.txt", error);
    ASSERT_TRUE(replay) << error;
    rt->setReplay(replay);
    // Nine frames are asked for, but the fault comes in frame 4 and the frame count must stop
    // there.
    rt->runFrames(9);
    EXPECT_TRUE(rt->replayFailed());
    EXPECT_EQ(rt->time().frameCount(), 4) << "the run ends with the frame of the fault";
    // A count of exactly one shows that the error is not logged again by the remaining calls.
    EXPECT_EQ(rt->log().count(LogLevel::Error, "replay:"), 1u);
    EXPECT_EQ(rt->log().count(LogLevel::Error, c.error), 1u);
  }
}

}  // namespace
}  // namespace ashblade
