#pragma once
// Shared by the kit tests: a headless runtime with the game's own item file, characters built the
// way a scene builds them (fields first, then creation), and scene files written on the fly.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/kit/kit_character.h"
#include "platform/kit/kit_item_catalog.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

class KitTest : public ::testing::Test {
 protected:
  KitTest() : rt(makeRuntime()) {}

  const KitItemCatalog& catalog() { return KitItemCatalog::forRuntime(*rt); }

  /// An object with a base SpriteRenderer (the one an animator would drive) and a KitCharacter.
  KitCharacter& makeCharacter(const std::string& name = "Hero") {
    SceneObject& o = rt->createObject(name);
    o.addComponent<SpriteRenderer>();
    return o.addComponent<KitCharacter>();
  }

  /// Writes `scene` to a file and loads it; false with the loader's message in `error`.
  bool loadScene(const nlohmann::json& scene, std::string& error) {
    std::filesystem::path file = dir / "kit_scene.json";
    std::ofstream(file) << scene.dump(2);
    return rt->scenes().loadFileNow(file, error);
  }

  static nlohmann::json sceneWith(nlohmann::json objects) {
    return {{"format", "ashblade-scene"}, {"name", "kit"}, {"objects", std::move(objects)}};
  }

  std::unique_ptr<Runtime> rt;
  TempDir dir;
};

}  // namespace ashblade::testing
