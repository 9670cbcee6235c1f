#pragma once
// One of the game's own levels, entered from the shop as a player does (the shop's Play for
// level n), so that the hero comes in at its size in a level with what the shop gave it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/menu_manager.h"
#include "platform/runtime/runtime.h"
#include "progress/character_editor.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

inline std::unique_ptr<Runtime> enterLevel(int level, double frameSeconds = 1.0 / 61.0) {
  auto rt = makeRuntime({.frameSeconds = frameSeconds});
  std::string error;
  auto shop = rt->scenes().find("CharacterEditorForGame");
  EXPECT_TRUE(shop && rt->scenes().loadNow(*shop, error)) << error;
  rt->frame();
  MenuManager::shared().Level = level;
  CharacterEditor::TestOnMe();
  rt->runFrames(2);
  EXPECT_EQ(rt->scenes().activeScene().name, "Level" + std::to_string(level));
  return rt;
}

}  // namespace ashblade::testing
