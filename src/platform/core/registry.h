#pragma once
// Slot table that maps handles to live engine objects. The runtime owns one; objects are entered
// when created and removed when destroyed, which makes every handle to them stale at once.

#include <cstdint>
#include <vector>

#include "platform/core/engine_object.h"

namespace ashblade {

class Registry {
 public:
  Handle add(EngineObject& object);
  void remove(EngineObject& object);
  /// The object a handle names, or nullptr when it was destroyed or never existed.
  EngineObject* resolve(Handle handle) const {
    if (handle.generation == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  std::size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace ashblade
