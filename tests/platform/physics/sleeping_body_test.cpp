// Bodies Box2D has put to sleep: a step passes them over, yet whatever game code changes on them
// (a collider's fields, the transform of the body or of a child collider) takes effect at the
// next step, and whatever wakes them (a move, a hit) brings their poses back to the transforms.

#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace sleeping_body_test {

using testing::makeBox;
using testing::physicsRuntime;
using testing::worldCentre;
using testing::worldSize;

constexpr float kFrame = 0.02f;

/// Runs frames until the body sleeps, checking that its transform follows it at every step.
void settle(Runtime& rt, const testing::Box& b) {
  for (int i = 0; i < 400 && (i == 0 || b.body->isAwake()); ++i) {
    rt.frame(kFrame);
    const b2Vec2& p = b.collider->fixtures().at(0)->GetBody()->GetPosition();
    ASSERT_EQ(b.object->transform().position().x, p.x) << "step " << i;
    ASSERT_EQ(b.object->transform().position().y, p.y) << "step " << i;
  }
  ASSERT_FALSE(b.body->isAwake());
}

struct Resting {
  std::unique_ptr<Runtime> rt = physicsRuntime({0, -10});
  testing::Box ground = makeBox(*rt, "Ground", {0, -0.5f}, {20, 1}, false);
  testing::Box crate = makeBox(*rt, "Crate", {0, 0.5f}, {1, 1}, false, BodyType::Dynamic);
};

TEST(PhysicsSleeping, TheStepABodyFallsAsleepInIsWrittenBack) {
  Resting s;
  s.crate.object->transform().setPosition({0, 0.8f, 0});  // drops, bounces a little, settles
  settle(*s.rt, s.crate);
  glm::vec3 rested = s.crate.object->transform().position();
  s.rt->runFrames(5);
  EXPECT_EQ(s.crate.object->transform().position(), rested);
  EXPECT_FALSE(s.crate.body->isAwake());
}

TEST(PhysicsSleeping, ColliderFieldsSetOnASleepingBodyTakeEffectAtTheNextStep) {
  struct Case {
    const char* name;
    void (*change)(BoxCollider2D&);
    glm::vec2 centre, size;
    bool trigger;
  };
  const Case cases[] = {
      {"size", [](BoxCollider2D& c) { c.size = {3, 1}; }, {0, 0.5f}, {3, 1}, false},
      {"offset", [](BoxCollider2D& c) { c.offset = {2, 0}; }, {2, 0.5f}, {1, 1}, false},
      {"trigger", [](BoxCollider2D& c) { c.isTrigger = true; }, {0, 0.5f}, {1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Resting s;
    settle(*s.rt, s.crate);
    glm::vec2 rested = glm::vec2(s.crate.object->transform().position());
    c.change(*s.crate.collider);
    s.rt->frame(kFrame);
    ASSERT_TRUE(s.crate.collider->inSimulation());
    // (The crate rests a hair off level, so its outline's bounds are a hair larger.)
    EXPECT_NEAR(worldCentre(*s.crate.collider).x, rested.x + c.centre.x, 1e-2);
    EXPECT_NEAR(worldSize(*s.crate.collider).x, c.size.x, 1e-2);
    EXPECT_NEAR(worldSize(*s.crate.collider).y, c.size.y, 1e-2);
    EXPECT_EQ(s.crate.collider->fixtures()[0]->IsSensor(), c.trigger);
    if (c.trigger) {
      // A trigger does not hold the crate up: it wakes and falls through the ground.
      s.rt->runFrames(10);
      EXPECT_LT(s.crate.object->transform().position().y, rested.y - 0.1f);
    }
  }
}

TEST(PhysicsSleeping, MovingASleepingBodysTransformMovesAndWakesIt) {
  Resting s;
  settle(*s.rt, s.crate);
  s.crate.object->transform().setPosition({4, 3, 0});
  s.rt->frame(kFrame);
  EXPECT_TRUE(s.crate.body->isAwake());
  EXPECT_NEAR(s.crate.body->position().x, 4, 1e-5);
  EXPECT_LT(s.crate.body->position().y, 3.0f);  // falling again, and written back
  EXPECT_EQ(s.crate.object->transform().position().y, s.crate.body->position().y);
  // A turn through the transform reaches the body too.
  settle(*s.rt, s.crate);
  s.crate.object->transform().setPosition({-4, 0.5f, 0});
  s.crate.object->transform().rotate({0, 0, 45});
  s.rt->frame(kFrame);
  EXPECT_NEAR(s.crate.collider->fixtures()[0]->GetBody()->GetAngle(), glm::radians(45.0f), 1e-4);
}

TEST(PhysicsSleeping, AChildColliderMovedUnderASleepingBodyFollowsItsObject) {
  Resting s;
  SceneObject& handle = s.rt->createObject("Handle", s.crate.object);
  handle.transform().setLocalPosition({0, 1, 0});
  auto& box = handle.addComponent<BoxCollider2D>();
  box.size = {0.2f, 0.2f};
  settle(*s.rt, s.crate);
  glm::vec2 rested = glm::vec2(s.crate.object->transform().position());
  handle.transform().setLocalPosition({0.3f, 1, 0});
  s.rt->frame(kFrame);
  EXPECT_NEAR(worldCentre(box).x, rested.x + 0.3f, 1e-2);
  EXPECT_NEAR(worldCentre(box).y, rested.y + 1, 1e-2);
}

TEST(PhysicsSleeping, ASleepingBodyHitByAnotherWakesAndWritesBack) {
  Resting s;
  settle(*s.rt, s.crate);
  auto ball = makeBox(*s.rt, "Ball", {-3, 0.5f}, {1, 1}, false, BodyType::Dynamic);
  ball.body->setVelocity({8, 0});
  for (int i = 0; i < 20; ++i) {
    s.rt->frame(kFrame);
    const b2Vec2& p = s.crate.collider->fixtures()[0]->GetBody()->GetPosition();
    ASSERT_EQ(s.crate.object->transform().position().x, p.x) << "frame " << i;
  }
  EXPECT_GT(s.crate.object->transform().position().x, 0.2f);  // knocked along the ground
}

}  // namespace sleeping_body_test
}  // namespace ashblade
