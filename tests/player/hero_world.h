#pragma once
// Test worlds for the hero: a runtime on a copy of the game's content in which the hero's sounds
// are short tones written by the test (their lengths gate the replayed jump, footstep and swing
// sounds, so they must not depend on the art), with a scene loaded from tests/fixtures/player or
// content/scenes. Unless a world is given another frame time, one frame is exactly one physics
// step.

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/animation/animator.h"
#include "platform/runtime/runtime.h"
#include "platform/settings/settings_store.h"
#include "player/coins_manager.h"
#include "player/player_control.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

/// Seconds of one frame and of one physics step in these worlds.
inline constexpr float kStep = 0.02f;

/// The game's content, linked entry by entry, with the hero's sounds replaced by short tones.
class HeroContent {
 public:
  HeroContent();
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
};

class HeroWorld {
 public:
  /// Loads `scene`: a file name under tests/fixtures/player, or a path ("content/...") relative to
  /// the repository. `frameSeconds` is the length of every frame: kStep gives one physics step per
  /// frame; 1/144 s gives frames that mostly hold none; 0.04 s frames hold two.
  explicit HeroWorld(const std::string& scene = "arena.json", double frameSeconds = kStep);

  Runtime& rt() { return *rt_; }
  PlayerControl& hero();
  CoinsManager& coins();
  Animator& anim() { return *hero().Anim; }
  SceneObject& find(const std::string& path);
  glm::vec2 heroPos() { return glm::vec2(hero().transform().position()); }

  void frames(int count) { rt_->runFrames(count); }
  /// Runs frames for at least `seconds` of game time.
  void runFor(double seconds);
  /// Lets the hero drop onto the ground and come to rest.
  void settle() { runFor(0.8); }
  /// Runs frames until `done` holds (true) or `limit` frames have passed (false).
  template <class F>
  bool runUntil(F done, int limit) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      rt_->frame();
    }
    return done();
  }
  /// Clones a content template at a world position.
  SceneObject& spawn(const std::string& templateFile, glm::vec2 at);

 private:
  HeroContent content_;
  std::unique_ptr<Runtime> rt_;
};

}  // namespace ashblade::testing
