// The first level tells, once per device, which key or button does what, in the keys the player
// chose; later levels and later visits do not.

#include <gtest/gtest.h>

#include "flow/controls_help.h"
#include "flow/menu_manager.h"
#include "flow/player_options.h"
#include "platform/input/key_codes.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "platform/ui/text.h"
#include "progress/character_editor.h"
#include "support/test_runtime.h"

namespace ashblade {
namespace {

namespace K = KeyCode;

class ControlsHelpCard : public ::testing::Test {
 protected:
  /// Plays level `n` of the real game, entered by the shop's Play (which brings the hero along).
  void playLevel(int n) {
    std::string error;
    ASSERT_TRUE(rt->scenes().loadNow(*rt->scenes().find("CharacterEditorForGame"), error)) << error;
    rt->frame();
    MenuManager::shared().Level = n;
    CharacterEditor::TestOnMe();
    rt->runFrames(2);
    ASSERT_EQ(rt->scenes().activeScene().name, "Level" + std::to_string(n));
  }
  bool shown() { return rt->findByPath("Level/Level Hud/Controls Help")->activeInHierarchy(); }
  std::string lines() {
    std::string out;
    for (const auto& line : rt->findByPath("Level/Level Hud")->findComponent<ControlsHelp>()->lines)
      out += line->text() + "\n";
    return out;
  }
  void tap() {
    rt->input().queue(InputEvent::fingerDown(0, {640, 30}));
    rt->frame();
    rt->input().queue(InputEvent::fingerUp(0));
    rt->frame();
  }
  void key(int code) {
    rt->input().queue(InputEvent::keyDown(code));
    rt->input().queue(InputEvent::keyUp(code));
    rt->frame();
  }

  testing::TempDir save;
  std::unique_ptr<Runtime> rt = testing::makeRuntime({.saveDir = save.path()});
};

TEST_F(ControlsHelpCard, ShowsOncePerDeviceInTheFirstLevelOnly) {
  ActionMap& map = rt->input().actionMap();
  map.bind({map.find("attack"), ActionMap::Device::Keyboard, 0}, 'k');
  playLevel(1);
  EXPECT_FALSE(shown()) << "nothing used yet";
  tap();
  ASSERT_TRUE(shown());
  EXPECT_NE(lines().find("Jump: tap the up arrow"), std::string::npos) << lines();

  key(K::RightArrow);  // now the keyboard: its own card, with the key the player chose
  ASSERT_TRUE(shown());
  EXPECT_NE(lines().find("Sword: K"), std::string::npos) << lines();
  EXPECT_NE(lines().find("Run right: \xe2\x86\x92 or D"), std::string::npos) << lines();
  for (int i = 0; i < 61 * 13; ++i) rt->frame();
  EXPECT_FALSE(shown()) << "it goes after a while";

  key(K::PadA);
  ASSERT_TRUE(shown());
  EXPECT_NE(lines().find("Block: RB"), std::string::npos) << lines();
  EXPECT_EQ(rt->store().getInt(options::helpSeen(Input::Device::Gamepad)), 1);

  rt->shutdown();  // a later run on the same save: every device has had its card
  rt.reset();
  rt = testing::makeRuntime({.saveDir = save.path()});
  playLevel(1);
  tap();
  key(K::Space);
  key(K::PadA);
  EXPECT_FALSE(shown());
}

TEST_F(ControlsHelpCard, LaterLevelsShowNone) {
  playLevel(2);
  tap();
  EXPECT_FALSE(shown());
  EXPECT_EQ(rt->store().getInt(options::helpSeen(Input::Device::Touch)), 0);
}

}  // namespace
}  // namespace ashblade
