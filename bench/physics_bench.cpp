// Benchmarks: BM_PhysicsStepOurs and BM_PhysicsStepRawBox2D (and their *Awake variants).
// ratio physics_step_vs_box2d = time(BM_PhysicsStepOurs) / time(BM_PhysicsStepRawBox2D):
// one fixed step through PhysicsWorld::fixedStep (transform sync, collider checks, the Box2D step,
// write-back and contact callbacks) against a bare b2World::Step of the same 1000 boxes resting
// on a static ground, settled (and so asleep) before timing. The *Awake pair keeps every box
// simulated (sleeping off), which is what a busy scene costs. No game code runs between the
// steps, so the resting pair measures what the layer costs a step in which nothing changed (it
// then passes over sleeping bodies and unchanged colliders); the awake pair adds writing every
// body's pose back to its transform. No main() here: bench/main.cpp runs the benchmarks.

#include <benchmark/benchmark.h>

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

void stepOurs(benchmark::State& state, bool allowSleeping) {
  RuntimeDef def;
  def.memoryStore = true;
  Runtime rt(def);
  rt.log().setEcho(false);
  PhysicsWorldDef physicsDef;
  physicsDef.allowSleeping = allowSleeping;
  installPhysics(rt, physicsDef);
  PhysicsWorld& world = *rt.system<PhysicsWorld>();

  SceneObject& ground = rt.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider2D>().size = {2 * kGroundHalfWidth, 1};
  for (int i = 0; i < kBoxes; ++i) {
    SceneObject& box = rt.createObject("Box");
    box.transform().setPosition({boxX(i), 0.5f, 0});
    box.addComponent<Rigidbody2D>();
    box.addComponent<BoxCollider2D>();
  }
  for (int i = 0; i < kSettleSteps; ++i) world.fixedStep(kStep);
  if (world.box2d().GetBodyCount() != kBoxes + 1) state.SkipWithError("the scene was not built");

  for (auto _ : state) {
    world.fixedStep(kStep);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

void stepRaw(benchmark::State& state, bool allowSleeping) {
  b2World world({0, -9.81f});
  world.SetAllowSleeping(allowSleeping);
  b2BodyDef groundDef;
  groundDef.position = {0, -0.5f};
  b2PolygonShape groundShape;
  groundShape.SetAsBox(kGroundHalfWidth, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundShape;
  groundFixture.friction = 0.4f;
  world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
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
    world.CreateBody(&bd)->CreateFixture(&fd);
  }
  for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);

  for (auto _ : state) {
    world.Step(kStep, 8, 3);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}

void BM_PhysicsStepOurs(benchmark::State& state) { stepOurs(state, true); }
void BM_PhysicsStepRawBox2D(benchmark::State& state) { stepRaw(state, true); }
void BM_PhysicsStepOursAwake(benchmark::State& state) { stepOurs(state, false); }
void BM_PhysicsStepRawBox2DAwake(benchmark::State& state) { stepRaw(state, false); }

BENCHMARK(BM_PhysicsStepOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRawBox2D)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepOursAwake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepRawBox2DAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ashblade
