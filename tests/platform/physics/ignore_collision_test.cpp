// Ignoring a collider pair ends their contact at the next step and undoing restores it; a
// pass-through platform built on it lets a character jump up through and land on top.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "physics_test_scene.h"
#include "platform/scene/scene_document.h"

namespace ashblade {
// A namespace of its own, not an anonymous one: this file is compiled together with its
// neighbours, whose helpers share some of its names.
namespace ignore_collision_test {

using testing::Box;
using testing::ContactLog;
using testing::ContactRecord;
using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

constexpr float kDt = 0.02f;

TEST(PhysicsIgnoreCollision, EndsTheContactAtTheNextStepAndUndoingRestoresIt) {
  auto rt = physicsRuntime({0, 0});
  auto ground = makeBox(*rt, "Ground", {0, -0.5f}, {10, 1}, false);
  auto hero = makeBox(*rt, "Hero", {0, 0.5f}, {1, 1}, false, BodyType::Dynamic);
  auto& log = hero.object->addComponent<ContactLog>();
  PhysicsWorld& world = physics(*rt);
  for (int step = 1; step <= 6; ++step) {
    if (step == 3) world.ignoreCollision(*hero.collider, *ground.collider);
    if (step == 5) world.ignoreCollision(*hero.collider, *ground.collider, false);
    rt->frame(kDt);
    EXPECT_EQ(world.isTouching(*hero.collider, *ground.collider), step < 3 || step >= 5) << "step " << step;
  }
  EXPECT_EQ(log.changes(), (std::vector<ContactRecord>{{"CollisionEnter", "Ground", 1},
                                                        {"CollisionExit", "Ground", 3},
                                                        {"CollisionEnter", "Ground", 5}}));
  EXPECT_FALSE(world.isIgnoringCollision(*hero.collider, *ground.collider));
}

// A collider in an ignored pair keeps ignoring it through whatever rebuilds its shapes, and
// only the pair named is ever ignored or restored.
TEST(PhysicsIgnoreCollision, APairStaysIgnoredThroughRebuildsAndOnlyThatPairChanges) {
  struct Case {
    const char* name;
    std::function<void(Runtime&, Box& hero, Box& ground, Box& wall)> change;
    bool groundTouches;
    bool wallTouches;
  };
  const std::vector<Case> cases = {
      {"nothing changes", [](Runtime&, Box&, Box&, Box&) {}, false, true},
      {"the ground is resized", [](Runtime&, Box&, Box& g, Box&) { g.collider->size = glm::vec2(12, 1); }, false, true},
      {"the hero is resized", [](Runtime&, Box& h, Box&, Box&) { h.collider->size = glm::vec2(1, 1.1f); }, false, true},
      {"the hero becomes a trigger", [](Runtime&, Box& h, Box&, Box&) { h.collider->isTrigger = true; }, false, true},
      {"the wall is ignored too, then restored",
       [](Runtime& rt, Box& h, Box&, Box& w) {
         physics(rt).ignoreCollision(*h.collider, *w.collider);
         physics(rt).ignoreCollision(*h.collider, *w.collider, false);
       },
       false, true},
      {"the ground leaves and comes back, a new collider",
       [](Runtime& rt, Box&, Box& g, Box&) {
         g.collider->setEnabled(false);
         rt.frame(kDt);
         g.collider->setEnabled(true);
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = physicsRuntime({0, 0});
    auto ground = makeBox(*rt, "Ground", {0, -0.5f}, {10, 1}, false);
    auto wall = makeBox(*rt, "Wall", {1, 0.5f}, {1, 1}, false);
    auto hero = makeBox(*rt, "Hero", {0, 0.5f}, {1, 1}, false, BodyType::Dynamic);
    PhysicsWorld& world = physics(*rt);
    rt->frame(kDt);
    world.ignoreCollision(*hero.collider, *ground.collider);
    rt->frame(kDt);
    c.change(*rt, hero, ground, wall);
    rt->frame(kDt);
    rt->frame(kDt);
    EXPECT_EQ(world.isTouching(*hero.collider, *ground.collider), c.groundTouches);
    EXPECT_EQ(world.isTouching(*hero.collider, *wall.collider), c.wallTouches);
    EXPECT_EQ(world.isIgnoringCollision(*hero.collider, *ground.collider), !c.groundTouches);
    EXPECT_FALSE(world.isIgnoringCollision(*hero.collider, *wall.collider));
  }
}

TEST(PhysicsIgnoreCollision, LayerPairsFromTheSceneNeverTouch) {
  auto rt = physicsRuntime({0, 0});
  PhysicsWorld& world = physics(*rt);
  world.sceneLoaded(SceneDocument{nlohmann::json::parse(R"({"physics": {"ignoreLayerPairs": [["Enemy", "Pickup"]]}})")});
  auto enemy = makeBox(*rt, "Enemy", {0, 0}, {1, 1}, false, BodyType::Dynamic);
  enemy.object->setLayer(*rt->layerByName("Enemy"));
  auto coin = makeBox(*rt, "Coin", {0.2f, 0}, {0.5f, 0.5f}, true);
  coin.object->setLayer(*rt->layerByName("Pickup"));
  auto& log = coin.object->addComponent<ContactLog>();
  rt->frame(kDt);
  EXPECT_TRUE(log.records.empty());
  EXPECT_FALSE(world.layersCollide(*rt->layerByName("Pickup"), *rt->layerByName("Enemy")));
  coin.object->setLayer(0);  // a change of layer takes effect at the next step
  rt->frame(kDt);
  rt->frame(kDt);
  EXPECT_EQ(log.changes(), (std::vector<ContactRecord>{{"TriggerEnter", "Enemy", 2}}));
}

// Lets characters through the platform's solid top while they are in the zone beneath it.
class PassThrough : public Component {
 public:
  Collider* solid = nullptr;
  void onTriggerEnter(Collider& other) override { runtime().system<PhysicsWorld>()->ignoreCollision(other, *solid); }
  void onTriggerExit(Collider& other) override {
    runtime().system<PhysicsWorld>()->ignoreCollision(other, *solid, false);
  }
};

TEST(PhysicsIgnoreCollision, APassThroughPlatformLetsTheHeroUpAndHoldsHimOnTop) {
  auto rt = physicsRuntime();
  auto platform = makeBox(*rt, "Platform", {0, 0}, {4, 0.2f}, false);  // top at 0.1
  auto zone = makeBox(*rt, "Underside", {0, 0}, {4, 1.65f}, true, std::nullopt, platform.object);
  zone.object->transform().setLocalPosition({0, -0.775f, 0});  // from -1.6 up to 0.05
  zone.object->addComponent<PassThrough>().solid = platform.collider;
  auto hero = makeBox(*rt, "Hero", {0, -1}, {0.5f, 0.5f}, false, BodyType::Dynamic);
  auto& log = hero.object->addComponent<ContactLog>();
  hero.body->setVelocity({0, 8});
  float highest = -1;
  for (int i = 0; i < 150; ++i) {
    rt->frame(kDt);
    highest = std::max(highest, hero.body->position().y);
  }
  EXPECT_GT(highest, 1.5f);  // went up through the platform
  EXPECT_NEAR(hero.body->position().y, 0.1f + 0.25f, 0.02f);  // and stands on it
  std::vector<std::string> withPlatform;
  for (const auto& r : log.changes())
    if (r.other == "Platform") withPlatform.push_back(r.callback);
  EXPECT_EQ(withPlatform, std::vector<std::string>{"CollisionEnter"});  // only the landing
}

}  // namespace ignore_collision_test
}  // namespace ashblade
