/*
 * Splits the frame list at commas and accepts an item only if the whole of it is a number in
 * range.
 */
#include "platform/debug/dump_schedule.h"

#include <charconv>

namespace ashblade {

bool DumpSchedule::parseFrames(const std::string& list, std::string& error) {
  std::size_t start = 0;
  // With <= an empty list or a trailing comma still yields one empty item, which is refused: "5,"
  // fails after 5 is read.
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string item = list.substr(start, comma - start);
    std::int64_t frame = 0;
    auto [p, ec] = std::from_chars(item.data(), item.data() + item.size(), frame);
    if (item.empty() || ec != std::errc() || p != item.data() + item.size() || frame < 1) {
      error = "--dump-at needs frame numbers of 1 or more separated by commas, got '" + item + "' in '" + list + "'";
      return false;
    }
    // Frames inserted before a bad item stay in the set.
    at.insert(frame);
    start = comma + 1;
  }
  return true;
}

}  // namespace ashblade
