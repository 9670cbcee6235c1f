// Benchmarks: BM_Animators500 and BM_Animators500_NoEvents.
// One animation pass over 500 animated objects (a level's hero, enemies, pickups and effects),
// each with four states, triggers pulled every few frames and clip events sent to a component.
// ratio animator_events_vs_none = time(BM_Animators500) / time(BM_Animators500_NoEvents): the
// cost of the clip events (named operations on the object) on top of the bare state machine.
// No main() here: bench/main.cpp runs the benchmarks.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"

namespace ashblade {
namespace {

constexpr int kAnimators = 500;
constexpr float kFrame = 1.0f / 61.0f;

// Four states: walking (events at its start and middle), a swing that plays once with a hit event
// and goes back, a hurt state from any state, and a jump held by a bool.
std::string controllerJson(bool withEvents) {
  const std::string walkEvents = withEvents ? R"(, "events": [ { "time": 0, "call": "Step" }, { "time": 0.2, "call": "Step" } ])" : "";
  const std::string swingEvents = withEvents ? R"(, "events": [ { "time": 0.15, "call": "Hit" } ])" : "";
  return R"({
  "format": "ashblade-animation",
  "parameters": { "attack": { "type": "trigger" }, "hurt": { "type": "trigger" }, "jumping": { "type": "bool" } },
  "clips": {
    "walk": { "sheet": "sprites/hero.png", "frameSize": [32, 32], "columns": 8, "frames": [0, 1, 2, 3], "frameDuration": 0.1)" +
         walkEvents + R"( },
    "swing": { "loop": false, "sheet": "sprites/hero.png", "frameSize": [32, 32], "columns": 8, "frames": [8, 9, 10], "frameDuration": 0.1)" +
         swingEvents + R"( },
    "hurt": { "loop": false, "sheet": "sprites/hero.png", "frameSize": [32, 32], "columns": 8, "frames": [16, 17], "frameDuration": 0.1 },
    "jump": { "sheet": "sprites/hero.png", "frameSize": [32, 32], "columns": 8, "frames": [24, 25], "frameDuration": 0.1 }
  },
  "states": {
    "Walk": { "clip": "walk", "tag": "Move", "transitions": [
      { "to": "Swing", "when": { "attack": true } }, { "to": "Jump", "when": { "jumping": true } } ] },
    "Swing": { "clip": "swing", "tag": "Attack", "transitions": [ { "to": "Walk", "exitTime": 1 } ] },
    "Hurt": { "clip": "hurt", "tag": "Torvo_Damage", "transitions": [ { "to": "Walk", "exitTime": 1 } ] },
    "Jump": { "clip": "jump", "tag": "Move", "transitions": [ { "to": "Walk", "when": { "jumping": false } } ] }
  },
  "anyState": [ { "to": "Hurt", "when": { "hurt": true } } ],
  "defaultState": "Walk"
})";
}

class EventSink : public Component {
 public:
  int steps = 0, hits = 0;
  void Step() { ++steps; }
  void Hit() { ++hits; }
  static void describe(TypeBuilder<EventSink>& t) { t.method("Step", &EventSink::Step).method("Hit", &EventSink::Hit); }
};

void runAnimators(benchmark::State& state, bool withEvents) {
  std::string folder = (std::filesystem::temp_directory_path() / "ashblade-anim-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary folder");
    return;
  }
  std::filesystem::create_directories(std::filesystem::path(folder) / "animation");
  std::ofstream(std::filesystem::path(folder) / "animation" / "crowd.json") << controllerJson(withEvents);
  {
    RuntimeDef def;
    def.contentDir = folder;
    def.memoryStore = true;
    Runtime rt(def);
    rt.log().setEcho(false);
    rt.types().add<Animator>("Animator");
    rt.types().add<EventSink>("EventSink");
    AnimationSystem& system = rt.addSystem(std::make_unique<AnimationSystem>(rt));

    std::vector<Animator*> animators;
    std::vector<EventSink*> sinks;
    for (int i = 0; i < kAnimators; ++i) {
      SceneObject& o = rt.createObject("Animated " + std::to_string(i));
      o.addComponent<SpriteRenderer>();
      sinks.push_back(&o.addComponent<EventSink>());
      Animator& a = o.addComponent<Animator>();
      a.controller = "animation/crowd.json";
      animators.push_back(&a);
    }
    system.frameUpdate(kFrame);  // loads the controller and enters the default states

    long frame = 0;
    for (auto _ : state) {
      // Every animator attacks about twice a second, is hurt now and then and jumps for a while.
      for (int i = 0; i < kAnimators; ++i) {
        long phase = frame + i;
        if (phase % 30 == 0) animators[i]->setTrigger("attack");
        if (phase % 97 == 0) animators[i]->setTrigger("hurt");
        if (phase % 50 == 0) animators[i]->setBool("jumping", (phase / 50) % 4 == 1);
      }
      system.frameUpdate(kFrame);
      ++frame;
      benchmark::ClobberMemory();
    }

    long calls = 0;
    for (const EventSink* s : sinks) calls += s->steps + s->hits;
    if (withEvents && calls == 0) state.SkipWithError("no clip event reached a component");
    if (rt.log().count(LogLevel::Error) + rt.log().count(LogLevel::Warning) > 0) state.SkipWithError("the animation pass logged problems");
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  state.SetItemsProcessed(state.iterations() * kAnimators);
}

void BM_Animators500(benchmark::State& state) { runAnimators(state, true); }
BENCHMARK(BM_Animators500);

void BM_Animators500_NoEvents(benchmark::State& state) { runAnimators(state, false); }
BENCHMARK(BM_Animators500_NoEvents);

}  // namespace
}  // namespace ashblade
