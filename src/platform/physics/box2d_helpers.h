#pragma once
// Small conversions between our types and Box2D's, and a bounds query that collects fixtures.

#include <cstddef>
#include <type_traits>
#include <variant>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics/body_type.h"
#include "platform/physics/collider_shape.h"

namespace ashblade {

inline b2Vec2 toB2(glm::vec2 v) { return {v.x, v.y}; }

inline b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic: return b2_dynamicBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Static: return b2_staticBody;
  }
  return b2_staticBody;
}

inline const b2Shape* shapeOf(const ColliderShape& shape) {
  return std::visit([](const auto& s) -> const b2Shape* { return &s; }, shape);
}

// A fixture's proxies are an array of b2FixtureProxy whose first member is the bounds GetAABB
// returns: the proxy (and so its id) is at the same address. Box2D keeps the array to itself.
static_assert(std::is_standard_layout_v<b2FixtureProxy> && offsetof(b2FixtureProxy, aabb) == 0);
/// The broad-phase proxy of a child of a fixture whose body is enabled (others have none).
inline const b2FixtureProxy& proxyOf(const b2Fixture& fixture, int child) {
  return *reinterpret_cast<const b2FixtureProxy*>(&fixture.GetAABB(child));
}

/// Every fixture whose broad-phase bounds overlap the queried box (may include near misses).
class FixtureCollector : public b2QueryCallback {
 public:
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

}  // namespace ashblade
