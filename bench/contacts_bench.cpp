// Benchmarks: BM_PhysicsContactsOurs and BM_PhysicsContactsRawBox2D.
// ratio physics_contacts_vs_box2d = time(BM_PhysicsContactsOurs) / time(BM_PhysicsContactsRawBox2D):
// one fixed step of a pyramid of 990 boxes resting on each other (about 2900 touching pairs),
// where every box also carries a SpriteRenderer and a component that counts its collision
// callbacks (enters, stays and exits), so that the cost of delivering contacts is measured. The raw
// side steps a bare b2World holding the same bodies with a contact listener that counts the same
// events per body: begins and ends as Box2D reports them, and after the step one stay for each
// side of every pair that was already touching before it. Both sides settle for the same steps
// first and then step the same way; neither draws. No main() here: bench/main.cpp runs them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/box_collider2d.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/runtime.h"

namespace ashblade {
namespace contacts_bench {

constexpr int kRows = 44;  // 44 + 43 + ... + 1 = 990 boxes
constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;  // 2 s: the pyramid has come together, most of it still awake
constexpr float kGroundHalfWidth = kRows + 10.0f;

// Box centres of the pyramid: rows of touching unit boxes, each row half a box in from the one below.
template <class F>
void forEachBox(F&& f) {
  for (int row = 0; row < kRows; ++row)
    for (int i = 0; i < kRows - row; ++i) f(-0.5f * (kRows - row - 1) + static_cast<float>(i), 0.5f + row);
}

class CollisionCounter : public Component {
 public:
  std::int64_t enters = 0, stays = 0, exits = 0;
  void onCollisionEnter(Collider&) override { ++enters; }
  void onCollisionStay(Collider&) override { ++stays; }
  void onCollisionExit(Collider&) override { ++exits; }
};

void BM_PhysicsContactsOurs(benchmark::State& state) {
  RuntimeDef def;
  def.memoryStore = true;
  Runtime rt(def);
  rt.log().setEcho(false);
  installPhysics(rt);
  PhysicsWorld& world = *rt.system<PhysicsWorld>();

  SceneObject& ground = rt.createObject("Ground");
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider2D>().size = {2 * kGroundHalfWidth, 1};
  std::vector<CollisionCounter*> counters;
  forEachBox([&](float x, float y) {
    SceneObject& box = rt.createObject("Box");
    box.transform().setPosition({x, y, 0});
    box.addComponent<SpriteRenderer>();
    box.addComponent<Rigidbody2D>();
    box.addComponent<BoxCollider2D>();
    counters.push_back(&box.addComponent<CollisionCounter>());
  });
  for (int i = 0; i < kSettleSteps; ++i) world.fixedStep(kStep);

  for (auto _ : state) {
    world.fixedStep(kStep);
    benchmark::ClobberMemory();
  }
  std::int64_t stays = 0;
  for (const CollisionCounter* c : counters) stays += c->stays;
  if (stays == 0) state.SkipWithError("no contact reached a component");
  state.counters["stays/step"] = static_cast<double>(stays) / static_cast<double>(kSettleSteps + state.iterations());
}

// Counts per body, as the components above do: userData points at the body's counters.
struct Counts {
  std::int64_t enters = 0, stays = 0, exits = 0;
};

class CountingListener : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    begunNow.push_back(c);
    ++countsOf(c->GetFixtureA())->enters;
    ++countsOf(c->GetFixtureB())->enters;
  }
  void EndContact(b2Contact* c) override {
    ++countsOf(c->GetFixtureA())->exits;
    ++countsOf(c->GetFixtureB())->exits;
  }
  static Counts* countsOf(b2Fixture* f) { return reinterpret_cast<Counts*>(f->GetBody()->GetUserData().pointer); }
  /// Contacts that began during the current step (they get their first stay at the next one).
  std::vector<b2Contact*> begunNow;
};

void BM_PhysicsContactsRawBox2D(benchmark::State& state) {
  b2World world({0, -9.81f});
  CountingListener listener;
  world.SetContactListener(&listener);
  std::vector<Counts> counts(kRows * (kRows + 1) / 2 + 1);
  b2BodyDef groundDef;
  groundDef.position = {0, -0.5f};
  groundDef.userData.pointer = reinterpret_cast<uintptr_t>(&counts.back());
  b2PolygonShape groundShape;
  groundShape.SetAsBox(kGroundHalfWidth, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundShape;
  groundFixture.friction = 0.4f;
  world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
  b2PolygonShape boxShape;
  boxShape.SetAsBox(0.5f, 0.5f);
  std::size_t next = 0;
  forEachBox([&](float x, float y) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = {x, y};
    bd.angularDamping = 0.05f;
    bd.userData.pointer = reinterpret_cast<uintptr_t>(&counts[next++]);
    b2FixtureDef fd;
    fd.shape = &boxShape;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    world.CreateBody(&bd)->CreateFixture(&fd);
  });
  // Pairs still touching after the step that did not begin in it get a stay on both sides, as the
  // engine delivers them.
  std::unordered_set<b2Contact*> begun;
  auto step = [&] {
    listener.begunNow.clear();
    world.Step(kStep, 8, 3);
    begun.clear();
    begun.insert(listener.begunNow.begin(), listener.begunNow.end());
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
      if (!c->IsTouching() || begun.count(c) != 0) continue;
      ++CountingListener::countsOf(c->GetFixtureA())->stays;
      ++CountingListener::countsOf(c->GetFixtureB())->stays;
    }
  };
  for (int i = 0; i < kSettleSteps; ++i) step();

  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
  std::int64_t stays = 0;
  for (const Counts& c : counts) stays += c.stays;
  state.counters["stays/step"] = static_cast<double>(stays) / static_cast<double>(kSettleSteps + state.iterations());
}

BENCHMARK(BM_PhysicsContactsOurs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsContactsRawBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace contacts_bench
}  // namespace ashblade
