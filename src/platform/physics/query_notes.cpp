/*
 * Keeps broad-phase answers as ranges of one shared array, hits_, and chains each body's notes
 * through noted_ from the newest back. Links are indices plus one, so 0 ends a chain.
 */
#include "platform/physics/query_notes.h"

#include "platform/physics/fixture_owner.h"

namespace ashblade {

void QueryNotes::note(const b2Fixture& fixture, const b2AABB& box, const std::vector<b2Fixture*>& found) {
  BodyRecord* r = recordOf(fixture.GetBody());
  // A head from an earlier round would index cleared notes, so the chain starts afresh.
  const std::uint32_t earlier = r->sensorNoteRound == round_ ? r->sensorNote : 0;
  // The range is taken before the insert: with 5 hits held and 3 found it is [5, 8).
  noted_.push_back({&fixture, box, hits_.size(), hits_.size() + found.size(), earlier});
  hits_.insert(hits_.end(), found.begin(), found.end());
  r->sensorNote = static_cast<std::uint32_t>(noted_.size());
  r->sensorNoteRound = round_;
}

const b2Fixture* const* QueryNotes::hits(const b2Fixture& fixture, std::size_t& count) const {
  const BodyRecord* r = recordOf(fixture.GetBody());
  if (r->sensorNoteRound != round_) return nullptr;
  for (std::uint32_t i = r->sensorNote; i != 0; i = noted_[i - 1].earlier) {
    const Noted& n = noted_[i - 1];
    if (n.fixture != &fixture) continue;
    // The latest note for the fixture counts.
    const b2AABB& now = fixture.GetAABB(0);
    if (now.lowerBound.x != n.box.lowerBound.x || now.lowerBound.y != n.box.lowerBound.y ||
        now.upperBound.x != n.box.upperBound.x || now.upperBound.y != n.box.upperBound.y)
      return nullptr;
    count = n.end - n.begin;
    return hits_.data() + n.begin;
  }
  return nullptr;
}

void QueryNotes::clear() {
  noted_.clear();
  hits_.clear();
  // Outdates every record's head at once, without visiting the bodies.
  ++round_;
}

}  // namespace ashblade
