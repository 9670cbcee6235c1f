#pragma once
// A headless run of the game on its real scenes, for the flow, shop and reward tests. The build
// list is the game's own, with every level replaced by a small stand-in level (ground, respawn
// point at the common start, fall zone, pause menu), so the tests do not depend on level
// content. Input goes through the runtime as a player's would: presses by object name and keys.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "flow/menu_manager.h"
#include "platform/input/input_event.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "progress/character_editor.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

class GameFlowTest : public ::testing::Test {
 protected:
  GameFlowTest() : GameFlowTest(TestRuntimeDef()) {}
  explicit GameFlowTest(const TestRuntimeDef& def) : rt(makeRuntime(def)) { useStandInLevels(); }

  /// The game's build list with the levels (build indices 1 to 6) replaced by the stand-in.
  void useStandInLevels() {
    std::vector<SceneInfo> list = rt->scenes().buildList();
    for (SceneInfo& s : list)
      if (s.buildIndex >= 1 && s.buildIndex <= 6) s.file = fixture("flow/level.json").string();
    rt->scenes().setBuildList(list);
  }

  /// Loads a scene of the build list at once, as the start scene.
  void start(std::string_view name) {
    auto scene = rt->scenes().find(name);
    ASSERT_TRUE(scene) << "no scene " << name;
    std::string error;
    ASSERT_TRUE(rt->scenes().loadNow(*scene, error)) << error;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) rt->frame();
  }

  /// A pointer press and release on the named object, one frame each, then one more frame:
  /// a scene that the click loaded has then started.
  void click(const std::string& object) {
    ASSERT_TRUE(rt->findByName(object)) << "nothing named \"" << object << "\" is active in " << sceneName();
    rt->input().queue(InputEvent::pointerDown(object));
    frames();
    rt->input().queue(InputEvent::pointerUp(object));
    frames(2);
  }

  /// A key press and release within one frame.
  void key(int code) {
    rt->input().queue(InputEvent::keyDown(code));
    rt->input().queue(InputEvent::keyUp(code));
    frames();
  }

  std::string sceneName() const { return rt->scenes().activeScene().name; }

  /// Starts the game in the shop, where the hero is created, and runs its first frame.
  void startInShop() {
    start("CharacterEditorForGame");
    frames();
  }

  SettingsStore& store() { return rt->settingsStore(); }
  MenuManager::Shared& flow() { return MenuManager::shared(); }
  PlayerControl& hero() { return *PlayerControl::Instance(); }
  CoinsManager& coins() { return *CoinsManager::Instance(); }
  CharacterEditor& shop() { return *CharacterEditor::shared().me; }

  template <class T>
  T& at(std::string_view path) {
    Ref<SceneObject> o = rt->findByPath(path);
    if (!o) throw std::runtime_error("no object at " + std::string(path));
    Ref<T> c = o->getComponent<T>();
    if (!c) throw std::runtime_error("no such component at " + std::string(path));
    return *c;
  }

  /// The runtime's log, for failure messages.
  std::string logText() const {
    std::string out;
    for (const LogLine& l : rt->log().lines()) out += l.text + "\n";
    return out;
  }

  std::unique_ptr<Runtime> rt;
};

}  // namespace ashblade::testing
