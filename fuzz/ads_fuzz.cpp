// The video-ad settings file.

#include "fuzz_support.h"
#include "platform/ads/ad_settings.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::writeInput("ads.json", data, size);
  std::string error;
  // The result and error text are dropped: a refused file is an ordinary outcome for this target.
  AdSettings::load(file, error);
  return 0;
}
