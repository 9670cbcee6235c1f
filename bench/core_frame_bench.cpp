// The per-frame cost of the engine core: a scene of 1000 objects with a few components each,
// run through whole frames (starts, fixed steps, updates, routines, late updates, end of frame).

#include <benchmark/benchmark.h>

#include "platform/behaviours/rotator.h"
#include "platform/routine/routine.h"
#include "platform/runtime/runtime.h"

namespace ashblade {
namespace {

class Wanderer : public Component {
 public:
  float phase = 0;
  void onUpdate() override {
    phase += runtime().time().deltaTime();
    transform().translate({phase > 1 ? -0.01f : 0.01f, 0, 0});
    if (phase > 2) phase = 0;
  }
  void onFixedUpdate() override { phase += 0.0001f; }
};

class Blinker : public Component {
 public:
  int blinks = 0;
  Routine blink() {
    for (;;) {
      ++blinks;
      co_await WaitSeconds{0.25f};
    }
  }
  void onStart() override { startRoutine(blink()); }
};

void BM_CoreFrame1000Objects(benchmark::State& state) {
  RuntimeDef def;
  def.memoryStore = true;
  Runtime rt(def);
  rt.log().setEcho(false);
  for (int i = 0; i < 1000; ++i) {
    SceneObject& o = rt.createObject("Object " + std::to_string(i));
    o.transform().setPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
    o.addComponent<Rotator>();
    o.addComponent<Wanderer>();
    if (i % 4 == 0) o.addComponent<Blinker>();
    if (i % 10 == 0) rt.createObject("Child", &o).addComponent<Wanderer>();
  }
  rt.frame(1.0 / 61);
  for (auto _ : state) rt.frame(1.0 / 61);
  state.SetLabel("1000 objects, ~2600 components");
}
BENCHMARK(BM_CoreFrame1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ashblade
