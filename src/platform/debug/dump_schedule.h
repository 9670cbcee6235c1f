#pragma once
// Which frames a run writes a state record for: every N-th frame (N, 2N, ...) and / or a list
// of frame numbers (1 is the first frame of the run).

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace ashblade {

struct DumpSchedule {
  std::optional<std::int64_t> every;
  std::set<std::int64_t> at;

  bool empty() const { return !every && at.empty(); }
  bool due(std::int64_t frame) const { return (every && frame > 0 && frame % *every == 0) || at.count(frame) != 0; }

  /// Parses "F1,F2,..." (whole numbers of 1 or more) into `at`; false with `error` set.
  bool parseFrames(const std::string& list, std::string& error);
};

}  // namespace ashblade
