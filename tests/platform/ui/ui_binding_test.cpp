// Bindings from widgets to named operations: arguments of every kind, the component filter, the
// widget's value as the argument, and errors at load time (naming the file, object and field) or
// at call time (logged).

#include <fstream>

#include "platform/reflect/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/ui_binding.h"
#include "ui_test_support.h"

namespace ashblade {
namespace {

using Calls = std::vector<std::string>;
using uitest::object;
using uitest::OtherRecorder;
using uitest::Recorder;

// Resolves nothing. Writing a binding through it shows that the target's name comes from the
// binding itself and not from a lookup in the scene.
class NoContext : public FieldContext {
 public:
  SceneObject* resolveObject(std::string_view) const override { return nullptr; }
  std::shared_ptr<const TemplateAsset> loadTemplate(std::string_view) const override { return nullptr; }
  std::optional<int> layerByName(std::string_view) const override { return std::nullopt; }
};

/// A scene with a Game object (Recorder + OtherRecorder) and a canvas C holding `widgets`.
std::string sceneWith(const std::string& widgets) {
  // The text is pasted into the "children" array as it is, so it must be JSON objects separated by
  // commas. Widgets end up under C, which is why errors speak of "C/B".
  return R"({"format": "ashblade-scene", "name": "t", "objects": [
    {"name": "Game", "components": [{"type": "Recorder"}, {"type": "OtherRecorder"}]},
    {"name": "C", "components": [{"type": "Canvas"}], "children": [)" +
         widgets + "]}]}";
}

// Writes the scene to broken.json, whether it is good or not, and loads it at once. The error test
// looks for that file name. The temporary stream closes before the load, so the file is complete
// when read.
bool load(Runtime& rt, const testing::TempDir& dir, const std::string& json, std::string& error) {
  std::filesystem::path file = dir / "broken.json";
  std::ofstream(file) << json;
  return rt.scenes().loadFileNow(file, error);
}

TEST(UiBinding, ArgumentsOfEveryKindReachTheNamedComponents) {
  auto rt = uitest::uiRuntime();
  testing::TempDir dir;
  std::string error;
  ASSERT_TRUE(load(*rt, dir, sceneWith(R"(
      {"name": "B", "components": [{"type": "UiRect"}, {"type": "Button", "fields": {"onClick": [
        {"target": "Game", "component": "Recorder", "method": "Ping"},
        {"target": "Game", "component": "OtherRecorder", "method": "Say", "arg": "hi"},
        {"target": "Game", "component": "Recorder", "method": "Move", "arg": -1},
        {"target": "Game", "component": "Recorder", "method": "Flag", "arg": true},
        {"target": "Game", "component": "Recorder", "method": "Level", "arg": 2.5},
        {"target": "Game", "method": "Quality", "arg": 3}]}}]},
      {"name": "D", "components": [{"type": "UiRect"}, {"type": "Dropdown", "fields": {
        "options": ["a", "b"],
        "onValueChanged": [
          {"target": "Game", "component": "Recorder", "method": "Say", "arg": "changed"},
          {"target": "Game", "component": "Recorder", "method": "Ping"}]}}]})"),
                   error))
      << error;
  rt->frame();
  // Pressed by object name, so no screen position is needed. Down and up in the same frame still
  // count as a click.
  rt->input().queue(InputEvent::pointerDown("B"));
  rt->input().queue(InputEvent::pointerUp("B"));
  rt->frame();
  SceneObject& game = object(*rt, "Game");
  // Calls come in the order they were authored. "Say" is missing here because its binding names
  // OtherRecorder, while "Quality" names no component and so reaches both recorders on Game.
  EXPECT_EQ(game.getComponent<Recorder>()->calls, (Calls{"Ping", "Move:-1", "Flag:true", "Level:2.50", "Quality:3"}));
  EXPECT_EQ(game.getComponent<OtherRecorder>()->calls, (Calls{"Say:hi", "Quality:3"}));

  // A given arg wins over the new value, and operations without an argument get none.
  game.getComponent<Recorder>()->calls.clear();
  // The bindings run inside setValue, so the calls can be checked without running a frame.
  object(*rt, "D").getComponent<Dropdown>()->setValue(1);
  EXPECT_EQ(game.getComponent<Recorder>()->calls, (Calls{"Say:changed", "Ping"}));

  // Bindings are written back as they were authored (state dumps).
  Button& button = *object(*rt, "B").getComponent<Button>();
  NoContext ctx;
  nlohmann::json written = button.type()->field("onClick")->write(button, ctx);
  // Index 2 is the third authored binding, Move. The component filter must survive, and -1 must
  // come back as a number, not as text.
  EXPECT_EQ(written[2], nlohmann::json::parse(R"({"target": "Game", "component": "Recorder", "method": "Move", "arg": -1})"));
}

TEST(UiBinding, ContentErrorsNameTheFileObjectAndField) {
  struct Case {
    const char* widget;
    std::vector<std::string> mentions;
  };
  // Each row breaks one thing: a target, method or component that isn't there, an argument of the
  // wrong type, a missing "method", or a misspelt key, since "args" must be refused and not
  // ignored. The last three rows hold plain fields to the same form of error, with unknown enum
  // names and a zero width.
  const Case cases[] = {
      {R"({"name": "B", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Nobody", "method": "Ping"}]}}]})",
       {"object \"C/B\"", "field \"onClick\"", "Nobody"}},
      {R"({"name": "B", "components": [{"type": "Button", "fields": {"onPress": [{"target": "Game", "method": "Pong"}]}}]})",
       {"object \"C/B\"", "field \"onPress\"", "Pong"}},
      {R"({"name": "B", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Game", "method": "Move", "arg": "fast"}]}}]})",
       {"field \"onClick\"", "Move", "whole number"}},
      {R"({"name": "B", "components": [{"type": "Button", "fields": {"onClick": [{"target": "Game", "component": "Slider", "method": "Ping"}]}}]})",
       {"field \"onClick\"", "Slider"}},
      {R"({"name": "B", "components": [{"type": "Button", "fields": {"onRelease": [{"target": "Game"}]}}]})",
       {"field \"onRelease\"", "method"}},
      {R"({"name": "S", "components": [{"type": "Slider", "fields": {"onValueChanged": [{"target": "Game", "method": "Ping", "args": 1}]}}]})",
       {"object \"C/S\"", "field \"onValueChanged\"", "args"}},
      {R"({"name": "T", "components": [{"type": "Text", "fields": {"alignment": "Middle"}}]})",
       {"object \"C/T\"", "field \"alignment\"", "Middle"}},
      {R"({"name": "I", "components": [{"type": "Image", "fields": {"fillMethod": "Radial"}}]})",
       {"object \"C/I\"", "field \"fillMethod\"", "Radial"}},
      {R"({"name": "N", "components": [{"type": "Canvas", "fields": {"referenceWidth": 0}}]})",
       {"object \"C/N\"", "field \"referenceWidth\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widget);
    // A new runtime for each case, so that a Game object found at the end could only have come
    // from this load.
    auto rt = uitest::uiRuntime();
    testing::TempDir dir;
    std::string error;
    EXPECT_FALSE(load(*rt, dir, sceneWith(c.widget), error));
    EXPECT_NE(error.find("broken.json"), std::string::npos) << error;
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    EXPECT_FALSE(rt->findByName("Game"));  // nothing of the broken scene was loaded
  }
}

TEST(UiBinding, CallsThatCannotBeMadeAreLogged) {
  // Both are declared before the runtime and so outlive it, being destroyed in reverse order.
  testing::ExpectErrorLog pong("Pong");
  testing::ExpectErrorLog move("Move");
  auto rt = uitest::uiRuntime();
  SceneObject& game = rt->createObject("Game");
  // The component is created by its registered name, without a scene file.
  game.attachComponent(rt->types().find("Recorder")->create());
  Recorder& rec = *game.getComponent<Recorder>();

  // Built by hand, this binding skips the checks made at load time, where an unknown method such
  // as "Pong" is refused. The empty third field sets no component filter and the last one holds no
  // argument.
  UiBinding unknown{Ref<SceneObject>(&game), "Game", "", "Pong", {}};
  invokeBinding(*rt, unknown);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Pong"), 1u);

  UiBinding noArg{Ref<SceneObject>(&game), "Game", "", "Move", {}};
  invokeBinding(*rt, noArg);  // a button has no value to give
  EXPECT_EQ(rt->log().count(LogLevel::Error, "Move"), 1u);
  // The value passed here is used because the binding has no argument of its own; an authored one
  // would win, as "changed" does for the dropdown above.
  invokeBinding(*rt, noArg, MethodArg(4));  // a widget value fills it in
  // The exact list also shows that the two failed calls reached no method.
  EXPECT_EQ(rec.calls, (Calls{"Move:4"}));

  // The recorder reference taken above must not be used from here on. The binding outlives its
  // target but still carries the name "Game", which lets the message say what is gone.
  rt->destroy(game);
  rt->frame();
  invokeBinding(*rt, noArg, MethodArg(1));
  // A target that has been destroyed is logged as a warning, whereas an unknown method or a
  // missing argument is an error.
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "\"Game\""), 1u);
}

}  // namespace
}  // namespace ashblade
