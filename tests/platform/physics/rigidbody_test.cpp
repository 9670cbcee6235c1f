// Rigidbody2D: forces, impulses and movePosition change motion by exactly the expected amounts,
// the body follows moves made through the Transform, and its pose is written back each step.

#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace rigidbody_test {

using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

TEST(PhysicsRigidbody, ContinuousForceAddsForceTimesStepOverMass) {
  struct Case {
    float mass;
    glm::vec2 force;
  };
  for (Case c : {Case{1.0f, {10, 0}}, Case{2.5f, {-4, 30}}, Case{0.2f, {0.5f, -1}}}) {
    SCOPED_TRACE("mass " + std::to_string(c.mass));
    auto rt = physicsRuntime();
    auto pushed = makeBox(*rt, "Pushed", {0, 0}, {1, 1}, false, BodyType::Dynamic);
    auto still = makeBox(*rt, "Still", {10, 0}, {1, 1}, false, BodyType::Dynamic);
    pushed.body->setMass(c.mass);
    still.body->setMass(c.mass);
    pushed.body->setVelocity({1, 2});
    still.body->setVelocity({1, 2});
    rt->frame(kDt);  // both fall for a step; gravity is the same for both
    glm::vec2 before = pushed.body->velocity() - still.body->velocity();
    EXPECT_NEAR(before.x, 0, 1e-6);
    pushed.body->addForce(c.force);
    rt->frame(kDt);
    glm::vec2 gained = pushed.body->velocity() - still.body->velocity();
    EXPECT_NEAR(gained.x, c.force.x * kDt / c.mass, 1e-5);
    EXPECT_NEAR(gained.y, c.force.y * kDt / c.mass, 1e-5);
    EXPECT_FLOAT_EQ(pushed.body->mass(), c.mass);
    // The force lasts one step only.
    rt->frame(kDt);
    glm::vec2 after = pushed.body->velocity() - still.body->velocity();
    EXPECT_NEAR(after.x, gained.x, 1e-5);
    EXPECT_NEAR(after.y, gained.y, 1e-5);
  }
}

TEST(PhysicsRigidbody, ImpulseChangesVelocityAtOnceAndMassIsTheConfiguredOne) {
  auto rt = physicsRuntime({0, 0});
  auto b = makeBox(*rt, "Crate", {0, 0}, {2, 0.5f}, false, BodyType::Dynamic);
  b.body->setMass(4);
  b.body->addImpulse({8, -2});  // before the body exists: applied when it joins
  rt->frame(kDt);
  EXPECT_NEAR(b.body->velocity().x, 2.0f, 1e-5);
  EXPECT_NEAR(b.body->velocity().y, -0.5f, 1e-5);
  b.body->addImpulse({-8, 2});
  EXPECT_NEAR(glm::length(b.body->velocity()), 0.0f, 1e-5);
  EXPECT_NEAR(b.collider->fixtures()[0]->GetBody()->GetMass(), 4.0f, 1e-5);
  // A trigger on the same body adds no weight.
  auto& sensor = b.object->addComponent<BoxCollider2D>();
  sensor.size = {5, 5};
  sensor.isTrigger = true;
  rt->frame(kDt);
  EXPECT_NEAR(b.collider->fixtures()[0]->GetBody()->GetMass(), 4.0f, 1e-5);
}

TEST(PhysicsRigidbody, MovePositionOfADynamicBodyTeleportsAndKeepsIntegrating) {
  auto rt = physicsRuntime({0, -10});
  auto b = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  b.body->setVelocity({3, 0});
  rt->frame(kDt);
  glm::vec2 v = b.body->velocity();  // (3, -0.2)
  b.body->movePosition({20, 5});
  rt->frame(kDt);
  // Placed at the target at the start of the step, then one ordinary step of motion.
  glm::vec2 vAfter = v + glm::vec2(0, -10) * kDt;
  EXPECT_NEAR(b.body->velocity().x, vAfter.x, 1e-5);
  EXPECT_NEAR(b.body->velocity().y, vAfter.y, 1e-5);
  EXPECT_NEAR(b.body->position().x, 20 + vAfter.x * kDt, 1e-4);
  EXPECT_NEAR(b.body->position().y, 5 + vAfter.y * kDt, 1e-4);
  EXPECT_NEAR(b.object->transform().position().x, b.body->position().x, 1e-6);
}

TEST(PhysicsRigidbody, MovePositionOfAKinematicBodyArrivesExactlyAndPushes) {
  auto rt = physicsRuntime({0, 0});
  auto pusher = makeBox(*rt, "Pusher", {0, 0}, {1, 1}, false, BodyType::Kinematic);
  auto crate = makeBox(*rt, "Crate", {1.2f, 0}, {1, 1}, false, BodyType::Dynamic);
  pusher.body->setVelocity({0, 1});
  rt->frame(kDt);
  pusher.body->movePosition({0.5f, pusher.body->position().y});
  rt->frame(kDt);
  EXPECT_FLOAT_EQ(pusher.body->position().x, 0.5f);
  EXPECT_FLOAT_EQ(pusher.object->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(pusher.body->velocity().y, 1.0f);  // its own velocity resumes
  EXPECT_FLOAT_EQ(pusher.body->velocity().x, 0.0f);
  rt->frame(kDt);
  EXPECT_GT(crate.body->velocity().x, 0.5f);  // moved through velocity, so it pushed the crate
}

TEST(PhysicsRigidbody, TransformMovesReachTheBodyAndStepsReachTheTransform) {
  auto rt = physicsRuntime({0, -10});
  auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  hero.object->transform().setPosition({0, 0, 3});
  hero.object->transform().rotate({0, 180, 0});  // facing left
  rt->frame(kDt);
  EXPECT_LT(hero.object->transform().position().y, 0.0f);  // written back: falling
  EXPECT_FLOAT_EQ(hero.object->transform().position().z, 3.0f);
  EXPECT_NEAR(hero.object->transform().right().x, -1.0f, 1e-6);  // the turn about y is kept
  glm::vec2 v = hero.body->velocity();
  hero.object->transform().setPosition({-7, 4, 3});  // respawn
  rt->frame(kDt);
  glm::vec2 vAfter = v + glm::vec2(0, -10) * kDt;
  EXPECT_NEAR(hero.body->position().x, -7.0f, 1e-5);
  EXPECT_NEAR(hero.body->position().y, 4 + vAfter.y * kDt, 1e-4);
  EXPECT_NEAR(hero.body->velocity().y, vAfter.y, 1e-5);  // velocity kept
}

TEST(PhysicsRigidbody, BodyTypesAndTheirChanges) {
  auto rt = physicsRuntime({0, -10});
  auto k = makeBox(*rt, "Lift", {0, 0}, {1, 1}, false, BodyType::Kinematic);
  auto s = makeBox(*rt, "Pillar", {5, 0}, {1, 1}, false, BodyType::Static);
  k.body->setVelocity({0, 2});
  for (int i = 0; i < 10; ++i) rt->frame(kDt);
  EXPECT_NEAR(k.body->position().y, 10 * 2 * kDt, 1e-5);  // no gravity on a kinematic body
  EXPECT_NEAR(k.body->velocity().y, 2.0f, 1e-6);
  EXPECT_EQ(s.object->transform().position(), glm::vec3(5, 0, 0));
  k.body->setBodyType(BodyType::Dynamic);
  rt->frame(kDt);
  EXPECT_LT(k.body->velocity().y, 2.0f);  // now it falls
}

TEST(PhysicsRigidbody, FreezeRotationKeepsTheObjectUpright) {
  auto rt = physicsRuntime({0, -10});
  makeBox(*rt, "Ground", {0, -1}, {20, 1}, false);
  auto tumbling = makeBox(*rt, "Tumbling", {-3, 1}, {1, 1}, false, BodyType::Dynamic);
  auto upright = makeBox(*rt, "Upright", {3, 1}, {1, 1}, false, BodyType::Dynamic);
  upright.body->setFreezeRotation(true);
  for (auto* b : {tumbling.body, upright.body}) b->setAngularVelocity(360);
  rt->runFrames(10);
  EXPECT_NE(tumbling.object->transform().rotation(), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(upright.object->transform().rotation(), glm::quat(1, 0, 0, 0));
}

}  // namespace rigidbody_test
}  // namespace ashblade
