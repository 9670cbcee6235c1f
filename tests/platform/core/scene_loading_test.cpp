// Scene and template files: fields set by name, references inside scenes and templates, and clear
// errors for malformed content that leave the running scene untouched.

#include <gtest/gtest.h>

#include <fstream>

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

// Holds a field of each kind the content files can set, including references to objects, to a
// component and to a template.
class Probe : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  std::vector<std::string> tags;
  std::vector<int> prices;
  Color tint;
  glm::vec3 offset{0};
  LayerMask mask;
  Ref<SceneObject> self, child;
  Ref<SceneObject> later;
  Ref<Probe> other;
  Template coin;

  // The names given here are the keys that content files use under "fields"; a key that is not
  // listed is reported as an unknown field.
  static void describe(TypeBuilder<Probe>& t) {
    t.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("tags", &Probe::tags)
        .field("prices", &Probe::prices)
        .field("tint", &Probe::tint)
        .field("offset", &Probe::offset)
        .field("mask", &Probe::mask)
        .field("self", &Probe::self)
        .field("child", &Probe::child)
        .field("later", &Probe::later)
        .field("other", &Probe::other)
        .field("coin", &Probe::coin);
  }
};

std::unique_ptr<Runtime> fixtureRuntime() {
  auto rt = testing::makeRuntime({.contentDir = testing::fixture("content"), .installGame = false});
  // The type must be registered before a scene is loaded, since the files refer to it by the name
  // "Probe".
  rt->types().add<Probe>("Probe");
  return rt;
}

TEST(SceneLoading, FieldsOfEveryKindAreSetByName) {
  auto rt = fixtureRuntime();
  std::string error;
  // loadNow() finishes the load within the call, so the objects can be looked up without running a
  // frame.
  ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("first"), error)) << error;
  Ref<SceneObject> hero = rt->findByName("Hero");
  ASSERT_TRUE(hero);
  Probe& p = *hero->getComponent<Probe>();
  EXPECT_EQ(p.count, 7);
  EXPECT_FLOAT_EQ(p.speed, 2.5f);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.label, "hi");
  EXPECT_EQ(p.tags, (std::vector<std::string>{"Arrow", "EnemyFire"}));
  EXPECT_EQ(p.prices, (std::vector<int>{250, 300}));
  EXPECT_EQ(p.tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(p.offset, glm::vec3(0, 2, 0));
  // The mask is checked on two layers that are in it and one that is not, so a mask holding
  // everything would fail.
  EXPECT_TRUE(p.mask.contains(8));
  EXPECT_TRUE(p.mask.contains(0));
  EXPECT_FALSE(p.mask.contains(1));
  EXPECT_EQ(p.self.get(), hero.get());
  EXPECT_EQ(p.child->name(), "Feet");
  EXPECT_EQ(p.later->name(), "Chest");  // defined after the object that refers to it
  // A reference to a component resolves to the Probe on the named object, not to the object
  // itself.
  EXPECT_EQ(p.other.get(), rt->findByName("Chest")->getComponent<Probe>().get());
  EXPECT_FALSE(p.other->enabled());
  ASSERT_TRUE(p.coin);
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 8);
  // Feet is a child, so its position comes out of the transform arithmetic and is compared with a
  // tolerance.
  EXPECT_NEAR(hero->findChild("Feet")->transform().position().x, 1, 1e-5);
}

TEST(SceneLoading, TemplateInstancesResolveTheirOwnReferencesAndTakeOverrides) {
  auto rt = fixtureRuntime();
  std::string error;
  ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("first"), error)) << error;
  Ref<SceneObject> coin = rt->findByName("Coin A");
  ASSERT_TRUE(coin);
  Probe& p = *coin->getComponent<Probe>();
  EXPECT_EQ(p.count, 3);
  EXPECT_EQ(p.label, "override");
  // References inside a template must resolve within the instance made from it. If they were
  // looked up by name across the scene, a second instance could end up pointing at the first one's
  // parts.
  EXPECT_EQ(p.self.get(), coin.get());
  EXPECT_EQ(p.child.get(), coin->findChild("Shine"));
  EXPECT_EQ(coin->tag(), "Coin");

  // A clone at run time gets its own parts, not the first instance's.
  Template tmpl = rt->findByName("Hero")->getComponent<Probe>()->coin;
  // The coin is created at run time from the template that Hero's field holds, at a place of its
  // own.
  Ref<SceneObject> clone = rt->instantiate(tmpl, {9, 1, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->getComponent<Probe>()->child.get(), clone->findChild("Shine"));
  // The clone stands at y 1 and Shine half a unit above it, which shows that the child moved with
  // its new parent.
  EXPECT_NEAR(clone->findChild("Shine")->transform().position().y, 1.5f, 1e-5);
}

// One row of the table below: a faulty file and the words its error must contain.
struct BadContent {
  const char* what;
  std::string json;  // "$DIR" stands for the folder of the file
  // Every one of these must occur somewhere in the error; their order is not checked.
  std::vector<const char*> mentions;
  /// Further files in that folder (templates), with "$DIR" replaced as well.
  std::vector<std::pair<std::string, std::string>> extraFiles = {};
  /// That many spaces are written where "$BLANKS" stands: a large file is made only by the test
  /// that needs it, not in every test process that lists the cases.
  std::size_t blanks = 0;
  // GoogleTest finds this function when it prints a parameter. Without it the struct would be
  // shown as raw bytes.
  friend void PrintTo(const BadContent& c, std::ostream* os) { *os << c.what; }
};

std::string withDir(std::string text, const std::filesystem::path& dir) {
  for (auto at = text.find("$DIR"); at != std::string::npos; at = text.find("$DIR", at)) text.replace(at, 4, dir.string());
  return text;
}

std::string scene(const std::string& objects) { return R"({"format": "ashblade-scene", "objects": )" + objects + "}"; }
std::string templateFile(const std::string& root) { return R"({"format": "ashblade-template", "root": )" + root + "}"; }
// For example, nested(2, "x") gives [[x]].
std::string nested(int depth, const std::string& inner) { return std::string(depth, '[') + inner + std::string(depth, ']'); }

/// A chain of templates, each including the next `copies` times: copies^levels objects.
std::vector<std::pair<std::string, std::string>> fanOut(int levels, int copies) {
  std::vector<std::pair<std::string, std::string>> files;
  for (int level = 0; level < levels; ++level) {
    std::string children;
    // The last level gets no children, which ends the chain. With fanOut(7, 10) the files t0 to t6
    // would expand to 1 + 10 + 100 and so on up to 1,000,000, which is 1,111,111 objects from
    // seven small files.
    for (int c = 0; c < copies && level + 1 < levels; ++c)
      children += std::string(c ? ", " : "") + R"({"template": "$DIR/t)" + std::to_string(level + 1) + R"(.json"})";
    files.emplace_back("t" + std::to_string(level) + ".json", templateFile(R"({"name": "T", "children": [)" + children + "]}"));
  }
  return files;
}

class SceneErrors : public ::testing::TestWithParam<BadContent> {};

TEST_P(SceneErrors, NameTheFileObjectAndFieldAndKeepTheCurrentScene) {
  auto rt = fixtureRuntime();
  std::string error;
  // A good scene is loaded first, so that the checks at the end can show it survived the failed
  // load.
  ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("second"), error));
  testing::TempDir dir;
  auto file = dir / "bad.json";
  {
    // The inner block ends the stream's life, so the file is flushed and closed before it is
    // loaded.
    const std::string text = withDir(GetParam().json, dir.path());
    const auto at = text.find("$BLANKS");
    std::ofstream out(file);
    // If "$BLANKS" does not occur, at is npos and substr() gives the whole text, so ordinary cases
    // are written in one go. Otherwise the spaces go in its place, and at + 7 skips the marker
    // itself.
    out << text.substr(0, at);
    if (at != std::string::npos) out << std::string(GetParam().blanks, ' ') << text.substr(at + 7);
  }
  for (const auto& [name, text] : GetParam().extraFiles) std::ofstream(dir / name) << withDir(text, dir.path());
  // A failed load returns false and fills in error; it must not have removed anything from the
  // running scene by then.
  EXPECT_FALSE(rt->scenes().loadFileNow(file, error));
  for (const char* m : GetParam().mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  // The limit matters for the deeply nested and very large cases, where quoting the offending
  // value in full would flood the log.
  EXPECT_LT(error.size(), 2000u) << "one short message, however large the fault";
  EXPECT_TRUE(rt->findByName("Marker"));
  EXPECT_EQ(rt->scenes().activeScene().name, "second");
}

// The numbers are chosen to fall on a particular side of a limit. 1e400 does not even fit a
// double, while -4e38 does but exceeds a float's range of about 3.4e38. Nesting of 26000 is far
// past the limit of 256, whereas 250 levels inside the field still get through, so that error
// comes from the field. The large file gets 9 << 20 = 9437184 blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneErrors,
    ::testing::Values(
        BadContent{"not json", "{ \"format\": \"ashblade-scene\", ", {"bad.json", "not valid JSON"}},
        BadContent{"not a scene", "{\"objects\": []}", {"bad.json", "not a scene file"}},
        BadContent{"unknown type",
                   R"({"format":"ashblade-scene","objects":[{"name":"Hero","components":[{"type":"Nope"}]}]})",
                   {"bad.json", "Hero", "unknown component type \"Nope\""}},
        BadContent{"unknown field",
                   R"({"format":"ashblade-scene","objects":[{"name":"Hero","components":[{"type":"Probe","fields":{"cont":1}}]}]})",
                   {"bad.json", "Hero", "Probe", "unknown field \"cont\""}},
        BadContent{"wrong value",
                   R"({"format":"ashblade-scene","objects":[{"name":"Hero","children":[{"name":"Feet","components":[{"type":"Probe","fields":{"count":1.5}}]}]}]})",
                   {"bad.json", "Hero/Feet", "field \"count\"", "whole number"}},
        BadContent{"dangling reference",
                   R"({"format":"ashblade-scene","objects":[{"name":"Hero","components":[{"type":"Probe","fields":{"self":"Nobody"}}]}]})",
                   {"field \"self\"", "no object at path \"Nobody\""}},
        BadContent{"missing template",
                   R"({"format":"ashblade-scene","objects":[{"name":"X","template":"templates/none.json"}]})",
                   {"templates/none.json", "cannot read"}},
        BadContent{"typo in a key", R"({"format":"ashblade-scene","objects":[{"name":"Hero","postion":[1,2]}]})",
                   {"Hero", "unknown key \"postion\""}},
        // Hostile numbers, nesting and sizes: each one a clear error, never a crash or a hang.
        BadContent{"number beyond any range", scene(R"([{"name": "Hero", "position": [1e400, 0]}])"),
                   {"bad.json", "objects[0].position[0]", "1e400", "out of range"}},
        BadContent{"number beyond a float", scene(R"([{"name": "Hero", "components": [{"type": "Probe", "fields": {"speed": -4e38}}]}])"),
                   {"bad.json", "objects[0].components[0].fields.speed", "too large"}},
        BadContent{"whole number beyond 64 bits", scene(R"([{"name": "Hero", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]}])"),
                   {"Hero", "field \"count\"", "out of 32-bit range"}},
        BadContent{"format is not a text", R"({"format": 5, "objects": []})", {"bad.json", "not a scene file"}},
        BadContent{"name is not a text", R"({"format": "ashblade-scene", "name": {"a": 1}, "objects": []})",
                   {"bad.json", "\"name\" must be a text"}},
        BadContent{"nesting 26000 deep", scene(R"([{"name": "Hero", "children": )" + nested(26000, "") + "}]"),
                   {"bad.json", "objects[0].children", "nest deeper than 256"}},
        BadContent{"deeply nested bad value", scene(R"([{"name": "Hero", "components": [{"type": "Probe", "fields": {"count": )" +
                                                  nested(250, R"("x")") + "}}]}]"),
                   {"Hero", "field \"count\"", "whole number"}},
        BadContent{"template that includes itself three times",
                   scene(R"([{"name": "Loop", "template": "$DIR/loop.json"}])"),
                   {"loop.json: object \"L/children[0]\"", "the template includes itself", "loop.json > "},
                   {{"loop.json", templateFile(R"({"name": "L", "children": [{"template": "$DIR/loop.json"},
                                               {"template": "$DIR/loop.json"}, {"template": "$DIR/loop.json"}]})")}}},
        BadContent{"templates that grow past the budget", scene(R"([{"name": "Fan", "template": "$DIR/t0.json"}])"),
                   {"more than 100000 objects", "t0.json > ", "t5.json"}, fanOut(7, 10)},
        BadContent{"file too large", scene("[$BLANKS]"), {"bad.json", "larger than"}, {}, 9u << 20}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names and wants each one
      // to be unique. Only spaces are replaced here, so the text in what must hold no other
      // punctuation.
      std::string n = info.param.what;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(SceneLoading, RequestedLoadHappensAfterTheFrameAndBadScenesAreReported) {
  testing::ExpectErrorLog broken("broken_field.json");
  testing::ExpectErrorLog unknown("no such scene");
  auto rt = fixtureRuntime();
  std::string error;
  ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("first"), error));
  SceneObject& kept = rt->createObject("Kept");
  // Marks the object to outlive the scene change; Hero, in the same scene without the mark, has to
  // go.
  rt->dontDestroyOnLoad(kept);
  // This only files a request. Scene code can therefore ask for a load in the middle of a frame
  // without its own objects vanishing under it.
  rt->scenes().loadScene(1);
  EXPECT_TRUE(rt->findByName("Hero"));  // not before the frame ends
  rt->frame(0.02);
  EXPECT_FALSE(rt->findByName("Hero"));
  EXPECT_TRUE(rt->findByName("Marker"));
  EXPECT_TRUE(rt->findByName("Kept"));
  EXPECT_EQ(rt->scenes().activeScene().buildIndex, 1);

  // Both requests are made before the same frame. Each must be reported once, and the scene that
  // was running must stay.
  rt->scenes().loadScene("broken");
  rt->scenes().loadScene("no such scene");
  rt->frame(0.02);
  EXPECT_TRUE(rt->findByName("Marker"));
  EXPECT_EQ(rt->log().count(LogLevel::Error, "broken_field.json: object \"Hero\": Probe: field \"speed\""), 1u);
  EXPECT_EQ(rt->log().count(LogLevel::Error, "no such scene"), 1u);
}

TEST(SceneLoading, BackgroundLoadStopsAtNineTenthsUntilActivationIsAllowed) {
  auto rt = fixtureRuntime();
  std::string error;
  ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("first"), error));
  // The load object stays with the caller, which uses it to follow the progress and to hold back
  // the switch.
  auto load = rt->scenes().loadSceneAsync(1);
  load->allowSceneActivation = false;
  // Starting below any real progress lets the first comparison pass, and from then on progress may
  // stand still but not fall.
  float last = -1;
  for (int i = 0; i < 20; ++i) {
    rt->frame(0.02);
    EXPECT_GE(load->progress(), last);
    last = load->progress();
  }
  // After twenty frames the load is waiting only for permission: progress rests at 0.9, isDone()
  // is false and the old scene is still in place.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_TRUE(rt->findByName("Hero"));
  load->allowSceneActivation = true;
  // One frame is enough to switch scenes once activation is allowed, since the loading itself is
  // already finished.
  rt->frame(0.02);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(rt->findByName("Marker"));
}

}  // namespace
}  // namespace ashblade
