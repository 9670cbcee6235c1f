// A template file cloned into the running world, as pickups and projectiles are. The input is
// "fuzz/input.json" in the content folder, so it may include itself.

#include "fuzz_support.h"
#include "platform/scene/template_asset.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto runtime = fuzz::makeRuntime();
  fuzz::writeInput("input.json", data, size);
  std::string error;
  if (auto asset = runtime->loadTemplate("fuzz/input.json", error)) runtime->instantiate(Template(asset));
  return 0;
}
