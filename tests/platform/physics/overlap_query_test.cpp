// Overlap queries return every overlapping collider on the masked layers, each once, in the
// order the colliders joined the simulation.

#include <gtest/gtest.h>

#include "platform/physics/edge_collider2d.h"
#include "physics_test_scene.h"

namespace ashblade {
namespace {

using testing::makeBox;
using testing::physics;
using testing::physicsRuntime;

// Keeps the order and any repeats of the hits, so comparing the result with a plain list checks
// the join order and that no collider is returned twice.
std::vector<std::string> names(const std::vector<Ref<Collider>>& hits) {
  std::vector<std::string> out;
  for (const auto& c : hits) out.push_back(c->object().name());
  return out;
}

// Owns the runtime that the raw pointers in `hero` point into, so a test must keep the whole Level
// alive while it uses them.
struct Level {
  std::unique_ptr<Runtime> rt;
  testing::Box hero;
  int ground, player, pickup, enemy;
};

// Gravity is zero so that nothing falls between queries. The hero spans x -0.5 to 0.5 and y 0 to
// 1, the floor's top is at y 0, the wall covers x -1 to -0.8, and the ledge is a line at y 0.3.
// The expected hits depend on these positions and on the order of creation.
Level level() {
  Level l;
  l.rt = physicsRuntime({0, 0});
  Runtime& rt = *l.rt;
  l.ground = *rt.layerByName("Ground");
  l.player = *rt.layerByName("Player");
  l.pickup = *rt.layerByName("Pickup");
  l.enemy = *rt.layerByName("Enemy");
  SceneObject& coin = rt.createObject("Coin");  // joins first
  coin.setLayer(l.pickup);
  coin.transform().setPosition({0.5f, 0.1f, 0});
  auto& circle = coin.addComponent<CircleCollider2D>();
  circle.radius = 0.2f;
  circle.isTrigger = true;
  makeBox(rt, "Floor", {0, -0.5f}, {4, 1}, false).object->setLayer(l.ground);
  l.hero = makeBox(rt, "Hero", {0, 0.5f}, {1, 1}, false, BodyType::Dynamic);
  l.hero.object->setLayer(l.player);
  makeBox(rt, "Slime", {10, 0}, {1, 1}, false, BodyType::Kinematic).object->setLayer(l.enemy);
  makeBox(rt, "Wall", {-0.9f, 0}, {0.2f, 2}, false).object->setLayer(l.ground);
  SceneObject& ledge = rt.createObject("Ledge");
  ledge.setLayer(l.ground);
  ledge.addComponent<EdgeCollider2D>().points = {{-1, 0.3f}, {1, 0.3f}};
  return l;
}

TEST(PhysicsQueries, OverlapCircleHonoursTheLayerMaskInJoinOrder) {
  Level l = level();
  PhysicsWorld& world = physics(*l.rt);
  // One mask can hold several layers: their bits are joined with OR.
  LayerMask groundOrPickup{LayerMask::of(l.ground).bits | LayerMask::of(l.pickup).bits};
  // Colliders are found before the first step too.
  EXPECT_EQ(names(world.overlapCircle({0, 0}, 1, groundOrPickup)),
            (std::vector<std::string>{"Coin", "Floor", "Wall", "Ledge"}));
  l.rt->frame(0.02);
  EXPECT_EQ(names(world.overlapCircle({0, 0}, 1, groundOrPickup)),
            (std::vector<std::string>{"Coin", "Floor", "Wall", "Ledge"}));
  EXPECT_EQ(names(world.overlapCircle({0, 0}, 1, LayerMask::of(l.player))), std::vector<std::string>{"Hero"});
  // The slime's near side is at x 9.5, far beyond the radius of 1, so its layer matches but its
  // shape does not.
  EXPECT_TRUE(world.overlapCircle({0, 0}, 1, LayerMask::of(l.enemy)).empty());
  EXPECT_EQ(names(world.overlapCircle({10, 0}, 0.1f, LayerMask::all())), std::vector<std::string>{"Slime"});
  EXPECT_TRUE(world.overlapCircle({5, 5}, 0.5f, LayerMask::all()).empty());
}

TEST(PhysicsQueries, TheHerosGroundCheckSkipsItsOwnColliders) {
  Level l = level();
  PhysicsWorld& world = physics(*l.rt);
  // The offset puts this circle's centre at the world origin, right where the query below looks,
  // and the mask includes the player layer, so the hero's own colliders can be among the hits.
  auto& feet = l.hero.object->addComponent<CircleCollider2D>();  // a second collider on the hero
  feet.radius = 0.1f;
  feet.offset = {0, -0.5f};
  l.rt->frame(0.02);
  LayerMask solid{LayerMask::of(l.ground).bits | LayerMask::of(l.player).bits};
  std::vector<std::string> below;
  // Comparing the owning object rather than the collider drops both of the hero's colliders with
  // one test. The wall and the ledge, at least 0.3 away, are out of the circle's reach.
  for (const auto& c : world.overlapCircle({0, 0}, 0.1f, solid))
    if (&c->object() != l.hero.object) below.push_back(c->object().name());
  EXPECT_EQ(below, (std::vector<std::string>{"Floor"}));
  l.hero.object->transform().setPosition({0, 3, 0});  // jumped: queries see it after the step
  l.rt->frame(0.02);
  EXPECT_TRUE(world.overlapCircle({0, 0}, 0.1f, LayerMask::of(l.player)).empty());
}

TEST(PhysicsQueries, OverlapPointFindsTheShapesContainingIt) {
  Level l = level();
  PhysicsWorld& world = physics(*l.rt);
  // The point is the coin's centre and also lies exactly on the hero's right side (x 0.5): a point
  // on a box's border counts as inside. No frame is run first, so the hero is still exactly where
  // it was placed.
  EXPECT_EQ(names(world.overlapPoint({0.5f, 0.1f}, LayerMask::all())), (std::vector<std::string>{"Coin", "Hero"}));
  EXPECT_EQ(names(world.overlapPoint({0.5f, 0.1f}, LayerMask::of(l.pickup))), std::vector<std::string>{"Coin"});
  EXPECT_TRUE(world.overlapPoint({0.8f, 0.3f}, LayerMask::of(l.ground)).empty());  // on the ledge: no inside
  EXPECT_EQ(names(world.overlapPoint({1.5f, -0.2f}, LayerMask::of(l.ground))), std::vector<std::string>{"Floor"});
}

}  // namespace
}  // namespace ashblade
