// Physics in scene files: the "physics" section and the components' fields by name, and clear
// errors naming the file, object and field for malformed values.

#include <gtest/gtest.h>

#include "physics_test_scene.h"
#include "support/error_log_guard.h"

#include "platform/physics/capsule_collider2d.h"
#include "platform/physics/edge_collider2d.h"
#include "platform/reflect/type_registry.h"

namespace ashblade {
namespace {

using testing::ContactLog;
using testing::physics;

// Registers ContactLog under its name so that a scene file can put one on its objects; without the
// game's types the runtime would not otherwise have it.
std::unique_ptr<Runtime> contentRuntime() {
  auto rt = testing::makeRuntime({.installGame = false});
  rt->types().add<ContactLog>("ContactLog");
  return rt;
}

TEST(PhysicsContent, ASceneSetsTheWorldAndTheComponentsByName) {
  auto rt = contentRuntime();
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(testing::fixture("physics/level.json"), error)) << error;
  EXPECT_FLOAT_EQ(rt->time().fixedDeltaTime(), 0.01f);
  EXPECT_EQ(physics(*rt).gravity(), glm::vec2(0, -20));
  // 60 frames of 0.02 s at the scene's 0.01 s step make 120 steps, or 1.2 s, for the hero to land
  // and settle before its position is checked.
  for (int i = 0; i < 60; ++i) rt->frame(0.02);  // two steps a frame

  SceneObject& hero = *rt->findByName("Hero");
  auto& body = *hero.getComponent<Rigidbody2D>();
  EXPECT_EQ(body.bodyType(), BodyType::Dynamic);
  EXPECT_FLOAT_EQ(body.mass(), 2.0f);
  EXPECT_TRUE(body.freezeRotation());
  EXPECT_NEAR(body.position().y, 0.5f, 0.02f);  // the capsule stands on the floor line
  // The sword's collider belongs to a child object, yet it is attached to the very body on the
  // hero, its parent.
  EXPECT_EQ(hero.findChild("Sword")->getComponent<BoxCollider2D>()->attachedRigidbody(), &body);
  // `changes()` leaves out the stays, so the first entry is the first enter or exit. At least one
  // must have been recorded, as `front()` may not be called on an empty list.
  EXPECT_EQ(hero.getComponent<ContactLog>()->changes().front().callback, "CollisionEnter");
  auto& floor = *rt->findByName("Floor")->getComponent<EdgeCollider2D>();
  // Friction is read from the Box2D fixture, not from the component, which shows that the value in
  // the scene reached the simulation.
  EXPECT_FLOAT_EQ(floor.fixtures().at(0)->GetFriction(), 0.8f);
  // The slime sits on the coin, but enemies and pickups were told not to touch.
  EXPECT_TRUE(rt->findByName("Coin")->getComponent<ContactLog>()->records.empty());
  EXPECT_EQ(rt->findByName("Slime")->getComponent<Rigidbody2D>()->bodyType(), BodyType::Kinematic);
}

// A malformed component field makes the whole load fail. Each expected text is looked for on its
// own, so the order and the wording between them may change without breaking the test.
TEST(PhysicsContent, MalformedFieldsAreReportedWithFileObjectAndField) {
  struct Case {
    const char* file;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {"physics/bad_collider_field.json", {"bad_collider_field.json", "\"Crate\"", "BoxCollider2D", "field \"size\"",
                                            "expected [x, y]"}},
      {"physics/bad_body_type.json", {"\"Balloon\"", "Rigidbody2D", "field \"bodyType\"",
                                       "\"Dynamic\", \"Kinematic\" or \"Static\"", "\"Floaty\""}},
      {"physics/bad_edge_points.json", {"\"Ledge/Lip\"", "EdgeCollider2D", "field \"points\"", "element 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new runtime for each file keeps whatever a failed load leaves behind out of the next case.
    auto rt = contentRuntime();
    std::string error;
    EXPECT_FALSE(rt->scenes().loadFileNow(testing::fixture(c.file), error));
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
  }
}

// Unlike a bad component field, a bad "physics" section does not stop the load: the scene still
// loads and the errors go to the log.
TEST(PhysicsContent, AMalformedPhysicsSectionIsLoggedAndKeepsTheDefaults) {
  // Declared before the runtime, so it is destroyed after it and is still in place for anything
  // logged during shutdown.
  testing::ExpectErrorLog expected("scene \"sloppy\": \"physics\"");
  auto rt = contentRuntime();
  std::string error;
  ASSERT_TRUE(rt->scenes().loadFileNow(testing::fixture("physics/bad_physics_section.json"), error)) << error;
  // Each of the four mistakes must be logged exactly once, so reading has to go on past the first
  // one.
  for (const char* key : {"\"gravity\": expected [x, y]", "\"fixedStep\": expected a positive number",
                          "unknown key \"gravty\"",
                          "\"ignoreLayerPairs\": element 0: unknown layer \"Nowhere\""})
    EXPECT_EQ(rt->log().count(LogLevel::Error, std::string("scene \"sloppy\": \"physics\": ") + key), 1u) << key;
  // These are the defaults themselves: `contentRuntime` sets neither gravity nor the step.
  EXPECT_EQ(physics(*rt).gravity(), glm::vec2(0, -9.81f));
  EXPECT_FLOAT_EQ(rt->time().fixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace ashblade
