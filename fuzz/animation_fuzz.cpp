// An animation controller file, with the game's state hooks registered.

#include <exception>

#include "fuzz_support.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/controller_parser.h"
#include "platform/core/content_json.h"
#include "platform/runtime/runtime_field_context.h"
#include "platform/scene/content_error.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::unique_ptr<Runtime> runtime = fuzz::makeRuntime();
  std::string error;
  auto doc = parseContentJson(fuzz::asText(data, size), "fuzz/input.json", error);
  if (!doc) return 0;
  try {
    parseController(*doc, "fuzz/input.json", runtime->system<AnimationSystem>()->hooks(), RuntimeFieldContext(*runtime));
  } catch (const ContentError&) {
  } catch (const std::exception&) {  // a hook failing while it is set up is reported the same way
  }
  return 0;
}
