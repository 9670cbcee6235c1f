// Contact callbacks: enter, stay and exit come once each at the right steps, for triggers and
// collisions, on both sides and on the rigid body's object; trigger pairs that Box2D does not
// make itself (kinematic against fixed or kinematic) still report, also when only the other side
// of such a pair changes; stays reach listeners added during a contact.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "physics_test_scene.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace contact_callbacks_test {

using testing::Box;
using testing::ContactLog;
using testing::ContactRecord;
using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

TEST(PhysicsContacts, EnterStayExitComeOnceEachAtTheRightSteps) {
  for (bool trigger : {true, false}) {
    SCOPED_TRACE(trigger ? "trigger" : "collision");
    const std::string kind = trigger ? "Trigger" : "Collision";
    auto rt = physicsRuntime();
    auto zone = makeBox(*rt, "Zone", {0, 0}, {2, 1}, trigger);
    auto hero = makeBox(*rt, "Hero", {-10, 0}, {1, 1}, false, BodyType::Dynamic);
    hero.body->setGravityScale(0);
    auto& heroLog = hero.object->addComponent<ContactLog>();
    auto& zoneLog = zone.object->addComponent<ContactLog>();

    // Step at which the hero is placed where, before that step runs.
    const std::vector<std::pair<int, glm::vec3>> script = {{2, {0, 1, 0}}, {5, {-10, 0, 0}}};
    for (int step = 1; step <= 7; ++step) {
      for (auto [at, where] : script)
        if (at == step) hero.object->transform().setPosition(where);  // resting on top of the zone
      rt->frame(kDt);
    }
    const std::vector<ContactRecord> expected = {{kind + "Enter", "Zone", 2},
                                                 {kind + "Stay", "Zone", 3},
                                                 {kind + "Stay", "Zone", 4},
                                                 {kind + "Exit", "Zone", 5}};
    EXPECT_EQ(heroLog.records, expected);
    std::vector<ContactRecord> mirrored = expected;
    for (auto& r : mirrored) r.other = "Hero";
    EXPECT_EQ(zoneLog.records, mirrored);
  }
}

// Hears enters only: an object with just this has listeners but nobody for the stays.
class EnterOnly : public Component {
 public:
  int enters = 0;
  void onTriggerEnter(Collider&) override { ++enters; }
};

TEST(PhysicsContacts, AListenerAddedDuringAContactHearsItsStaysAndExit) {
  // Pairs that nobody hears are left out of the stays; a component that starts listening later
  // (on either the collider's object or its body's) must hear the rest of the contact, also when
  // the object already had a component that ignores stays.
  for (bool onChild : {false, true}) {
    for (bool enterOnly : {false, true}) {
      SCOPED_TRACE(std::string(onChild ? "collider on a child of the body" : "collider on the body's object") +
                   (enterOnly ? ", with a component hearing enters only" : ""));
      auto rt = physicsRuntime();
      makeBox(*rt, "Zone", {0, 0}, {2, 1}, true);
      SceneObject& hero = rt->createObject("Hero");
      hero.transform().setPosition({0, 1, 0});
      hero.addComponent<Rigidbody2D>().setGravityScale(0);
      if (enterOnly) hero.addComponent<EnterOnly>();
      SceneObject& shape = onChild ? rt->createObject("Feet", &hero) : hero;
      shape.addComponent<BoxCollider2D>();
      for (int step = 1; step <= 3; ++step) rt->frame(kDt);
      auto& log = hero.addComponent<ContactLog>();
      rt->frame(kDt);  // step 4
      hero.transform().setPosition({-10, 0, 0});
      rt->frame(kDt);  // step 5
      const std::vector<ContactRecord> expected = {{"TriggerStay", "Zone", 4}, {"TriggerExit", "Zone", 5}};
      EXPECT_EQ(log.records, expected);
      if (enterOnly) EXPECT_EQ(hero.getComponent<EnterOnly>()->enters, 1);
    }
  }
}

TEST(PhysicsContacts, ComponentsThatIgnoreContactsHideNoListenerAfterThem) {
  // Delivery passes over components known to ignore a callback; a listener after many of them
  // (more than a machine word's worth) hears every callback, as one after a few does.
  for (int ignoring : {3, 70}) {
    SCOPED_TRACE(std::to_string(ignoring) + " components ignoring contacts first");
    auto rt = physicsRuntime();
    makeBox(*rt, "Zone", {0, 0}, {2, 1}, true);
    auto hero = makeBox(*rt, "Hero", {0, 1}, {1, 1}, false, BodyType::Dynamic);
    hero.body->setGravityScale(0);
    for (int i = 0; i < ignoring; ++i) hero.object->addComponent<EnterOnly>();
    auto& log = hero.object->addComponent<ContactLog>();
    for (int step = 1; step <= 3; ++step) rt->frame(kDt);
    hero.object->transform().setPosition({-10, 0, 0});
    rt->frame(kDt);
    const std::vector<ContactRecord> expected = {
        {"TriggerEnter", "Zone", 1}, {"TriggerStay", "Zone", 2}, {"TriggerStay", "Zone", 3}, {"TriggerExit", "Zone", 4}};
    EXPECT_EQ(log.records, expected);
    EXPECT_EQ(hero.object->getComponent<EnterOnly>()->enters, 1);
  }
}

TEST(PhysicsContacts, AListenerAddedInAStayHearsTheLaterStaysOfThatStep) {
  // The first pair's stay gives the second pair's zone, heard by nobody until then, a listener:
  // the second pair comes later in the step and its stay must reach it.
  struct Adder : Component {
    SceneObject* target = nullptr;
    ContactLog* added = nullptr;
    void onTriggerStay(Collider&) override {
      if (!added && runtime().system<PhysicsWorld>()->stepCount() == 4) added = &target->addComponent<ContactLog>();
    }
  };
  auto rt = physicsRuntime({0, 0});
  auto first = makeBox(*rt, "First", {0, 0}, {1, 1}, true);
  makeBox(*rt, "FirstVisitor", {0, 0}, {0.5f, 0.5f}, false, BodyType::Dynamic);
  auto second = makeBox(*rt, "Second", {10, 0}, {1, 1}, true);
  makeBox(*rt, "SecondVisitor", {10, 0}, {0.5f, 0.5f}, false, BodyType::Dynamic);
  auto& adder = first.object->addComponent<Adder>();
  adder.target = second.object;
  for (int step = 1; step <= 5; ++step) rt->frame(kDt);
  ASSERT_NE(adder.added, nullptr);
  const std::vector<ContactRecord> expected = {{"TriggerStay", "SecondVisitor", 4}, {"TriggerStay", "SecondVisitor", 5}};
  EXPECT_EQ(adder.added->records, expected);
}

TEST(PhysicsContacts, CallbacksReachTheBodyObjectAndNameTheOtherCollider) {
  auto rt = physicsRuntime({0, 0});
  auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  auto sword = makeBox(*rt, "Sword", {1, 0}, {0.5f, 0.2f}, true, std::nullopt, hero.object);
  sword.object->transform().setLocalPosition({1, 0, 0});
  auto target = makeBox(*rt, "Target", {1.2f, 0}, {0.3f, 0.3f}, false);
  auto& heroLog = hero.object->addComponent<ContactLog>();
  auto& swordLog = sword.object->addComponent<ContactLog>();
  auto& targetLog = target.object->addComponent<ContactLog>();
  struct OtherCheck : Component {
    Collider* seen = nullptr;
    void onTriggerEnter(Collider& other) override { seen = &other; }
  };
  auto& check = target.object->addComponent<OtherCheck>();
  rt->frame(kDt);
  EXPECT_EQ(sword.collider->attachedRigidbody(), hero.body);
  EXPECT_EQ(heroLog.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Target", 1}}));
  EXPECT_EQ(swordLog.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Target", 1}}));
  EXPECT_EQ(targetLog.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Sword", 1}}));
  EXPECT_EQ(check.seen, sword.collider);
}

// Moves its object by a fixed amount every physics step (a patrolling hazard).
class Mover : public Component {
 public:
  glm::vec3 perStep{0};
  void onFixedUpdate() override { transform().translate(perStep, Space::World); }
};

TEST(PhysicsContacts, TriggersOnFixedAndKinematicBodiesDetectWhatAGameExpects) {
  // A zone sweeps across a resting subject; each row says what the two are.
  struct Case {
    const char* name;
    std::optional<BodyType> zoneBody;  // nullopt: a collider with no Rigidbody2D
    bool zoneTrigger;
    std::optional<BodyType> subjectBody;
    bool subjectTrigger;
    bool expectContact;
  };
  const Case cases[] = {
      {"static trigger zone, dynamic hero", std::nullopt, true, BodyType::Dynamic, false, true},
      {"kinematic trigger, sleeping dynamic hero", BodyType::Kinematic, true, BodyType::Dynamic, false, true},
      {"kinematic trigger, fixed wall", BodyType::Kinematic, true, std::nullopt, false, true},
      {"kinematic trigger, static body", BodyType::Kinematic, true, BodyType::Static, false, true},
      {"kinematic trigger, kinematic enemy", BodyType::Kinematic, true, BodyType::Kinematic, false, true},
      {"kinematic solid, fixed trigger zone", BodyType::Kinematic, false, std::nullopt, true, true},
      {"fixed trigger, fixed wall", std::nullopt, true, std::nullopt, false, false},
      {"kinematic solid, fixed wall", BodyType::Kinematic, false, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    auto subject = makeBox(*rt, "Subject", {0, 0}, {1, 1}, c.subjectTrigger, c.subjectBody);
    auto zone = makeBox(*rt, "Zone", {-3, 0}, {1, 1}, c.zoneTrigger, c.zoneBody);
    auto& log = subject.object->addComponent<ContactLog>();
    for (int i = 0; i < 40; ++i) rt->frame(kDt);  // long enough for a resting body to fall asleep
    if (subject.body && c.subjectBody == BodyType::Dynamic) {
      ASSERT_FALSE(subject.body->isAwake());
    }
    zone.object->addComponent<Mover>().perStep = {0.25f, 0, 0};  // crosses the subject and leaves
    for (int i = 0; i < 30; ++i) rt->frame(kDt);
    const std::string kind = c.zoneTrigger || c.subjectTrigger ? "Trigger" : "Collision";
    std::vector<std::string> changes;
    for (const auto& r : log.changes()) changes.push_back(r.callback);
    if (c.expectContact) {
      EXPECT_EQ(changes, (std::vector<std::string>{kind + "Enter", kind + "Exit"}));
      EXPECT_GT(log.count(kind + "Stay"), 0u);
    } else {
      EXPECT_TRUE(log.records.empty());
    }
  }
}

TEST(PhysicsContacts, ATriggerOnAKinematicEnemyHitsTheHerosDynamicBody) {
  auto rt = physicsRuntime();
  makeBox(*rt, "Ground", {0, -0.5f}, {20, 1}, false);
  auto hero = makeBox(*rt, "Hero", {0, 0.5f}, {1, 1}, false, BodyType::Dynamic);
  auto enemy = makeBox(*rt, "Enemy", {4, 0.5f}, {1, 1}, false, BodyType::Kinematic);
  auto attack = makeBox(*rt, "Attack", {0, 0}, {1.5f, 0.5f}, true, std::nullopt, enemy.object);
  attack.object->transform().setLocalPosition({-1, 0, 0});
  auto& enemyLog = enemy.object->addComponent<ContactLog>();
  auto& heroLog = hero.object->addComponent<ContactLog>();
  enemy.body->setVelocity({-2, 0});
  for (int i = 0; i < 60; ++i) rt->frame(kDt);  // the attack zone reaches the hero after 44 steps
  ASSERT_FALSE(enemyLog.changes().empty());
  EXPECT_EQ(enemyLog.changes()[0].callback, "TriggerEnter");
  EXPECT_EQ(enemyLog.changes()[0].other, "Hero");
  std::vector<ContactRecord> fromAttack;
  for (const auto& r : heroLog.changes())
    if (r.other == "Attack") fromAttack.push_back(r);
  EXPECT_EQ(fromAttack, (std::vector<ContactRecord>{{"TriggerEnter", "Attack", enemyLog.changes()[0].step}}));
}

TEST(PhysicsContacts, AShapeTurningWithinATriggerStaysInside) {
  // A rebuilt shape keeps its contacts: no exit and enter while a sword swings inside a zone.
  auto rt = physicsRuntime({0, 0});
  auto hero = makeBox(*rt, "Hero", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  auto sword = makeBox(*rt, "Sword", {0, 0}, {1.5f, 0.2f}, false, std::nullopt, hero.object);
  makeBox(*rt, "Zone", {0, 0}, {6, 6}, true);
  auto& log = sword.object->addComponent<ContactLog>();
  for (int i = 0; i < 20; ++i) {
    sword.object->transform().rotate({0, 0, 4.5f});
    rt->frame(kDt);
  }
  EXPECT_EQ(log.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Zone", 1}}));
  EXPECT_EQ(log.count("TriggerStay"), 19u);
  // The shape did turn: the blade now points up.
  const b2Fixture* blade = sword.collider->fixtures()[0];
  EXPECT_TRUE(blade->TestPoint({0, 0.7f}));
  EXPECT_FALSE(blade->TestPoint({0.7f, 0}));
}

TEST(PhysicsContacts, AKinematicTriggerAtRestNoticesWhatChangesAroundIt) {
  // The sentry keeps still (or barely creeps), so mostly the other side's change starts or ends
  // their overlap.
  struct Case {
    const char* name;
    std::optional<BodyType> otherBody;  // nullopt: a collider with no Rigidbody2D
    glm::vec2 otherAt;
    bool otherFirst;  // created before the sentry (a lower id)
    std::function<void(Runtime&, Box& other, Box& sentry)> change;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a wall put on it", std::nullopt, {-3, 0}, false,
       [](Runtime&, Box& o, Box&) { o.object->transform().setPosition({0, 0, 0}); }, {"TriggerEnter"}},
      {"a wall put on it as it starts to creep", std::nullopt, {-3, 0}, false,
       [](Runtime&, Box& o, Box& s) {
         s.object->addComponent<Mover>().perStep = {0.001f, 0, 0};
         o.object->transform().setPosition({0, 0, 0});
       },
       {"TriggerEnter"}},
      {"a wall growing to reach it", std::nullopt, {-3, 0}, false,
       [](Runtime&, Box& o, Box&) { o.collider->size = glm::vec2(6, 1); }, {"TriggerEnter"}},
      {"an older kinematic body put on it", BodyType::Kinematic, {-3, 0}, true,
       [](Runtime&, Box& o, Box&) { o.object->transform().setPosition({0, 0, 0}); }, {"TriggerEnter"}},
      {"an older kinematic body gliding across it", BodyType::Kinematic, {-3, 0}, true,
       [](Runtime&, Box& o, Box&) { o.body->setVelocity({10, 0}); }, {"TriggerEnter", "TriggerExit"}},
      {"a wall appearing on it", std::nullopt, {-30, 0}, false,
       [](Runtime& rt, Box&, Box&) { makeBox(rt, "Other", {0, 0}, {1, 1}, false); }, {"TriggerEnter"}},
      {"a wall on it, then ignored", std::nullopt, {0, 0}, false,
       [](Runtime& rt, Box& o, Box& s) { physics(rt).ignoreCollision(*o.collider, *s.collider); },
       {"TriggerEnter", "TriggerExit"}},
      {"a wall on it, then moved to a layer it ignores", std::nullopt, {0, 0}, false,
       [](Runtime&, Box& o, Box&) { o.object->setLayer(3); }, {"TriggerEnter", "TriggerExit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    physics(*rt).setLayersCollide(0, 3, false);
    std::optional<Box> other;
    if (c.otherFirst) other = makeBox(*rt, "Other", c.otherAt, {1, 1}, false, c.otherBody);
    auto sentry = makeBox(*rt, "Sentry", {0, 0}, {1, 1}, true, BodyType::Kinematic);
    if (!c.otherFirst) other = makeBox(*rt, "Other", c.otherAt, {1, 1}, false, c.otherBody);
    auto& log = sentry.object->addComponent<ContactLog>();
    for (int i = 0; i < 10; ++i) rt->frame(kDt);
    c.change(*rt, *other, sentry);
    for (int i = 0; i < 40; ++i) rt->frame(kDt);
    std::vector<std::string> changes;
    for (const auto& r : log.changes()) changes.push_back(r.callback);
    EXPECT_EQ(changes, c.expected);
  }
}

}  // namespace contact_callbacks_test
}  // namespace ashblade
