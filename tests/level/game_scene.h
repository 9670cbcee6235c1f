#pragma once
// A level scene for game tests, written to a temporary file and loaded with the game's own
// content: the hero (templates/hero.json), a long ground strip, the respawn point with its fall
// zone, the key counter, and the objects under test. Objects are scene-file JSON, so every
// component is built through the scene format by its authored names.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"
#include "player/player_control.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

struct GameSceneDef {
  /// Extra root objects (JSON object texts), placed after the standard ones.
  std::vector<std::string> objects;
  /// Where the hero starts (also the respawn point).
  glm::vec2 heroAt{0, 0.05f};
  bool withHero = true;
  /// Extra children of the hero (JSON object texts).
  std::vector<std::string> heroChildren;
  int keysNeeded = 1;
  /// Length of every frame (the physics step is 0.02 s).
  double frameSeconds = 1.0 / 61.0;
};

inline std::string standardObjects(const GameSceneDef& def) {
  auto vec = [](glm::vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; };
  std::string s =
      R"({ "name": "ReSpawn", "template": "templates/respawn.json", "position": )" + vec(def.heroAt) + R"( },
    { "name": "FallZone", "template": "templates/fall_zone.json", "position": [0, -15],
      "set": { "DownPlayer": { "ReSpawn": "ReSpawn" } } },
    { "name": "Ground", "tag": "Ground", "layer": "Ground", "position": [0, -0.5],
      "components": [ { "type": "BoxCollider2D", "fields": { "size": [400, 1] } } ] },
    { "name": "KeyCounter", "components": [ { "type": "Canvas" } ],
      "children": [ { "name": "Text", "components": [ { "type": "Text" },
        { "type": "Keys", "fields": { "KeysCheast": )" +
      std::to_string(def.keysNeeded) + R"(, "_keyText": "KeyCounter/Text", "_keysPrefabs": "templates/key.json" } } ] } ] })";
  if (def.withHero) {
    s += R"(,
    { "name": "Player", "template": "templates/hero.json", "position": )" + vec(def.heroAt);
    if (!def.heroChildren.empty()) {
      s += R"(, "children": [ )";
      for (std::size_t i = 0; i < def.heroChildren.size(); ++i) s += (i ? ", " : "") + def.heroChildren[i];
      s += " ]";
    }
    s += " }";
  }
  return s;
}

class GameScene {
 public:
  explicit GameScene(const GameSceneDef& def, std::uint64_t seed = 1234) {
    rt = makeRuntime({.frameSeconds = def.frameSeconds, .seed = seed});
    std::string text = R"({ "format": "ashblade-scene", "name": "test", "objects": [ )" + standardObjects(def);
    for (const std::string& o : def.objects) text += ",\n    " + o;
    text += " ] }";
    std::ofstream(dir / "scene.json") << text;
    loaded = rt->scenes().loadFileNow(dir / "scene.json", error);
  }

  SceneObject& object(const std::string& path) const {
    Ref<SceneObject> o = rt->findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  template <class T>
  T& component(const std::string& path) const {
    Ref<T> c = object(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component on " + path);
    return *c;
  }
  PlayerControl& hero() const { return *PlayerControl::Instance(); }
  /// Moves the hero there now (its body follows at the next physics step) and stops it.
  void placeHero(glm::vec2 at) const {
    hero().transform().setPosition({at, 0});
    hero().Rb->setVelocity({0, 0});
  }
  void frames(int n) const { rt->runFrames(n); }
  /// Runs frames until `done` holds (true) or `limit` frames have passed (false).
  template <class F>
  bool runUntil(F done, int limit) const {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      rt->frame();
    }
    return done();
  }
  /// Error lines of the log, for a failure message.
  std::string errors() const {
    std::string out;
    for (const auto& line : rt->log().lines())
      if (line.level == LogLevel::Error) out += line.text + "\n";
    return out;
  }

  TempDir dir;
  std::unique_ptr<Runtime> rt;
  bool loaded = false;
  std::string error;
};

}  // namespace ashblade::testing
