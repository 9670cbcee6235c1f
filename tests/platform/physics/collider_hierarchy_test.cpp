// Colliders follow their objects through the hierarchy: a child of a moving kinematic platform
// is carried, scale (even a flat z) and a half turn about y put child colliders in the mirrored
// place, and re-parenting moves a collider to its new body.

#include <gtest/gtest.h>

#include "physics_test_scene.h"

namespace ashblade {
namespace {

using testing::ContactLog;
using testing::ContactRecord;
using testing::makeBox;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

class Mover : public Component {
 public:
  glm::vec3 perStep{0};
  void onFixedUpdate() override { transform().translate(perStep, Space::World); }
};

TEST(PhysicsHierarchy, ADynamicChildOfAMovingKinematicPlatformIsCarried) {
  for (bool byVelocity : {true, false}) {
    SCOPED_TRACE(byVelocity ? "platform moved by its velocity" : "platform moved through its transform");
    auto rt = physicsRuntime({0, 0});
    auto platform = makeBox(*rt, "Platform", {0, 0}, {3, 0.2f}, false, BodyType::Kinematic);
    auto hero = makeBox(*rt, "Hero", {0, 1}, {0.5f, 0.5f}, false, BodyType::Dynamic);
    if (byVelocity) platform.body->setVelocity({1.5f, 0});
    else platform.object->addComponent<Mover>().perStep = {1.5f * kDt, 0, 0};
    hero.body->setVelocity({0, 0.5f});  // its own motion adds to the platform's
    for (int i = 0; i < 10; ++i) rt->frame(kDt);
    EXPECT_NEAR(hero.object->transform().position().x, 0.0f, 1e-6);  // not a child yet: stays
    hero.object->setParent(platform.object);
    for (int i = 0; i < 20; ++i) rt->frame(kDt);
    const float carried = 20 * 1.5f * kDt;
    EXPECT_NEAR(hero.object->transform().position().x, carried, 1e-4);
    EXPECT_NEAR(hero.body->position().x, carried, 1e-4);  // the body is where the transform is
    EXPECT_NEAR(hero.object->transform().position().y, 1.0f + 30 * 0.5f * kDt, 1e-4);
    hero.object->setParent(nullptr);
    for (int i = 0; i < 10; ++i) rt->frame(kDt);
    EXPECT_NEAR(hero.body->position().x, carried, 1e-4);
  }
}

TEST(PhysicsHierarchy, ScaleAndAHalfTurnPutChildCollidersInTheMirroredPlace) {
  struct Case {
    const char* name;
    glm::vec3 scale;
    float reach;  // where the sword's centre ends up on either side
  };
  for (Case c : {Case{"unscaled", {1, 1, 1}, 1.0f}, Case{"scaled 0.6 with a flat z", {0.6f, 0.6f, 0}, 0.6f}}) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
    hero.object->transform().setLocalScale(c.scale);
    auto sword = makeBox(*rt, "Sword", {0, 0}, {0.4f, 0.4f}, true, std::nullopt, hero.object);
    sword.object->transform().setLocalPosition({1, 0, 0});
    makeBox(*rt, "Right", {c.reach, 0}, {0.05f, 0.05f}, false);
    makeBox(*rt, "Left", {-c.reach, 0}, {0.05f, 0.05f}, false);
    makeBox(*rt, "FarRight", {c.reach + 0.45f, 0}, {0.05f, 0.05f}, false);  // beyond the blade
    auto& log = sword.object->addComponent<ContactLog>();
    rt->frame(kDt);
    EXPECT_NEAR(testing::worldCentre(*sword.collider).x, c.reach, 1e-4);
    EXPECT_NEAR(testing::worldSize(*sword.collider).x, 0.4f * c.scale.x, 1e-4);
    hero.object->transform().rotate({0, 180, 0});
    rt->frame(kDt);
    EXPECT_NEAR(testing::worldCentre(*sword.collider).x, -c.reach, 1e-4);
    EXPECT_NEAR(testing::worldSize(*sword.collider).x, 0.4f * c.scale.x, 1e-4);
    hero.object->transform().rotate({0, 180, 0});
    rt->frame(kDt);
    // Within a step, the old contact's exit comes before the new one's enter.
    EXPECT_EQ(log.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Right", 1},
                                                          {"TriggerExit", "Right", 2},
                                                          {"TriggerEnter", "Left", 2},
                                                          {"TriggerExit", "Left", 3},
                                                          {"TriggerEnter", "Right", 3}}));
  }
}

TEST(PhysicsHierarchy, ReparentedCollidersMoveToTheirNewBody) {
  auto rt = physicsRuntime({0, 0});
  auto cart = makeBox(*rt, "Cart", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  auto crate = makeBox(*rt, "Crate", {3, 0}, {1, 1}, false);  // fixed in the world
  rt->frame(kDt);
  EXPECT_EQ(crate.collider->attachedRigidbody(), nullptr);
  crate.object->setParent(cart.object);
  rt->frame(kDt);
  EXPECT_EQ(crate.collider->attachedRigidbody(), cart.body);
  cart.body->setVelocity({0, 2});
  rt->frame(kDt);
  EXPECT_NEAR(testing::worldCentre(*crate.collider).y, 2 * kDt, 1e-5);  // rides with the cart
  EXPECT_NEAR(testing::worldCentre(*crate.collider).x, 3, 1e-5);
  EXPECT_NEAR(cart.body->mass(), 1.0f, 1e-6);
  EXPECT_NEAR(crate.collider->fixtures()[0]->GetBody()->GetMass(), 1.0f, 1e-5);  // mass spread, not added
  crate.object->setParent(nullptr);
  rt->frame(kDt);
  EXPECT_EQ(crate.collider->attachedRigidbody(), nullptr);
  // A Rigidbody2D added later takes over the colliders below it.
  auto& own = crate.object->addComponent<Rigidbody2D>();
  rt->frame(kDt);
  EXPECT_EQ(crate.collider->attachedRigidbody(), &own);
}

// After quiet steps (nothing joined, nothing but transforms changed), each kind of move still
// reaches the shapes at the next step, and a collider that nothing moved stays where it was.
TEST(PhysicsHierarchy, ShapesFollowMovesMadeAfterQuietSteps) {
  struct Case {
    const char* name;
    void (*move)(testing::Box& hero, testing::Box& sword, testing::Box& wall);
    glm::vec2 swordCentre, swordSize, wallCentre;
    float heroWidth = 1;
  };
  const Case cases[] = {
      {"nothing", [](testing::Box&, testing::Box&, testing::Box&) {}, {1, 0}, {0.4f, 0.4f}, {5, 0}},
      {"a child moved on its resting body",
       [](testing::Box&, testing::Box& s, testing::Box&) { s.object->transform().setLocalPosition({2, 0, 0}); },
       {2, 0}, {0.4f, 0.4f}, {5, 0}},
      {"a child scaled on its resting body",
       [](testing::Box&, testing::Box& s, testing::Box&) { s.object->transform().setLocalScale({2, 1, 1}); },
       {1, 0}, {0.8f, 0.4f}, {5, 0}},
      {"the body's own object moved",
       [](testing::Box& h, testing::Box&, testing::Box&) { h.object->transform().setPosition({0, 3, 0}); },
       {1, 3}, {0.4f, 0.4f}, {5, 0}},
      {"the body's own object scaled",
       [](testing::Box& h, testing::Box&, testing::Box&) { h.object->transform().setLocalScale({2, 1, 1}); },
       {2, 0}, {0.8f, 0.4f}, {5, 0}, 2},
      {"a fixed collider moved",
       [](testing::Box&, testing::Box&, testing::Box& w) { w.object->transform().setPosition({6, 1, 0}); },
       {1, 0}, {0.4f, 0.4f}, {6, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
    auto sword = makeBox(*rt, "Sword", {0, 0}, {0.4f, 0.4f}, true, std::nullopt, hero.object);
    sword.object->transform().setLocalPosition({1, 0, 0});
    auto wall = makeBox(*rt, "Wall", {5, 0}, {1, 1}, false);
    auto other = makeBox(*rt, "Other", {-5, 0}, {1, 1}, false, BodyType::Kinematic);
    other.object->addComponent<Mover>().perStep = {0, 0.01f, 0};  // some transform changes every step
    for (int i = 0; i < 3; ++i) rt->frame(kDt);
    c.move(hero, sword, wall);
    rt->frame(kDt);
    EXPECT_NEAR(testing::worldCentre(*sword.collider).x, c.swordCentre.x, 1e-4);
    EXPECT_NEAR(testing::worldCentre(*sword.collider).y, c.swordCentre.y, 1e-4);
    EXPECT_NEAR(testing::worldSize(*sword.collider).x, c.swordSize.x, 1e-4);
    EXPECT_NEAR(testing::worldSize(*sword.collider).y, c.swordSize.y, 1e-4);
    EXPECT_NEAR(testing::worldCentre(*wall.collider).x, c.wallCentre.x, 1e-4);
    EXPECT_NEAR(testing::worldCentre(*wall.collider).y, c.wallCentre.y, 1e-4);
    EXPECT_NEAR(testing::worldSize(*hero.collider).x, c.heroWidth, 1e-4);
  }
}

// Bodies leaving the world between two steps (the last one taking the leaving one's place in
// the world's lists, or the other of two on the same object) do not lose the moves made
// meanwhile to those that stay.
TEST(PhysicsHierarchy, MovesReachTheBodiesThatStayWhenOthersLeave) {
  struct Case {
    const char* name;
    bool sameObject;  // the leaving collider is on the moved object itself
    bool moveFirst;
  };
  const Case cases[] = {
      {"the object of the last body moved, then the first left", false, true},
      {"the first left, then the object of the last body moved", false, false},
      {"one of two fixed colliders of the moved object left", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    auto first = makeBox(*rt, "First", {-5, 0}, {1, 1}, false);
    auto middle = makeBox(*rt, "Middle", {0, 0}, {1, 1}, false, BodyType::Kinematic);
    auto moved = makeBox(*rt, "Moved", {5, 0}, {1, 1}, false);
    BoxCollider2D& second = moved.object->addComponent<BoxCollider2D>();  // the last body
    second.size = glm::vec2(0.5f, 0.5f);
    for (int i = 0; i < 3; ++i) rt->frame(kDt);
    Collider& leaving = c.sameObject ? static_cast<Collider&>(*moved.collider) : *first.collider;
    if (!c.moveFirst) leaving.setEnabled(false);
    moved.object->transform().setPosition({6, 2, 0});
    if (c.moveFirst) leaving.setEnabled(false);
    rt->frame(kDt);
    EXPECT_NEAR(testing::worldCentre(second).x, 6.0f, 1e-4);
    EXPECT_NEAR(testing::worldCentre(second).y, 2.0f, 1e-4);
    EXPECT_NEAR(testing::worldCentre(*middle.collider).x, 0.0f, 1e-4);
    // Back in, the collider joins where its object is now; later moves reach it again.
    leaving.setEnabled(true);
    rt->frame(kDt);
    moved.object->transform().setPosition({7, -1, 0});
    first.object->transform().setPosition({-6, 1, 0});
    rt->frame(kDt);
    EXPECT_NEAR(testing::worldCentre(*moved.collider).x, 7.0f, 1e-4);
    EXPECT_NEAR(testing::worldCentre(second).y, -1.0f, 1e-4);
    EXPECT_NEAR(testing::worldCentre(*first.collider).x, -6.0f, 1e-4);
  }
}

TEST(PhysicsHierarchy, ADegenerateShapeIsReportedAndLeftOut) {
  auto rt = physicsRuntime({0, 0});
  auto flat = makeBox(*rt, "Flat", {0, 0}, {0, 1}, false, BodyType::Dynamic);
  rt->frame(kDt);
  EXPECT_FALSE(flat.collider->inSimulation());
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "\"Flat\": BoxCollider2D: the outline"), 1u);
  rt->frame(kDt);
  EXPECT_EQ(rt->log().count(LogLevel::Warning, "\"Flat\""), 1u);  // once, not every step
  flat.collider->size = {1, 1};
  rt->frame(kDt);
  EXPECT_TRUE(flat.collider->inSimulation());
}

}  // namespace
}  // namespace ashblade
