// A scene file loaded as `--scene FILE` loads one, then one frame of it: building, fields,
// templates, references and the first callbacks of the game's components.

#include "fuzz_support.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto runtime = fuzz::makeRuntime();
  const std::filesystem::path file = fuzz::writeInput("input.json", data, size);
  std::string error;
  if (runtime->scenes().loadFileNow(file, error)) runtime->frame(1.0 / 61.0);
  return 0;
}
