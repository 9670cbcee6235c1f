#pragma once
// The collider pairs game code asked never to touch (PhysicsWorld::ignoreCollision), by collider
// id, either order. Box2D asks about such a pair each time one of its shapes' bounds moves while
// the other's overlaps them, hundreds of times a step with many enemies: contains() looks in
// one open-addressed table, usually one line of memory. Ids are never 0.

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace ashblade {

class IgnoredPairs {
 public:
  bool contains(std::uint64_t a, std::uint64_t b) const;
  bool empty() const { return count_ == 0; }
  /// Whether the collider is in any pair.
  bool involves(std::uint64_t id) const { return partners_.count(id) != 0; }

  /// Adds or removes one pair; adding a pair already there (or removing one that is not) does
  /// nothing.
  void add(std::uint64_t a, std::uint64_t b);
  void remove(std::uint64_t a, std::uint64_t b);
  /// Removes every pair of the collider.
  void forget(std::uint64_t id);

 private:
  struct Slot {
    std::uint64_t low = 0;  // 0: an empty slot
    std::uint64_t high = 0;
  };
  std::size_t home(std::uint64_t low, std::uint64_t high) const;
  /// The slot holding the pair, or of the empty slot where its search ends.
  std::size_t find(std::uint64_t low, std::uint64_t high) const;
  void erase(std::size_t slot);
  void grow();
  void unlink(std::uint64_t from, std::uint64_t to);

  std::vector<Slot> table_;  // a power of two in size, at most half full
  std::size_t count_ = 0;
  /// For each collider in a pair, the colliders it is paired with (a handful at most): what
  /// involves() and forget() need, off the path of contains().
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> partners_;
};

}  // namespace ashblade
