// Controller files that cannot be used: the log names the file and the state, clip, transition or
// field at fault, once per file, and the Animators using it do nothing (no crash, sprite kept).

#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include "platform/animation/animation_fixture.h"

namespace ashblade {
namespace {

using testing::AnimationTest;

// Overrides no callbacks, since only its registration and its two fields matter: the text field
// "label" is the near match for the misspelt "lable", and the int "step" gives the bad_hook_value
// row a field that takes whole numbers only.
class Counter : public StateHook {
 public:
  std::string label;
  int step = 1;
  static void describe(HookBuilder<Counter>& h) { h.field("label", &Counter::label).field("step", &Counter::step); }
};

// `file` also becomes the test's name, so it must be unique and hold only letters, digits and
// underscores. Each entry of `mentions` has to occur somewhere in the single error line, in no set
// order.
struct ErrorCase {
  const char* file;  // under tests/fixtures/animation/errors/
  std::vector<std::string> mentions;
};

const ErrorCase kErrorCases[] = {
    {"missing", {"errors/missing.json: cannot read"}},
    {"not_json", {"errors/not_json.json: not valid JSON"}},
    {"wrong_format", {"errors/wrong_format.json", "\"format\" must be \"ashblade-animation\""}},
    {"unknown_state", {"state \"Idle\": transition 1: \"to\": unknown state \"Jmup\""}},
    {"unknown_parameter", {"state \"Idle\": transition 1: \"when\": unknown parameter \"atack\""}},
    {"unset_trigger_condition", {"state \"Idle\": transition 1", "trigger \"attack\""}},
    {"no_condition", {"state \"Idle\": transition 1: needs a \"when\" condition or an \"exitTime\""}},
    {"unknown_hook", {"state \"Walk\": hook 1: unknown hook type \"Explode\"", "registered: Counter"}},
    {"unknown_hook_field", {"state \"Walk\": hook 1 (Counter): unknown field \"lable\""}},
    {"bad_hook_value", {"state \"Walk\": hook 1 (Counter): field \"step\": expected a whole number"}},
    {"zero_duration", {"clip \"walk\": frame 2: \"duration\": expected a number above 0"}},
    {"unknown_clip", {"state \"Walk\": \"clip\": unknown clip \"wlak\""}},
    {"event_outside_clip", {"clip \"walk\": event 1: \"time\"", "outside the clip"}},
    {"unknown_default", {"\"defaultState\": unknown state \"Nope\""}},
    {"unknown_key", {"state \"Walk\": unknown key \"speeed\""}},
    {"grid_without_columns", {"clip \"walk\": missing \"columns\""}},
};

class AnimControllerErrorTable : public AnimationTest, public ::testing::WithParamInterface<ErrorCase> {
 protected:
  // Runs before the test body loads a controller; the unknown_hook row expects this name in the
  // list of registered hooks.
  AnimControllerErrorTable() { hooks().add<Counter>("Counter"); }
};

TEST_P(AnimControllerErrorTable, ErrorNamesTheFileAndThePlaceOnce) {
  // Declared first so that it covers the whole body, including the frames that log the error.
  testing::ExpectErrorLog expected(std::string("animation/errors/") + GetParam().file + ".json");
  const std::string file = std::string("animation/errors/") + GetParam().file + ".json";
  animated(file, "Hero");
  renderer->image = "sprites/placeholder.png";
  // animated() overwrites the fixture's pointers, so the first object's Animator and renderer are
  // kept here before the second call.
  Animator* first = animator;
  SpriteRenderer* firstSprite = renderer;
  animated(file, "Enemy");
  // Two Animators over three frames give six chances to report the same file, and the calls after
  // them give more; one error in total is allowed.
  frames(3, 0.1);
  animator->setTrigger("attack");
  // A rejected file yields no states at all, even when its fault lies elsewhere than in "Walk".
  EXPECT_FALSE(animator->play("Walk"));
  frames({0.1});

  const auto lines = rt->log().lines();
  std::vector<std::string> errors;
  for (const LogLine& l : lines)
    if (l.level == LogLevel::Error) errors.push_back(l.text);
  // Joined only so that a wrong count prints each error found.
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  // Must be an ASSERT: errors[0] below would be out of range on an empty list.
  ASSERT_EQ(errors.size(), 1u) << all;
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means the
  // line has the path as its prefix.
  EXPECT_EQ(errors[0].rfind(file, 0), 0u) << errors[0];  // starts with the file
  for (const std::string& m : GetParam().mentions) EXPECT_NE(errors[0].find(m), std::string::npos) << errors[0];

  EXPECT_EQ(first->controllerData(), nullptr);
  EXPECT_EQ(first->currentStateName(), "");
  EXPECT_FALSE(first->hasTag("Idle"));
  EXPECT_EQ(firstSprite->image, "sprites/placeholder.png");
  // The stored error is the same text as the logged one.
  EXPECT_EQ(system().controllers().errorOf(file), errors[0]);
}

INSTANTIATE_TEST_SUITE_P(Animation, AnimControllerErrorTable, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.file); });

using AnimControllerSetup = AnimationTest;

// With no file to name, the message identifies the object and field instead, still once over two
// frames.
TEST_F(AnimControllerSetup, AnimatorWithoutControllerIsReportedByObject) {
  testing::ExpectErrorLog expected("no controller file set");
  animated("");
  frames(2, 0.1);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Animator on \"Hero\": field \"controller\": no controller file set"), 1u);
}

// The error of the first frame must not stick: the second frame sees the new name and enters that
// file's default state.
TEST_F(AnimControllerSetup, ControllerChosenLaterIsPickedUp) {
  testing::ExpectErrorLog expected("no controller file set");
  animated("");
  frames({0.1});
  animator->controller = "animation/sprites.json";
  frames({0.1});
  EXPECT_EQ(state(), "Walk");
  EXPECT_EQ(renderer->image, "sprites/hero.png");
}

// The controller field may be changed at any time: the next call that needs the controller
// takes up the new file, whether the name grew, shrank or was rewritten in place at the same
// length, and going back to an earlier file works as well.
TEST_F(AnimControllerSetup, ControllerChangedAfterItWasTakenUpIsTakenUpAtTheNextCall) {
  animated("animation/sprites.json");
  frames({0.1});
  ASSERT_EQ(state(), "Walk");
  // The names run 22, 22, 21 and 22 characters, counting the starting file: same length, then
  // shorter, then longer and back to the first.
  const char* files[] = {"animation/./moves.json",  // as long as the one before
                         "animation/events.json", "animation/sprites.json"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    animator->controller = file;
    // No frame runs between the assignment and this call, so play() itself has to load the new
    // file.
    EXPECT_TRUE(animator->play(std::string(file) == "animation/sprites.json" ? "Walk" : "Idle"));
    ASSERT_NE(animator->controllerData(), nullptr);
    EXPECT_EQ(animator->controllerData()->file, file);
    frames({0.1});
    // Checked again because the frame's own update must keep the new controller too.
    EXPECT_EQ(animator->controllerData()->file, file);
  }
  // Playing an unknown state logs a warning, so zero also shows that each play() looked in the
  // right file.
  EXPECT_EQ(rt->log().count(LogLevel::Warning), 0u);
  EXPECT_EQ(rt->log().count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace ashblade
