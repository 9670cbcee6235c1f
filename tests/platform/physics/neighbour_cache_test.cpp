// A trigger placed at every step (an enemy's sight following it) learns what it overlaps in the
// broad phase from a cache, not from a walk of the tree: the cache must give exactly what the tree
// gives whatever comes, goes or moves near it. The world's check mode answers each cached lookup
// from the tree too and counts the differences.

#include <gtest/gtest.h>

#include <functional>

#include "physics_test_scene.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace neighbour_cache_test {

using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

/// A kinematic trigger (3 x 1) on a floor, placed at every step: a hair either side of `x`.
struct Sight {
  std::unique_ptr<Runtime> rt = physicsRuntime({0, -10});
  testing::Box floor = makeBox(*rt, "Floor", {0, -0.5f}, {60, 1}, false);
  testing::Box sight = makeBox(*rt, "Sight", {0, 1}, {3, 1}, true, BodyType::Kinematic);
  float x = 0;

  void step(int i) {
    sight.object->transform().setPosition({x + 0.01f * static_cast<float>(i % 2), 1, 0});
    rt->frame(kDt);
  }
};

/// A fixed box (0.5 x 0.5) at `from` that creeps left by 5 cm a step from step `start` to `stop`.
std::function<void(int)> creeping(Sight& s, float from, int start, int stop) {
  testing::Box box = makeBox(*s.rt, "Box", {from, 1}, {0.5f, 0.5f}, false);
  return [box, from, start, stop](int i) {
    if (i < start || i > stop) return;
    box.object->transform().setPosition({from - 0.05f * static_cast<float>(i - start + 1), 1, 0});
  };
}

TEST(PhysicsNeighbourCache, ATeleportedTriggerSeesWhatTheTreeSeesWhateverComesNear) {
  struct Case {
    const char* name;
    // Sets the scene up; returns what happens at step i (0 to 149).
    std::function<std::function<void(int)>(Sight&)> setUp;
  };
  const Case cases[] = {
      {"a crate falls into it", [](Sight& s) {
         makeBox(*s.rt, "Crate", {0.5f, 6}, {0.5f, 0.5f}, false, BodyType::Dynamic);
         return [](int) {};
       }},
      {"a crate slides through it", [](Sight& s) {
         testing::Box crate = makeBox(*s.rt, "Crate", {-6, 0.25f}, {0.5f, 0.5f}, false, BodyType::Dynamic);
         crate.body->setVelocity({8, 0});
         return [](int) {};
       }},
      {"kinematic bodies come in by velocity and by movePosition", [](Sight& s) {
         testing::Box gliding = makeBox(*s.rt, "Gliding", {0.5f, 6}, {0.5f, 0.5f}, false, BodyType::Kinematic);
         gliding.body->setVelocity({0, -3});
         testing::Box moved = makeBox(*s.rt, "Moved", {-6, 1}, {0.5f, 0.5f}, true, BodyType::Kinematic);
         return [moved](int i) { moved.body->movePosition({-6 + 0.06f * static_cast<float>(i), 1}); };
       }},
      {"a dynamic body is moved in with movePosition", [](Sight& s) {
         testing::Box crate = makeBox(*s.rt, "Crate", {6, 0.25f}, {0.5f, 0.5f}, false, BodyType::Dynamic);
         return [crate](int i) {
           if (i % 10 == 0) crate.body->movePosition({6 - 0.4f * static_cast<float>(i / 10), 0.25f});
         };
       }},
      {"a fixed box creeps into its reach, then the trigger steps onto it", [](Sight& s) {
         auto creep = creeping(s, 3.1f, 20, 29);
         return [&s, creep](int i) {
           creep(i);
           if (i == 35) s.x = 0.9f;
         };
       }},
      {"the trigger jumps beside a fixed box, which then creeps in", [](Sight& s) {
         auto creep = creeping(s, 6.55f, 20, 28);
         return [&s, creep](int i) {
           creep(i);
           if (i == 21) s.x = 3.5f;
           if (i == 35) s.x = 4.45f;
         };
       }},
      {"a box within its reach goes and another comes (the tree reuses proxy ids)", [](Sight& s) {
         auto doomed = std::make_shared<testing::Box>(makeBox(*s.rt, "Doomed", {2.2f, 1}, {0.5f, 0.5f}, false));
         return [&s, doomed](int i) {
           if (i == 30) {
             s.rt->destroy(*doomed->object);
             makeBox(*s.rt, "Newcomer", {0.5f, 1.2f}, {0.5f, 0.5f}, false);
           }
           if (i == 60) makeBox(*s.rt, "Another", {1, 0.8f}, {0.5f, 0.5f}, true, BodyType::Dynamic);
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sight s;
    physics(*s.rt).verifyNeighbours(true);
    std::function<void(int)> event = c.setUp(s);
    for (int i = 0; i < 150; ++i) {
      event(i);
      s.step(i);
      ASSERT_EQ(physics(*s.rt).neighbourMismatches(), 0u) << "step " << i;
    }
    EXPECT_GT(physics(*s.rt).cachedNeighbourLookups(), 100u);  // the cache was used
  }
}

TEST(PhysicsNeighbourCache, ATeleportedTriggerWakesASleeperAheadOfTouchingAndReportsANewcomer) {
  Sight s;
  testing::Box crate = makeBox(*s.rt, "Crate", {2.5f, 0.25f}, {0.5f, 0.5f}, false, BodyType::Dynamic);
  auto& log = s.sight.object->addComponent<testing::ContactLog>();
  for (int i = 0; i < 150 && crate.body->isAwake(); ++i) s.step(0);  // placed where it is: not moved
  ASSERT_FALSE(crate.body->isAwake());
  // Creeping right, the trigger comes near the sleeping crate: the broad-phase lookup wakes it
  // before their shapes touch.
  int k = 1;
  for (; k <= 40 && !crate.body->isAwake(); ++k) {
    s.x = 0.02f * static_cast<float>(k);
    s.step(0);
  }
  EXPECT_TRUE(crate.body->isAwake());
  EXPECT_EQ(log.count("TriggerEnter"), 0u);
  for (; k <= 40; ++k) {
    s.x = 0.02f * static_cast<float>(k);
    s.step(0);
  }
  EXPECT_EQ(log.count("TriggerEnter"), 1u);
  // A fixed box put into the trigger is reported at the next step.
  testing::Box box = makeBox(*s.rt, "Box", {30, 5}, {0.5f, 0.5f}, false);
  s.step(1);
  box.object->transform().setPosition({1.2f, 1, 0});
  s.step(0);
  EXPECT_EQ(log.changes().back(), (testing::ContactRecord{"TriggerEnter", "Box", physics(*s.rt).stepCount()}));
  EXPECT_GT(physics(*s.rt).cachedNeighbourLookups(), 0u);
}

}  // namespace neighbour_cache_test
}  // namespace ashblade
