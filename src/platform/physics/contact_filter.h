#pragma once
// Decides which collider pairs may touch: the layer collision matrix and pairs ignored by game
// code (PhysicsWorld::ignoreCollision). Box2D asks it when two shapes' bounds first overlap and
// again after a refilter, during b2World::Step: it must only answer, never change the world.

#include <cstdint>

#include <box2d/box2d.h>

#include "platform/physics/ignored_pairs.h"
#include "platform/physics/layer_collision_matrix.h"

namespace ashblade {

class ContactFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  /// Filter data for a fixture of a collider whose object is on `layer`: the world keeps each
  /// fixture's layer there (Box2D itself never reads it, as this filter replaces its own), so
  /// that an answer need not reach the collider and its object. `hasIgnoredPairs` marks the
  /// fixtures of a collider that is in some ignored pair (see hasIgnoredPairs()): only a pair of
  /// two marked fixtures is looked up among the ignored pairs.
  static b2Filter filterFor(int layer, bool hasIgnoredPairs);
  /// Every fixture's kept layer is its object's as long as SceneObject::layerVersion() stays at
  /// `layerVersion`; while it differs, answers read the objects' layers.
  void layersKeptAt(std::uint64_t layerVersion) { keptAt_ = layerVersion; }

  LayerCollisionMatrix& layers() { return layers_; }
  const LayerCollisionMatrix& layers() const { return layers_; }

  /// Pairs by collider id (either order). The world must give the fixtures of both colliders
  /// filter data marked as hasIgnoredPairs() says after each change, or an ignored pair may
  /// still touch.
  void setIgnored(std::uint64_t a, std::uint64_t b, bool ignored);
  bool ignored(std::uint64_t a, std::uint64_t b) const;
  /// Whether the collider is in any ignored pair.
  bool hasIgnoredPairs(std::uint64_t id) const { return ignored_.involves(id); }
  /// Drops every ignored pair of a collider leaving the simulation. Its partners' fixtures may
  /// stay marked: a marked fixture with no ignored pair only costs a look-up.
  void forget(std::uint64_t id) { ignored_.forget(id); }

 private:
  static constexpr std::uint16_t kHasIgnoredPairs = 0x8000;
  LayerCollisionMatrix layers_;
  IgnoredPairs ignored_;
  std::uint64_t keptAt_ = static_cast<std::uint64_t>(-1);
};

}  // namespace ashblade
