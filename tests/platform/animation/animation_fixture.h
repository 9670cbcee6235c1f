#pragma once
// A tiny headless scene for animation tests: one object with an Animator, a SpriteRenderer and an
// EventProbe that records the clip events it receives. Controllers come from
// tests/fixtures/animation/.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"
#include "support/test_runtime.h"

namespace ashblade::testing {

/// Receives clip events as registered operations and remembers each call with the tag the
/// object's Animator showed at that moment.
class EventProbe : public Component {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> tagsSeen;

  int count(const std::string& op) const { return static_cast<int>(std::count(calls.begin(), calls.end(), op)); }

  void AtStart() { record("AtStart"); }
  void AtHalf() { record("AtHalf"); }
  void OnceStart() { record("OnceStart"); }
  void OnceEnd() { record("OnceEnd"); }
  void Hit() { record("Hit"); }
  /// Switches the Animator to "Idle" from inside an event.
  void BackToIdle() {
    record("BackToIdle");
    getComponent<Animator>()->play("Idle");
  }

  static void describe(TypeBuilder<EventProbe>& t) {
    t.method("AtStart", &EventProbe::AtStart)
        .method("AtHalf", &EventProbe::AtHalf)
        .method("OnceStart", &EventProbe::OnceStart)
        .method("OnceEnd", &EventProbe::OnceEnd)
        .method("Hit", &EventProbe::Hit)
        .method("BackToIdle", &EventProbe::BackToIdle);
  }

 private:
  void record(const char* op) {
    calls.emplace_back(op);
    tagsSeen.emplace_back(getComponent<Animator>()->currentTag());
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    rt->types().add<EventProbe>("EventProbe");
  }

  AnimationSystem& system() { return *rt->system<AnimationSystem>(); }
  HookRegistry& hooks() { return system().hooks(); }

  /// An object animated by `controller` (under tests/fixtures/), with a sprite and a probe.
  SceneObject& animated(const std::string& controller, const std::string& name = "Hero") {
    SceneObject& o = rt->createObject(name);
    renderer = &o.addComponent<SpriteRenderer>();
    probe = &o.addComponent<EventProbe>();
    animator = &o.addComponent<Animator>();
    animator->controller = controller;
    return o;
  }

  void frames(std::initializer_list<double> seconds) {
    for (double s : seconds) rt->frame(s);
  }
  void frames(int count, double seconds) {
    for (int i = 0; i < count; ++i) rt->frame(seconds);
  }
  std::string state() const { return std::string(animator->currentStateName()); }

  std::unique_ptr<Runtime> rt = makeRuntime({.contentDir = fixture(""), .installGame = false});
  Animator* animator = nullptr;
  SpriteRenderer* renderer = nullptr;
  EventProbe* probe = nullptr;
};

}  // namespace ashblade::testing
