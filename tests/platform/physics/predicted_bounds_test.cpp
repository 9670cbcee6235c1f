// A body walked along by SetTransform gets fat bounds that lead it, as a body moving under its
// velocity does, so that Box2D puts it back into its tree less often; a long jump gets none, and
// Box2D's own step and SetTransform leave the lead in place.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>

#include "platform/physics/box2d_helpers.h"
#include "platform/physics/predicted_bounds.h"

namespace ashblade {
namespace {

struct Walk {
  int reinsertions = 0;  // how often the fat bounds changed
  b2AABB fat{};          // the fat and the shape's bounds at the last change
  b2AABB tight{};
};

// A kinematic 1 m box placed `steps` times, `move` further each time, with a world step after
// each placing (as the game does), led or not.
Walk walk(b2Vec2 move, int steps, bool led, bool enabled = true) {
  b2World world({0, -10});
  b2BodyDef def;
  def.type = b2_kinematicBody;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.5f);
  b2Fixture* fixture = body->CreateFixture(&box, 1);
  body->SetEnabled(enabled);
  Walk out;
  if (!enabled) {
    leadPlacedBody(world, *body, b2Transform(move, b2Rot(0)));  // nothing to lead; must not touch
    return out;
  }
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  const int proxy = proxyOf(*fixture, 0).proxyId;
  b2AABB seen = broadPhase.GetFatAABB(proxy);
  for (int i = 1; i <= steps; ++i) {
    const b2Vec2 to = body->GetPosition() + move;
    if (led) leadPlacedBody(world, *body, b2Transform(to, b2Rot(0)));
    body->SetTransform(to, 0);
    world.Step(1.0f / 60, 8, 3);
    const b2AABB& fat = broadPhase.GetFatAABB(proxy);
    EXPECT_TRUE(fat.Contains(fixture->GetAABB(0))) << "step " << i;
    if (fat.lowerBound.x != seen.lowerBound.x || fat.lowerBound.y != seen.lowerBound.y ||
        fat.upperBound.x != seen.upperBound.x || fat.upperBound.y != seen.upperBound.y) {
      ++out.reinsertions;
      out.fat = fat;
      out.tight = fixture->GetAABB(0);
    }
    seen = fat;
  }
  return out;
}

TEST(PredictedBounds, AWalkedBodyIsLedAndPutBackLessOftenWhileAJumpIsNot) {
  const float margin = b2_aabbExtension;
  struct Case {
    std::string name;
    b2Vec2 move;
    bool leads;
  };
  const Case cases[] = {
      {"slow walk to the right", {0.03f, 0}, true},
      {"walk to the left", {-0.05f, 0}, true},
      {"just under the longest led move", {0.08f, 0}, true},
      {"diagonal climb", {0.04f, 0.04f}, true},
      {"jump longer than the slack", {0.5f, 0}, false},
      {"jump across only", {0, -0.3f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walk plain = walk(c.move, 60, false);
    const Walk led = walk(c.move, 60, true);
    if (!c.leads) {
      // No lead: the same bounds as SetTransform alone gives, put back as often.
      EXPECT_EQ(led.reinsertions, plain.reinsertions);
      EXPECT_FLOAT_EQ(led.fat.lowerBound.x, led.tight.lowerBound.x - margin);
      EXPECT_FLOAT_EQ(led.fat.upperBound.x, led.tight.upperBound.x + margin);
      EXPECT_FLOAT_EQ(led.fat.lowerBound.y, led.tight.lowerBound.y - margin);
      EXPECT_FLOAT_EQ(led.fat.upperBound.y, led.tight.upperBound.y + margin);
      continue;
    }
    // Fewer than two thirds as many trips through the tree as without the lead.
    EXPECT_GT(plain.reinsertions, 0);
    EXPECT_LE(3 * led.reinsertions, 2 * plain.reinsertions) << led.reinsertions << " against " << plain.reinsertions;
    // Put back, the bounds lead by four steps' moves ahead along each axis it moves on (as Box2D
    // leads a body under velocity) and keep the plain margin elsewhere.
    const float leadX = 4 * c.move.x, leadY = 4 * c.move.y;
    EXPECT_NEAR(led.fat.lowerBound.x, led.tight.lowerBound.x - margin + (leadX < 0 ? leadX : 0), 1e-5f);
    EXPECT_NEAR(led.fat.upperBound.x, led.tight.upperBound.x + margin + (leadX > 0 ? leadX : 0), 1e-5f);
    EXPECT_NEAR(led.fat.lowerBound.y, led.tight.lowerBound.y - margin + (leadY < 0 ? leadY : 0), 1e-5f);
    EXPECT_NEAR(led.fat.upperBound.y, led.tight.upperBound.y + margin + (leadY > 0 ? leadY : 0), 1e-5f);
  }
  // A disabled body has no proxies: leading it does nothing (and reads nothing).
  walk({0.05f, 0}, 1, true, false);
}

// Called from inside Box2D's step (a contact callback), leading leaves the tree alone, as
// SetTransform does then: the step owns the tree.
TEST(PredictedBounds, LeavesTheTreeAloneWhileTheWorldSteps) {
  struct LeadOnContact : b2ContactListener {
    b2World* world = nullptr;
    b2Body* led = nullptr;
    int calls = 0;
    void BeginContact(b2Contact*) override {
      ++calls;
      leadPlacedBody(*world, *led, b2Transform(led->GetPosition() + b2Vec2(0.08f, 0), b2Rot(0)));
    }
  };
  b2World world({0, -10});
  b2BodyDef fixedDef;
  b2PolygonShape groundShape;
  groundShape.SetAsBox(5, 0.5f);
  world.CreateBody(&fixedDef)->CreateFixture(&groundShape, 0);
  b2BodyDef boxDef;
  boxDef.type = b2_dynamicBody;
  boxDef.position = {0, 1};  // resting on the ground: their contact begins at the first step
  b2Body* box = world.CreateBody(&boxDef);
  b2PolygonShape boxShape;
  boxShape.SetAsBox(0.5f, 0.5f);
  b2Fixture* fixture = box->CreateFixture(&boxShape, 1);
  // Nudged right within its fat bounds, so that a further lead from the callback would leave them
  // and put the proxy back into the tree.
  box->SetTransform({0.09f, 1}, 0);
  const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
  const int proxy = proxyOf(*fixture, 0).proxyId;
  const b2AABB before = broadPhase.GetFatAABB(proxy);
  LeadOnContact listener;
  listener.world = &world;
  listener.led = box;
  world.SetContactListener(&listener);
  world.Step(1.0f / 60, 8, 3);
  ASSERT_EQ(listener.calls, 1);
  const b2AABB after = broadPhase.GetFatAABB(proxy);
  EXPECT_EQ(after.upperBound.x, before.upperBound.x);
  EXPECT_EQ(after.lowerBound.x, before.lowerBound.x);
}

}  // namespace
}  // namespace ashblade
