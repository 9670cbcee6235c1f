#pragma once
// Decides which collider pairs may touch: the layer collision matrix and pairs ignored by game
// code (PhysicsWorld::ignoreCollision). Box2D asks it when two shapes' bounds first overlap and
// again after a refilter, during b2World::Step: it must only answer, never change the world.

#include <cstdint>
#include <set>
#include <utility>

#include <box2d/box2d.h>

#include "platform/physics/layer_collision_matrix.h"

namespace ashblade {

class ContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  LayerCollisionMatrix& layers() { return layers_; }
  const LayerCollisionMatrix& layers() const { return layers_; }

  /// Pairs by collider id (either order).
  void setIgnored(std::uint64_t a, std::uint64_t b, bool ignored);
  bool ignored(std::uint64_t a, std::uint64_t b) const;
  /// Drops every ignored pair of a collider leaving the simulation.
  void forget(std::uint64_t id);

 private:
  static std::pair<std::uint64_t, std::uint64_t> key(std::uint64_t a, std::uint64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
  }
  LayerCollisionMatrix layers_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> ignored_;
};

}  // namespace ashblade
