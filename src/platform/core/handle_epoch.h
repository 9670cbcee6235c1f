#pragma once
// A count that grows whenever a handle that named a live object may stop naming it: an object
// leaves its registry, a registry's objects go all at once, or the current runtime changes.
// While it holds still every handle resolves as it did, so a Ref may keep the object it found
// (see ref.h) instead of looking in the registry again. The object world is single-threaded,
// and so is this count.

#include <cstdint>

namespace ashblade {

class HandleEpoch {
 public:
  static std::uint64_t now() { return value_; }
  static void advance() { ++value_; }

 private:
  static inline std::uint64_t value_ = 1;
};

}  // namespace ashblade
