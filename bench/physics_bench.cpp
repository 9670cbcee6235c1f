// Benchmarks: BM_PhysicsStepPaired and BM_PhysicsStepPairedAwake.
// ratio physics_step_vs_box2d = ours_us / raw_us of BM_PhysicsStepPaired: one fixed step through
// PhysicsWorld::fixedStep (transform sync, collider checks, the Box2D step, write-back and contact
// callbacks) against a bare b2World::Step of the same 1000 boxes resting on a static ground,
// settled (and so asleep) before timing. The *Awake benchmark keeps every box simulated
// (sleeping off), which is what a busy scene costs: ratio physics_step_awake_vs_box2d. No game
// code runs between the steps, so the resting pair measures what the layer costs a step in which
// nothing changed (it then passes over sleeping bodies and unchanged colliders); the awake pair
// adds writing every body's pose back to its transform.
//
// Both worlds live side by side and are stepped in alternating blocks of kBlock steps (which one
// goes first alternates too), each block timed on its own: ours_us and raw_us are each side's
// time per step over the run. So both sides meet the same machine, moment by moment; timed one
// after the other, as two benchmarks, they met a shared host's load at different times, and the
// ratio moved by more than the layer costs. A block's first step may find the other world's data
// in the cache where its own was; over a block that is a small, equal cost to both sides. No
// main() here: bench/main.cpp runs the benchmarks.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <box2d/box2d.h>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/runtime/runtime.h"

namespace ashblade {
namespace {

constexpr int kBoxes = 1000;
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 250;  // 5 s: every box has come to rest
constexpr float kSpacing = 1.1f;
constexpr float kGroundHalfWidth = kBoxes * kSpacing * 0.5f + 5.0f;

float boxX(int i) { return (static_cast<float>(i) - kBoxes / 2.0f) * kSpacing; }

// Our layer's world of boxes, settled.
class OursBoxes {
 public:
  explicit OursBoxes(bool allowSleeping) : rt_(runtimeDef()) {
    rt_.log().setEcho(false);
    PhysicsWorldDef physicsDef;
    physicsDef.allowSleeping = allowSleeping;
    installPhysics(rt_, physicsDef);
    world_ = rt_.system<PhysicsWorld>();
    SceneObject& ground = rt_.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider2D>().size = {2 * kGroundHalfWidth, 1};
    for (int i = 0; i < kBoxes; ++i) {
      SceneObject& box = rt_.createObject("Box");
      box.transform().setPosition({boxX(i), 0.5f, 0});
      box.addComponent<Rigidbody2D>();
      box.addComponent<BoxCollider2D>();
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  bool built() const { return world_->box2d().GetBodyCount() == kBoxes + 1; }
  void step() { world_->fixedStep(kStep); }

 private:
  static RuntimeDef runtimeDef() {
    RuntimeDef def;
    def.memoryStore = true;
    return def;
  }
  Runtime rt_;
  PhysicsWorld* world_ = nullptr;
};

// The same boxes in a bare Box2D world, settled.
class RawBoxes {
 public:
  explicit RawBoxes(bool allowSleeping) : world_({0, -9.81f}) {
    world_.SetAllowSleeping(allowSleeping);
    b2BodyDef groundDef;
    groundDef.position = {0, -0.5f};
    b2PolygonShape groundShape;
    groundShape.SetAsBox(kGroundHalfWidth, 0.5f);
    b2FixtureDef groundFixture;
    groundFixture.shape = &groundShape;
    groundFixture.friction = 0.4f;
    world_.CreateBody(&groundDef)->CreateFixture(&groundFixture);
    b2PolygonShape boxShape;
    boxShape.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < kBoxes; ++i) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position = {boxX(i), 0.5f};
      bd.angularDamping = 0.05f;
      b2FixtureDef fd;
      fd.shape = &boxShape;
      fd.density = 1.0f;  // 1 kg, as a default Rigidbody2D
      fd.friction = 0.4f;
      world_.CreateBody(&bd)->CreateFixture(&fd);
    }
    for (int i = 0; i < kSettleSteps; ++i) step();
  }
  void step() { world_.Step(kStep, 8, 3); }

 private:
  b2World world_;
};

constexpr int kBlock = 20;  // steps of one world between steps of the other

template <class World>
double timeBlock(World& world) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kBlock; ++i) {
    world.step();
    benchmark::ClobberMemory();
  }
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void stepPaired(benchmark::State& state, bool allowSleeping) {
  OursBoxes ours(allowSleeping);
  RawBoxes raw(allowSleeping);
  if (!ours.built()) {
    state.SkipWithError("the scene was not built");
    return;
  }
  double oursMicros = 0, rawMicros = 0;
  bool oursFirst = true;
  for (auto _ : state) {
    if (oursFirst) {
      oursMicros += timeBlock(ours);
      rawMicros += timeBlock(raw);
    } else {
      rawMicros += timeBlock(raw);
      oursMicros += timeBlock(ours);
    }
    oursFirst = !oursFirst;
  }
  const double steps = static_cast<double>(state.iterations()) * kBlock;
  state.counters["ours_us"] = oursMicros / steps;
  state.counters["raw_us"] = rawMicros / steps;
  state.SetItemsProcessed(state.iterations() * kBlock * 2 * kBoxes);
}

void BM_PhysicsStepPaired(benchmark::State& state) { stepPaired(state, true); }
void BM_PhysicsStepPairedAwake(benchmark::State& state) { stepPaired(state, false); }

// An iteration is a block of each world: the time per iteration is that of 2 * kBlock steps.
BENCHMARK(BM_PhysicsStepPaired)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepPairedAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ashblade
