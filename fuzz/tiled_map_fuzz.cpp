// A level made with Tiled, converted and loaded as a scene. The input sits one folder below the
// content folder, as levels do, so the game's tilesets ("../sprites/level/terrain.tsj") resolve.

#include "fuzz_support.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto runtime = fuzz::makeRuntime();
  const std::filesystem::path file = fuzz::writeInput("input.tmj", data, size);
  std::string error;
  runtime->scenes().loadFileNow(file, error);
  return 0;
}
