#pragma once
// What the world's broad phase answered when asked what overlaps a fixture's bounds, kept so that
// the kinematic sensor pass need not ask again while those bounds are unchanged. The notes of a
// body are listed from its BodyRecord (the latest first), so that looking up a fixture's costs
// only its own body's notes. A note names fixtures: clear the notes before any fixture is
// destroyed.

#include <cstddef>
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace ashblade {

class QueryNotes {
 public:
  /// `found`: every fixture the broad phase gave for `box`, the bounds of `fixture`.
  void note(const b2Fixture& fixture, const b2AABB& box, const std::vector<b2Fixture*>& found);
  /// The fixtures of the fixture's latest note when its bounds are still exactly that note's box
  /// (`count` of them), or null.
  const b2Fixture* const* hits(const b2Fixture& fixture, std::size_t& count) const;
  void clear();

 private:
  struct Noted {
    const b2Fixture* fixture;
    b2AABB box;
    std::size_t begin, end;  // in hits_
    std::uint32_t earlier;   // the body's note before this one, + 1 (0: none)
  };
  std::vector<Noted> noted_;
  std::vector<b2Fixture*> hits_;
  /// Records that name an earlier round name notes already cleared.
  std::uint64_t round_ = 1;
};

}  // namespace ashblade
