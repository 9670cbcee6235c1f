#pragma once
// The lazy class-wide "Instance" pattern: return the cached reference; when it is empty or its
// object has been destroyed, search the loaded scenes for the first active component of the
// class and cache that. The result may still be empty.
//
//   struct Shared { Ref<CoinsManager> instance; };
//   static Ref<CoinsManager> Instance() { return lazyInstance(classWide<Shared>().instance); }

#include "platform/core/ref.h"
#include "platform/runtime/runtime.h"

namespace ashblade {

template <class T>
Ref<T> lazyInstance(Ref<T>& cache) {
  if (!cache) cache = Runtime::current().findFirst<T>();
  return cache;
}

}  // namespace ashblade
