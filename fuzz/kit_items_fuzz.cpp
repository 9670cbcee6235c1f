// The character kit's item list.

#include "fuzz_support.h"
#include "platform/core/content_json.h"
#include "platform/kit/kit_item_catalog.h"
#include "platform/scene/content_error.h"

using namespace ashblade;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto doc = parseContentJson(fuzz::asText(data, size), "kit/items.json", error);
  if (!doc) return 0;
  try {
    // A ContentError is the expected refusal of a bad list and is swallowed below; an exception of
    // another type escapes and ends the run.
    KitItemCatalog::parse(*doc, "kit/items.json");
  } catch (const ContentError&) {
  }
  return 0;
}
