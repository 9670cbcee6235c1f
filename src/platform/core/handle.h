#pragma once
// A handle names a live engine object by slot index plus generation. Generations are unique for the
// whole process, so a handle to a destroyed object (or to an object of an earlier runtime) never
// resolves again, even after its slot is reused.

#include <cstdint>

namespace ashblade {

struct Handle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names a live object

  bool isNull() const { return generation == 0; }
  friend bool operator==(const Handle&, const Handle&) = default;
};

}  // namespace ashblade
