#pragma once
// A collider field that game code sets by plain assignment (`box.size = {1, 2}`) and reads as
// its value. Every assignment is counted, so that a physics step in which no collider field was
// set anywhere skips looking at the colliders for changes; a step after any assignment compares
// each collider's fields with what its shapes were built from, as before.

#include <cstdint>
#include <utility>

namespace ashblade {

/// Number of assignments to any collider field so far.
inline std::uint64_t& colliderFieldChanges() {
  static std::uint64_t changes = 0;
  return changes;
}

template <class T>
class ColliderField {
 public:
  ColliderField() = default;
  ColliderField(T value) : value_(std::move(value)) {}  // NOLINT: initialised like the plain value
  ColliderField(const ColliderField&) = default;
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  ColliderField& operator=(T value) {
    value_ = std::move(value);
    ++colliderFieldChanges();
    return *this;
  }

  const T& get() const { return value_; }
  operator const T&() const { return value_; }  // NOLINT: reads as the plain value
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace ashblade
