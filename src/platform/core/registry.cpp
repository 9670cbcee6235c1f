#include "platform/core/registry.h"

#include <atomic>

#include "platform/core/check.h"
#include "platform/core/handle_epoch.h"

namespace ashblade {

namespace {
// Process-wide so that handles from one runtime never match objects of a later one.
std::atomic<std::uint32_t> nextGeneration{1};

std::uint32_t takeGeneration() {
  std::uint32_t g = nextGeneration.fetch_add(1, std::memory_order_relaxed);
  if (g == 0) g = nextGeneration.fetch_add(1, std::memory_order_relaxed);  // skip the null value on wrap
  return g;
}
}  // namespace

Handle Registry::add(EngineObject& object) {
  ASHBLADE_CHECK(resolve(object.handle_) != &object, "an object is entered in the registry twice");
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = &object;
  slot.generation = takeGeneration();
  object.handle_ = Handle{index, slot.generation};
  return object.handle_;
}

void Registry::remove(EngineObject& object) {
  Handle h = object.handle_;
  if (resolve(h) != &object) return;
  slots_[h.index] = {};
  free_.push_back(h.index);
  object.handle_ = {};
  HandleEpoch::advance();  // Refs that kept this object look again
}

}  // namespace ashblade
