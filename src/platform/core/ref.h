#pragma once
// Ref<T>: a reference to a scene object or component that is checked at every use. Once its
// target is destroyed it compares empty everywhere, and using it (->, *) throws MissingReference,
// which ends the running callback at that step (see missing_reference.h).
// A Ref keeps the object it last found for as long as the HandleEpoch holds still (no object left
// any registry and the current runtime is the same), when looking again would find the same one:
// a use then reads only the Ref itself, not the registry's slot.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "platform/core/engine_object.h"
#include "platform/core/handle_epoch.h"
#include "platform/core/missing_reference.h"

namespace ashblade {

/// Resolves a handle against the current runtime's registry; nullptr when stale or no runtime.
EngineObject* resolveHandle(Handle handle);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
  Ref(T& object) : handle_(object.handle()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : handle_(other.handle()) {}

  /// The target, or nullptr when empty or destroyed.
  T* get() const {
    if (handle_.isNull()) return nullptr;
    if (found_ && foundAt_ == HandleEpoch::now()) return found_;
    // The generation in the handle is unique to one object, so a match means the same object,
    // of the type it was stored as.
    found_ = static_cast<T*>(resolveHandle(handle_));
    foundAt_ = HandleEpoch::now();
    return found_;
  }
  explicit operator bool() const { return get() != nullptr; }
  bool empty() const { return get() == nullptr; }

  T* operator->() const { return &require(); }
  T& operator*() const { return require(); }
  T& require() const {
    T* p = get();
    if (!p) throwMissingReference(typeid(T).name());
    return *p;
  }

  Handle handle() const { return handle_; }
  void reset() {
    handle_ = {};
    found_ = nullptr;
  }

  /// Two references are equal when they name the same live object or are both empty.
  friend bool operator==(const Ref& a, const Ref& b) {
    T* pa = a.get();
    T* pb = b.get();
    return pa == pb;
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  Handle handle_;
  // The object handle_ resolved to at HandleEpoch foundAt_ (nullptr: none kept).
  mutable T* found_ = nullptr;
  mutable std::uint64_t foundAt_ = 0;
};

/// Downcast a reference; empty when the target is not a U.
template <class U, class T>
Ref<U> refCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.get()));
}

}  // namespace ashblade
