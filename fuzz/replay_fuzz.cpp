// A replay file. What parses must write out and parse back to the same header and events.

#include <cstdlib>

#include "fuzz_support.h"
#include "platform/input/replay.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto replay = Replay::parse(std::string(fuzz::asText(data, size)), "fuzz.replay", error);
  if (!replay) return 0;
  auto again = Replay::parse(replay->format(), "again.replay", error);
  if (!again || again->frames != replay->frames || again->endFrame != replay->endFrame || again->seed != replay->seed ||
      again->frameSeconds != replay->frameSeconds)
    std::abort();
  return 0;
}
